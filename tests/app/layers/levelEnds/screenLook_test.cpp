// The ready popup, the result screen and the energy refill popup drawn offscreen with real
// pictures over a booted game; each leaves "look_<screen>.png" in the build folder for a person
// to look at, and the pictures they name are found.
#include "app/layers/readyLayer.h"
#include "app/layers/recoverEngLayer.h"
#include "app/layers/winLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "popupFixture.h"

#include <algorithm>

namespace {

struct lookAssets {
    // The pictures come through folders of their own: the application's Director comes later,
    // and installs them once it is there.
    eng::FileUtils files;
    eng::RenderAssets assets{eng::resolverFor(files)};
    lookAssets() {
        for (const char* folder : {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/user_head/",
                                   "res/images/cover/", "res/config/"}) {
            const auto& have = files.searchFolders();
            if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
        }
        assets.frames.addSheet("shop_icons");
        assets.frames.addSheet("constellation");
        assets.frames.addSheet("loading_letters");
    }
};

struct screenLook : lookAssets, levelEnds::popupFixture {
    screenLook() {
        assets.install(t.director());
        auto bg = eng::Sprite::create("bg_main.png");
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg, -1);
        t.app().network().setInternetAvailable(false);
    }
    void shoot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*scene, assets, t.director().getVisibleSize(), 640, 1136,
                                        "look_" + name + ".png", &error))
            << error;
    }
};

TEST_F(screenLook, ReadyPopup) {
    u().userInfo.coin = 3000;
    u().addUserProp(10005, 2, 1);
    u().curLevel = 13;
    u().userInfo.levelData[12] = -1;
    auto popup = readyLayer::create(t.app());
    popup->startLevel = [](int) { return true; };
    popup->openOn(*scene, zOrder::READY_POPUP);
    t.stepFrames(20);
    t.tap(popup->ui.find("but_skill_01"));
    t.stepFrames(10);
    shoot("readyLayer");
}

TEST_F(screenLook, ResultScreen) {
    u().curLevel = 12;
    u().userInfo.levelScore[11] = 48000;
    auto win = winLayer::create(t.app(), 2, 52340);
    win->openOn(*scene, zOrder::END_OF_LEVEL_DIALOG);
    win->showRank(true, {{"rankList", nlohmann::json::array({{{"constell", 5}, {"levelScore", 96000}, {"userId", "9"}},
                                                             {{"constell", 8}, {"levelScore", 52340}, {"userId", "1"}},
                                                             {{"constell", 2}, {"levelScore", 41000}, {"userId", "3"}},
                                                             {{"constell", 11}, {"levelScore", 30000}, {"userId", "4"}}})}});
    seconds(5);
    shoot("winLayer");
}

TEST_F(screenLook, EnergyRefill) {
    u().userInfo.eng = 12;
    u().userInfo.updateEngTime = u().now() - 200;
    u().addUserProp(50002, 3, 1);
    auto popup = recoverEngLayer::create(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    t.stepFrames(30);
    shoot("recoverEngLayer");
}

}  // namespace
