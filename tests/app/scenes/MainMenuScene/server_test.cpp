// The endless entry and the month card against the fake game server: a good reply, an error,
// no network, and the hub gone before the reply.
#include "hubFixture.h"

#include "app/layers/zOrder.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/popupBase.h"
#include "support/fakeGameServer.h"

using nlohmann::json;
namespace sp = serverProtocol;

namespace {

// A player on map level `level` with the head already there, so the entry walk stays put.
std::function<void(::userData&)> onLevel(int level) {
    // For level 23 this marks levels 1 to 22 with 3, level 23 with -1 and all later ones up to
    // LEVEL_MAX with -2.
    return [level](::userData& u) {
        for (int l = 1; l <= LEVEL_MAX; ++l) u.userInfo.levelData[l] = l < level ? 3 : (l == level ? -1 : -2);
        u.userInfo.headPos = level;
        u.curLevel = level;
    };
}

// Pairs a fake server with a hub wired to it. The server is declared first, so it is built before
// the hub reads its settings and destroyed after the hub, which may still have a transfer open.
struct serverHub {
    fake::FakeGameServer server;
    std::unique_ptr<hubtest::hubApp> h;

    // The server settings have to be in the options before the app is built from them. Clearing
    // the popup record last means that later counts cover only what the test itself causes.
    explicit serverHub(std::function<void(::userData&)> prepare = {}) {
        hubtest::hubOptions o;
        o.game.gameServer = server.settings();
        o.prepare = std::move(prepare);
        h = std::make_unique<hubtest::hubApp>(std::move(o));
        h->popups().clearRecord();
    }
    // True means only that the HTTP client went idle before tickUntil gave up. It says nothing
    // about whether the reply was good, so tests check the store and the popups afterwards.
    bool settled() {
        return h->tickUntil([&] { return !h->t.app().httpUtil().busy(); });
    }
    // Walks the whole list and lets later matches overwrite earlier ones, so the newest request
    // with this action wins. The result is empty when none was received, hence the ASSERT before
    // it is used.
    std::optional<fake::receivedRequest> lastRequest(int action) {
        std::optional<fake::receivedRequest> found;
        for (auto& r : server.received())
            if (r.action == action) found = r;
        return found;
    }
};

// The empty weekRank and the extra "unread" key are deliberate: a handler that copied only the
// fields it knows, or dropped empty lists, would fail the comparison with the whole object.
const json kEndless = {{"weekRank", json::array()},
                       {"raceRank", json::array({{{"rank", 1}, {"userId", "u9"}, {"constell", 4}, {"raceRecord", 900}}})},
                       {"totalStage", 2},
                       {"totalStageStatus", 0},
                       {"totalRecord", 1200},
                       {"unread", "kept"}};

}  // namespace

TEST(HubEndless, AGoodReplyKeepsTheDataSwitchesToTheEndlessModeAndOpensTheReadyPopup) {
    serverHub s(onLevel(23));
    s.server.script(sp::endpoint::rank, sp::rankAction::queryUltimateData, fake::cannedReply::ok(kEndless));
    ASSERT_TRUE(s.h->tapButton("but_infinite"));
    // The wait overlay covers the hub meanwhile.
    bool overlay = false;
    // This must run before settled(), while the request is still open. The z order is compared as
    // well as the presence, since a loading layer at another depth might not cover the hub.
    for (const auto& child : s.h->hub()->getChildren())
        if (dynamic_cast<loadingLayer*>(child.get())) overlay = child->getLocalZOrder() == zOrder::HTTP_WAIT_OVERLAY;
    EXPECT_TRUE(overlay);
    ASSERT_TRUE(s.settled());
    s.h->t.stepFrames(1);

    ::userData& u = s.h->t.store();
    EXPECT_EQ(u.ultimateData, kEndless);  // whole, unread keys and empty lists included
    EXPECT_EQ(u.curLevel, ULTIMATE_LEVEL);
    // The map level moves to tempLevel while curLevel holds ULTIMATE_LEVEL; that saved 23 is the
    // way back to the map.
    EXPECT_EQ(u.tempLevel, 23);
    const auto* ready = s.h->popups().last("readyLayer");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->z, zOrder::READY_POPUP);
    EXPECT_TRUE(s.h->hub()->readyOpen);

    // The request: RANK_URL, action 17, the identity and nothing else.
    auto req = s.lastRequest(sp::rankAction::queryUltimateData);
    ASSERT_TRUE(req);
    // The request holds only a path, so it is compared with the tail of RANK_URL of the same
    // length. The path must not be longer than the URL: the unsigned subtraction would wrap and
    // substr would throw.
    EXPECT_EQ(s.server.urls().RANK_URL.substr(s.server.urls().RANK_URL.size() - req->path.size()), req->path);
    // A list of permitted keys: an unexpected key fails and is printed, but a permitted key that
    // is absent does not.
    for (auto& [key, value] : req->userData.items())
        EXPECT_TRUE(key == "action" || key == "userId" || key == "deviceId" || key == "accountType" ||
                    key == "accountId" || key == "plantForm" || key == "nickName")
            << key;
}

// On the second entry curLevel is already ULTIMATE_LEVEL. Saving it again without a check would
// overwrite the 17 in tempLevel, and the return to the map would lose its level.
TEST(HubEndless, EnteringTwiceAndComingBackRestoresTheMapLevelOfTheFirstEntry) {
    serverHub s(onLevel(17));
    for (int entry = 0; entry < 2; ++entry) {
        s.server.script(sp::endpoint::rank, sp::rankAction::queryUltimateData, fake::cannedReply::ok(kEndless));
        s.h->hub()->pressButton("but_infinite");
        ASSERT_TRUE(s.settled());
        s.h->t.stepFrames(1);
        // Calls the close slot carried by the recorded popup request, as closing the window would.
        // That resets readyOpen but leaves the endless mode selected, which sets up the second
        // round.
        s.h->popups().last("readyLayer")->slots.close();  // closed without starting
        EXPECT_FALSE(s.h->hub()->readyOpen);
        EXPECT_EQ(s.h->t.store().curLevel, ULTIMATE_LEVEL);
    }
    EXPECT_EQ(s.h->t.store().tempLevel, 17);
    // Back from the endless run: the new hub is on the map level again.
    s.h->t.app().runMainMenuScene();
    EXPECT_EQ(s.h->t.store().curLevel, 17);
}

TEST(HubEndless, AnErrorOrAFailedTransferChangesNothing) {
    // Three ways to fail: an error code in the reply, an HTTP failure status and a body that does
    // not parse. Each gets a fresh server and hub, so no state carries over between them.
    for (auto reply : {fake::cannedReply::error(5), fake::cannedReply::http(502), fake::cannedReply::badJson()}) {
        serverHub s(onLevel(9));
        s.server.script(sp::endpoint::rank, sp::rankAction::queryUltimateData, reply);
        s.h->hub()->pressButton("but_infinite");
        ASSERT_TRUE(s.settled());
        s.h->t.stepFrames(1);
        EXPECT_EQ(s.h->t.store().curLevel, 9);
        EXPECT_FALSE(s.h->t.store().tempLevel);
        // Null, not merely empty: nothing from the failed reply may reach the store.
        EXPECT_TRUE(s.h->t.store().ultimateData.is_null());
        EXPECT_EQ(s.h->popups().count("readyLayer"), 0);
        EXPECT_FALSE(s.h->hub()->readyOpen);
    }
}

TEST(HubEndless, OfflineNothingIsSent) {
    serverHub s;
    s.h->t.app().network().setInternetAvailable(false);
    s.h->hub()->pressButton("but_infinite");
    // The frames give a wrongly queued request the chance to go out before the count is read.
    s.h->t.stepFrames(2);
    EXPECT_EQ(s.server.receivedCount(), 0u);
    EXPECT_NE(s.h->hub()->getChildByName("offlineDialog"), nullptr);
}

TEST(HubServerReplies, AReplyAfterTheHubHasGoneDoesNothing) {
    struct goneCase {
        const char* button;
        int action;
        json data;
        const char* popup;
    };
    // Both buttons go through the same steps; popup names the window that a reply handled too late
    // would open.
    for (const goneCase& c : {goneCase{"but_infinite", sp::rankAction::queryUltimateData, kEndless, "readyLayer"},
                              goneCase{"but_month_card", sp::rankAction::queryMonthCard,
                                       {{"mondCardStaus", 1}, {"cardLeftNum", 12}}, "monthCardLayer"}}) {
        SCOPED_TRACE(c.button);
        serverHub s(onLevel(6));
        // The 200 ms delay keeps the reply pending while the hub is replaced below. The 400 ms
        // tick must stay longer than this delay, or the checks would run before the reply is due.
        s.server.script(sp::endpoint::rank, c.action, fake::cannedReply::ok(c.data).after(std::chrono::milliseconds(200)));
        s.h->hub()->pressButton(c.button);
        s.h->t.app().runMainMenuScene();  // a new hub replaces this one before the reply
        s.h->t.stepFrames(1);
        s.h->tickFor(std::chrono::milliseconds(400));
        s.h->t.stepFrames(3);
        EXPECT_EQ(s.h->popups().count(c.popup), 0);
        // A late endless reply that was still handled would have put ULTIMATE_LEVEL here.
        EXPECT_EQ(s.h->t.store().curLevel, 6);
        EXPECT_TRUE(s.h->t.store().ultimateData.is_null());
        EXPECT_FALSE(s.h->t.store().monthCard);
    }
}

TEST(HubMonthCard, AGoodReplyKeepsTheCardStateAndOpensTheWindow) {
    struct cardCase {
        json data;
        int state, left;
    };
    for (const cardCase& c : {cardCase{{{"mondCardStaus", 1}, {"cardLeftNum", 12}}, 1, 12},
                              cardCase{{{"mondCardStaus", 0}, {"cardLeftNum", 0}}, 0, 0}}) {
        serverHub s;
        s.server.script(sp::endpoint::rank, sp::rankAction::queryMonthCard, fake::cannedReply::ok(c.data));
        ASSERT_TRUE(s.h->tapButton("but_month_card"));
        ASSERT_TRUE(s.settled());
        s.h->t.stepFrames(1);
        // mondCardStaus ends up in monthCardState and cardLeftNum in monthCard, so the first case
        // must give 1 and 12. The key spellings are part of the reply format and must match what
        // the handler reads.
        EXPECT_EQ(s.h->t.store().monthCardState, c.state);
        EXPECT_EQ(s.h->t.store().monthCard, c.left);
        const auto* window = s.h->popups().last("monthCardLayer");
        ASSERT_NE(window, nullptr);  // a card with no days left still opens the window
        EXPECT_EQ(window->z, zOrder::NOTICE);
        EXPECT_EQ(s.h->recorded("clickedmonthCard"), 1);
    }
}

TEST(HubMonthCard, AnErrorShowsNothingAndOfflineLeadsToTheGiftOffer) {
    {
        serverHub s;
        s.server.script(sp::endpoint::rank, sp::rankAction::queryMonthCard, fake::cannedReply::error(2));
        s.h->hub()->pressButton("but_month_card");
        ASSERT_TRUE(s.settled());
        s.h->t.stepFrames(1);
        EXPECT_EQ(s.h->popups().count("monthCardLayer"), 0);
        EXPECT_FALSE(s.h->t.store().monthCard);
    }
    {
        // Offline in review mode: the gift step offers nothing, the rest of the chain runs.
        serverHub s;
        s.h->t.store().appRevew = 1;
        s.h->t.app().network().setInternetAvailable(false);
        s.h->hub()->pressButton("but_month_card");
        auto* dialog = s.h->hub()->getChildByName("offlineDialog");
        ASSERT_NE(dialog, nullptr);
        // The cast is unchecked, so the offline dialog has to remain a popupBase for its button to
        // be found through ui.
        ASSERT_TRUE(s.h->t.tap(static_cast<popupBase*>(dialog)->ui.find("but_buy")));
        s.h->t.stepFrames(1);
        EXPECT_EQ(s.h->popups().count("giftCommonLayer"), 0);
        const auto& steps = s.h->hub()->stepsRun();
        // Finding commentEnd among the steps run shows that the chain went on past the gift step
        // instead of stopping there.
        EXPECT_NE(std::find(steps.begin(), steps.end(), MainMenuScene::step::commentEnd), steps.end());
        EXPECT_EQ(s.server.receivedCount(), 0u);
    }
}
