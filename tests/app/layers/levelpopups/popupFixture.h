#pragma once
// A booted game on an empty stage scene, for the level's popups: open one, touch it as a
// player would, and look at it with the real renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MyApp.h"
#include "app/userData/userData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GameTestApp.h"
#include "support/fakeGameServer.h"

namespace levelpop {

inline test::GameTestOptions optionsWith(fake::FakeGameServer* server, hostPlatform platform = hostPlatform::desktop) {
    test::GameTestOptions o;
    if (server) o.gameServer = server->settings();
    o.platform = platform;
    return o;
}

struct stage {
    /// With `render`, the real renderer's pictures and fonts are loaded for look().
    explicit stage(test::GameTestOptions options = {}, bool render = false) : t(std::move(options)) {
        if (render) {
            auto& files = t.files();
            for (const char* folder : {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/effect/", "res/images/help_img/",
                                       "res/images/ball/"}) {
                const auto& have = files.searchFolders();
                if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
            }
            assets = std::make_unique<eng::RenderAssets>();
            assets->install(t.director());
            for (const char* sheet : {"level_popups", "shop_icons", "constellation"}) assets->frames.addSheet(sheet);
        }
        t.stepFrames(30);  // through the cover into the hub
        scene = t.runScene();
        auto bg = eng::Sprite::create("bg_main.png");
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg, -1);
        t.stepFrames(1);
    }

    template <class P>
    std::shared_ptr<P> show(std::shared_ptr<P> popup, int z = 100) {
        scene->addChild(popup, z);
        t.stepFrames(20);  // past "in"
        return popup;
    }
    /// True while the popup is still in the scene.
    bool shown(eng::Node& popup) const { return popup.getScene() == scene.get(); }
    void settle() { t.stepFrames(30); }  // past "out"

    /// Ticks (with the network polled) until done, up to 10 s of wall time.
    bool tickUntil(const std::function<bool()>& done) { return t.tickUntil(done, 10); }

    void look(const std::string& file) {
        std::string error;
        ASSERT_TRUE(assets) << "a stage made without render";
        t.stepFrames(3);
        EXPECT_TRUE(eng::saveScreenshot(*scene, *assets, t.director().getVisibleSize(), 640, 1136, file, &error)) << error;
    }

    userData& store() { return t.store(); }
    popupFactory& popups() { return t.app().popups(); }

    test::GameTestApp t;
    std::unique_ptr<eng::RenderAssets> assets;
    std::shared_ptr<eng::Scene> scene;
};

}  // namespace levelpop
