// The HUD drawn offscreen with real pictures on a recording level host; each test leaves
// "look_<name>.png" in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/AnimationRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "app/layers/hud/hudStage.h"

namespace {

struct hudLook : testing::Test {
    // The renderer has folders of its own, since it is ready before the application's Director.
    eng::FileUtils files;
    eng::RenderAssets assets{eng::resolverFor(files)};
    std::unique_ptr<hud::stage> s;

    void SetUp() override {
        const char* const folders[] = {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/effect/", "res/role/", "res/pet/", "res/effect/"};
        for (const char* folder : folders) files.addSearchFolder(folder);
        s = std::make_unique<hud::stage>();
        assets.install(s->t.director());
        auto& appFiles = s->t.files();
        for (const char* folder : folders) {
            const auto& have = appFiles.searchFolders();
            if (std::find(have.begin(), have.end(), folder) == have.end()) appFiles.addSearchFolder(folder);
        }
        // The game's application object loads sheets into the renderer's cache; a headless test
        // app has none, so the look loads them itself.
        for (const char* sheet : {"level_ui", "bottom_hud", "level_popups", "shop_icons", "constellation"})
            assets.frames.addSheet(sheet);
        s->t.director().animations().setSheetLoader([this](const std::string& sheet) { assets.frames.addSheet(sheet); });
    }
    void TearDown() override { s->t.director().animations().setSheetLoader({}); }

    void shoot(const std::string& name) {
        s->t.stepFrames(3);
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*s->host, assets, s->t.director().getVisibleSize(), 640, 1136, "look_" + name + ".png", &error))
            << error;
    }
};

TEST_F(hudLook, BottomHudOfAMapLevelWithTheLastShots) {
    s->store().userInfo.constell = 5;
    auto bottom = s->addBottom(1);
    bottom->setShootNum(4);
    bottom->setAimVisible(true);
    bottom->setAimAngle(-25);
    bottom->showSpringScore(true);
    s->t.stepFrames(30);
    shoot("bottomHud");
}

TEST_F(hudLook, BottomHudOfTheEndlessModeInFever) {
    s->store().userInfo.constell.reset();
    auto bottom = s->addBottom(ULTIMATE_LEVEL);
    bottom->setShootNum(30);
    bottom->setFever(true);
    s->t.stepFrames(40);
    shoot("bottomHudEndless");
}

}  // namespace

namespace {

TEST_F(hudLook, ReviveOfferOverTheHud) {
    s->store().userInfo.constell = 9;
    s->addBottom(7)->setShootNum(0);
    auto top = s->addTop(7);
    top->levelType = 0;
    top->showGameOver();
    s->t.stepFrames(40);
    shoot("reviveOffer");
}

TEST_F(hudLook, EndlessHudPausedWithThePalaceBoard) {
    s->addBottom(ULTIMATE_LEVEL)->setShootNum(30);
    auto top = s->addTop(ULTIMATE_LEVEL);
    top->levelType = 4;
    top->ultimateStage = 4;
    top->canMove = true;
    top->onPause();
    s->t.stepFrames(40);
    shoot("hudPausedEndless");
}

}  // namespace
