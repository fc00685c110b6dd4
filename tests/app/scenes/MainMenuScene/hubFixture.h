#pragma once
// A booted game that has reached its hub, with every popup the hub opens answered by the
// factory (recorded, nothing drawn), so a test sees exactly what the hub asked for.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/scenes/MainMenuScene.h"
#include "engine/render/RenderAssets.h"
#include "support/GameTestApp.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hubtest {

/// Popups the tests answer; anything else opens for real (settings, the about box).
inline const char* const kAnswered[] = {
    "readyLayer",     "recoverEngLayer", "starGiftLayer",     "new_confirmLayer", "signLayer",
    "qaLayer",        "sevenDayLayer",   "afficheLayer",      "noticeLayer",      "DiamondpartyLayer",
    "friendListLayer", "mailLayer",      "turnTableLayer",    "monthCardLayer",   "packLayer",
    "giftCommonLayer", "endGiftLayer",   "talkLayer",         "constellLayer",    "noviciateLayer",
    "commentLayer",   "runMainScene",    "shopLayer"};

struct hubOptions {
    test::GameTestOptions game;
    /// Runs on the store right after boot, before the hub is built.
    std::function<void(::userData&)> prepare;
    /// The entry scroll of the first entry (false: as after a level).
    bool firstEntry = false;
    /// Load the real pictures, so nodes have their sizes (and the scene can be drawn).
    bool pictures = false;
};

class hubApp {
public:
    explicit hubApp(hubOptions options = {}) : t(std::move(options.game)) {
        EXPECT_TRUE(t.booted());
        if (options.pictures) {
            assets = std::make_unique<eng::RenderAssets>([this](std::string_view name) -> std::optional<std::string> {
                if (!t.files().exists(std::string(name))) return std::nullopt;
                return t.files().fullPath(name);
            });
            assets->install(t.director());
        }
        for (const char* name : kAnswered)
            t.app().popups().answer(name, [](popupRequest&) { return std::shared_ptr<eng::Node>(); });
        t.app().urlOpener().record();
        if (options.prepare) options.prepare(t.store());
        t.store().enterGame = options.firstEntry;
        t.stepUntil([&] { return hub() != nullptr; }, 30);
    }

    MainMenuScene* hub() { return t.find<MainMenuScene>("MainMenuScene"); }
    popupFactory& popups() { return t.app().popups(); }
    /// Taps a hub button as a player would; false when it is not on screen.
    bool tapButton(const std::string& name) {
        eng::Node* node = hub() ? hub()->ui_main_layer.find(name) : nullptr;
        if (!node) node = hub() ? hub()->ui_maps_card.find(name) : nullptr;
        return t.tap(node);
    }
    int recorded(const std::string& id) {
        int n = 0;
        for (const bridgeCall& c : t.app().host().calls())
            if (c.operation == "recordCustomId" && !c.args.empty() && c.args[0] == id) ++n;
        return n;
    }
    /// The analytics ids recorded since the last clear, in order.
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const bridgeCall& c : t.app().host().calls())
            if (c.operation == "recordCustomId" && !c.args.empty()) out.push_back(c.args[0].get<std::string>());
        return out;
    }
    int touchCues() { return t.audio().count("playEffect", "dianj.mp3"); }

    /// Ticks until done holds, letting the sockets work between ticks.
    bool tickUntil(const std::function<bool()>& done) { return t.tickUntil(done, 8); }

    /// Ticks for about `ms` of wall time, letting the sockets work (for replies that must not come).
    void tickFor(std::chrono::milliseconds ms) {
        auto until = std::chrono::steady_clock::now() + ms;
        while (std::chrono::steady_clock::now() < until) {
            t.app().http().wait(20);
            t.stepFrames(1);
        }
    }

    test::GameTestApp t;
    std::unique_ptr<eng::RenderAssets> assets;
};

}  // namespace hubtest
