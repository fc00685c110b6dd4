#pragma once
// A booted game against the fake game server (with the game's own gift tables), for the daily
// popups: open one, tap it through the real dispatcher, wait for the server, look at it.
#include "app/MyApp.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/tipsLayer.h"
#include "app/userData/userData.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "app/layers/levelpopups/popupFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace daily {

using json = nlohmann::json;
namespace sp = serverProtocol;
using fake::cannedReply;

inline json configRows(const std::string& name) {
    eng::FileUtils files;
    std::ifstream in(files.fullPath("res/config/" + name));
    return json::parse(in, nullptr, false);
}

/// Today at noon UTC in the fake and the game alike (the test clock keeps UTC).
inline constexpr long long NOON = 1'767'225'600 + 43'200;  // 2026-01-01 12:00 UTC
inline constexpr long long DAY = 86'400;

struct dailyTest : ::testing::Test {
    fake::FakeGameServer server;
    std::unique_ptr<levelpop::stage> s;
    long long serverNow = NOON;

    explicit dailyTest(bool render = false) {
        server.setGameTables(configRows("signInfo.json"), configRows("sevenDayGift.json"), configRows("propInfo.json"));
        server.setClock([this] { return serverNow; });
        s = std::make_unique<levelpop::stage>(levelpop::optionsWith(&server), render);
        if (render) s->assets->frames.addSheet("ui_common_1");
        s->t.clock().set(NOON);
        s->popups().answer("shopLayer", [](popupRequest&) { return nullptr; });
    }

    MyApp& app() { return s->t.app(); }
    userData& store() { return s->store(); }
    /// Registers the player with a data sync (so the server has a record to work on).
    void registerPlayer() {
        bool done = false;
        store().updateServerData([&](int) { done = true; });
        ASSERT_TRUE(s->tickUntil([&] { return done; }));
    }
    void patchServer(const json& fields) { server.patchPlayer(store().userInfo.userId, fields); }
    /// Ticks until no request is on the way and the replies have been handled.
    void settleNetwork() {
        s->tickUntil([&] { return !s->t.app().http().pendingCount(); });
        s->t.stepFrames(2);
    }
    std::size_t sentOf(sp::endpoint where, int action) const {
        const std::string path(sp::suffixOf(where));
        std::size_t n = 0;
        for (const auto& r : server.received())
            if (r.action == action && r.path.find(path) != std::string::npos) ++n;
        return n;
    }
    static bool enabled(eng::ui::LayoutOwner& ui, const std::string& button) { return ui.button(button).isEnabled(); }
    static bool visible(eng::ui::LayoutOwner& ui, const std::string& name) { return ui.node(name).isVisible(); }
    /// The message dialog on a popup, or null.
    static tipsLayer* tipsOn(eng::Node& popup) {
        for (const auto& child : popup.getChildren())
            if (auto* t = dynamic_cast<tipsLayer*>(child.get())) return t;
        return nullptr;
    }
    /// The wait overlay on a popup, or null.
    static loadingLayer* overlayOn(eng::Node& popup) {
        for (const auto& child : popup.getChildren())
            if (auto* o = dynamic_cast<loadingLayer*>(child.get())) return o;
        return nullptr;
    }
};

}  // namespace daily
