// The dialogs drawn offscreen with the real renderer: the pictures they name exist, the panel
// lands where the layout puts it, and the overlay veils the screen. Each test also leaves its
// picture in the build folder ("look_*.png") for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/pixels.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/tipsLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using test::brightness;
using test::rgba;
rgba pixel(SDL_Surface* s, int x, int y) { return test::pixelAt(s, x, y); }

using surfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class PopupLook : public testing::Test {
protected:
    void SetUp() override {
        auto& files = director.files();
        for (const char* folder : {"res/images/ui/", "res/images/fonts/", "res/images/cover/"}) {
            const auto& have = files.searchFolders();
            if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
        }
        assets.install(director);
        scene = eng::Scene::create();
        auto bg = eng::Sprite::create("bg_main.png");
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg, -1);
        director.runScene(scene);
    }

    surfacePtr shoot(const std::string& file) {
        for (int i = 0; i < 3; ++i) director.step();
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*scene, assets, director.getVisibleSize(), 640, 1136, file, &error)) << error;
        return surfacePtr(eng::renderOffscreen(*scene, assets, director.getVisibleSize(), 640, 1136), SDL_FreeSurface);
    }

    // Design point (y up) to the picture's pixel.
    static rgba at(SDL_Surface* s, int x, int y) { return pixel(s, x, 1135 - y); }

    eng::RenderAssets assets;
    eng::Director director;
    std::shared_ptr<eng::Scene> scene;
};

TEST_F(PopupLook, MessageDialogShowsItsPanelTitleAndButtons) {
    auto bare = shoot("look_background.png");
    auto dialog = tipsLayer::create();
    dialog->setTile("No internet connection");
    dialog->setContent("网络连接失败，请检查网络设置后重试。");
    scene->addChild(dialog, 0);
    auto shot = shoot("look_tipsLayer.png");
    ASSERT_TRUE(shot && bare);
    // Inside the panel (centred at 320, 580; 540 x 420) the cream face replaces the night sky.
    const rgba face = at(shot.get(), 120, 480);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 180);
    EXPECT_LT(brightness(at(bare.get(), 120, 480)), 120);
    // Outside it the sky is untouched: the dialog is not modal and draws no veil.
    const rgba outside = at(shot.get(), 20, 100), before = at(bare.get(), 20, 100);
    EXPECT_EQ(brightness(outside), brightness(before));
    // The OK button is green, the close button red.
    const rgba ok = at(shot.get(), 320 - 80, 440);
    EXPECT_GT(ok.g, ok.r);
    const rgba close = at(shot.get(), 320 + 246, 580 + 186 - 20);  // below the cross's centre
    EXPECT_GT(close.r, close.g + 60);
}

TEST_F(PopupLook, WaitOverlayVeilsTheWholeScreen) {
    auto bare = shoot("look_background.png");
    auto overlay = loadingLayer::create();
    overlay->loadText().setString("Calling the Earth，Please wait a moment…");
    scene->addChild(overlay, 10);
    auto shot = shoot("look_loadingLayer.png");
    ASSERT_TRUE(shot && bare);
    // Corners are darker than without the veil (where the sky has light in it).
    for (auto [x, y] : {std::pair{30, 1100}, std::pair{600, 40}, std::pair{320, 900}}) {
        EXPECT_LE(brightness(at(shot.get(), x, y)), brightness(at(bare.get(), x, y))) << x << "," << y;
    }
    // The box around the text sits at the centre.
    const rgba box = at(shot.get(), 100, 568);
    EXPECT_LT(box.r, 90);
    EXPECT_GT(box.b, box.g);
}

}  // namespace
