#pragma once
// A booted game whose running scene is a recording level host with the top HUD on it, as the
// host's `addUILayer` puts it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/MyApp.h"
#include "app/gameModel.h"
#include "app/layers/mainTopLayer.h"
#include "app/userData/userData.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/GameTestApp.h"
#include "support/recordingLevelHost.h"

namespace tophud {

struct hud {
    /// Boots, lets `setup` shape the player data, then builds the HUD for `level`.
    explicit hud(int level, const std::function<void(userData&)>& setup = {}, bool render = false) {
        if (render) {
            auto& files = t.files();
            for (const char* folder : {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/effect/", "res/images/ball/",
                                       "res/images/bg/", "res/role/", "res/pet/", "res/effect/"}) {
                const auto& have = files.searchFolders();
                if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
            }
            assets = std::make_unique<eng::RenderAssets>();
            assets->install(t.director());
            for (const char* sheet : {"level_ui", "shop_icons", "top_hud", "bottom_hud", "level_popups"})
                assets->frames.addSheet(sheet);
            // The animations' sheets reach the renderer as the game's application object loads them.
            t.director().animations().setSheetLoader([this](const std::string& sheet) { assets->frames.addSheet(sheet); });
        }
        t.stepFrames(30);  // through the cover into the hub
        userData& s = t.store();
        s.curLevel = level;
        if (setup) setup(s);
        host = test::recordingLevelHost::create();
        t.runScene(host);
        gameModel::registerAnimations(t.app().animations());  // the host registers what the HUD plays
        top = mainTopLayer::create(t.app());
        host->addChild(top, 4);
        t.stepFrames(1);
    }

    ~hud() {
        if (assets) t.director().animations().setSheetLoader({});
    }

    eng::Label& label(const std::string& name) { return top->uiBar.get<eng::Label>(name); }
    bool visible(const std::string& name) { return top->uiBar.node(name).isVisible(); }
    userData& store() { return t.store(); }

    void look(const std::string& file) {
        ASSERT_TRUE(assets) << "a hud made without render";
        t.stepFrames(3);
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*host, *assets, t.director().getVisibleSize(), 640, 1136, file, &error)) << error;
    }

    test::GameTestApp t;
    std::unique_ptr<eng::RenderAssets> assets;
    std::shared_ptr<test::recordingLevelHost> host;
    std::shared_ptr<mainTopLayer> top;
};

/// The level number's levelData entry: -1 first play, 0..3 won before.
inline void setPlayed(userData& s, int level, int value) { s.userInfo.levelData[level] = value; }

/// Makes `privilege` (1..4) today's privilege for the player.
inline void setPrivilege(userData& s, int privilege) {
    s.userInfo.constell = 5;
    s.curConsetell = {5, 6, 7};
    s.curConsetellAward = privilege;
}

}  // namespace tophud
