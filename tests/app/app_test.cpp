#include <gtest/gtest.h>

#include "app/confirmUpdateData.h"
#include "app/layers/tipsLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/GameTestApp.h"
#include "support/fakeGameServer.h"

#include <chrono>

using nlohmann::json;

namespace {

// Ticks the application until done holds, letting the sockets work between ticks.
bool tickUntil(test::GameTestApp& t, const std::function<bool()>& done) { return t.tickUntil(done, 8); }

}  // namespace

TEST(GameServerInTheApp, TheTickDeliversAndTheStorePlaysAgainstTheServer) {
    fake::FakeGameServer server;
    test::GameTestOptions options;
    options.gameServer = server.settings();
    test::GameTestApp t(std::move(options));
    ASSERT_TRUE(t.booted());
    userData& u = t.store();
    EXPECT_FALSE(t.app().httpUtil().busy());

    // An unregistered player's operation waits for the first sync, which registers them.
    int signed_ = -1;
    u.getSignGift([&](int v) { signed_ = v; });
    ASSERT_TRUE(tickUntil(t, [&] { return signed_ != -1; }));
    EXPECT_EQ(signed_, 1);
    ASSERT_FALSE(u.userInfo.userId.empty());
    EXPECT_EQ(server.playerRecord(u.userInfo.userId)["userId"], u.userInfo.userId);
    EXPECT_EQ(u.userInfo.signNum, 1);
    EXPECT_EQ(u.userInfo.coin, 100);  // the server's sign-in gift

    // A feature popup's request through httpUtil, with the store's identity. (No view: the
    // cover scene gives way to the hub meanwhile, and a request bound to a scene that has
    // gone is dropped.)
    std::optional<httpOutcome> got;
    t.app().httpUtil().requestFromServer(t.app().serverLink().urls().RANK_URL, 10.0,
                                         u.makeServerRequest(serverProtocol::rankAction::queryMonthCard),
                                         [&](const httpOutcome& o) { got = o; }, nullptr);
    ASSERT_TRUE(tickUntil(t, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->data["cardLeftNum"], 0);
}

TEST(GameServerInTheApp, TheRevertDialogAppliesTheServerCopyWithEitherButton) {
    for (const char* button : {"but_buy", "but_close"}) {
        SCOPED_TRACE(button);
        fake::FakeGameServer server;
        json copy = {{"userId", "u-revert"}, {"diamond", 321}, {"coin", 5}};
        server.scriptSync(fake::cannedReply::sync("revert", copy));
        test::GameTestOptions options;
        options.gameServer = server.settings();
        test::GameTestApp t(std::move(options));
        ASSERT_TRUE(t.booted());
        t.stepFrames(30);  // into the hub
        userData& u = t.store();
        auto popup = eng::Layer::create();
        t.runningScene()->addChild(popup, 10);
        auto overlay = eng::Layer::create();
        popup->addChild(overlay, 10);
        u.requestURLING = [](int, const std::string&) {};

        int result = 0;
        u.getSignInfo([&](int v) { result = v; });
        ASSERT_TRUE(tickUntil(t, [&] { return result != 0; }));
        ASSERT_EQ(result, SYNC_WAITS);
        EXPECT_EQ(u.userInfo.diamond, 2000);  // not yet

        int refreshed = 0;
        auto dialog = confirmUpdateData(u, *popup, overlay.get(), [&] { ++refreshed; });
        EXPECT_FALSE(u.requestURLING);
        EXPECT_EQ(overlay->getParent(), nullptr);
        EXPECT_EQ(dialog->ui_w_window.get<eng::Label>("trip_tip_text").getString(), u.tipWord(1145));
        EXPECT_EQ(dialog->ui_w_window.get<eng::Label>("content_text").getString(), u.tipWord(1146));
        ASSERT_TRUE(t.tap(dialog->ui_w_window.find(button)));
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(u.userInfo.userId, "u-revert");
        EXPECT_EQ(u.userInfo.diamond, 321);
        EXPECT_FALSE(u.serverData.has_value());
    }
}
