// Every button of the hub, pressed as a player would: what opens (and where), what is
// recorded, whether it clicks, and what the offline dialog leads to.
#include "hubFixture.h"

#include "app/layers/levelNewLayer.h"
#include "app/layers/mainMenuSubLayer.h"
#include "app/layers/tipsLayer.h"
#include "app/layers/zOrder.h"
#include "engine/scene/Label.h"
#include "support/fakeGameServer.h"

using nlohmann::json;

namespace {

// One row of the button table. When popup is nullptr, z is not looked at; ids lists the recorded
// ids in order, and an empty list means that nothing may be recorded.
struct buttonCase {
    const char* button;
    const char* popup;  ///< what the factory is asked for; nullptr: nothing
    int z;
    // Compared as a whole list, so an extra id, a missing one or a changed order fails the row.
    std::vector<std::string> ids;
    bool sound;
    // No test in this table reads it; the offline rows further down name their network buttons
    // themselves.
    bool network;
};

// The hub's table, as the player meets it. (The seven-day, endless and month-card buttons ask
// the server first; they have tests of their own below.)
const buttonCase kButtons[] = {
    {"but_eng", "recoverEngLayer", 10, {"clickedEngBtn"}, true, false},
    {"but_add_eng", "recoverEngLayer", 10, {"clickedEngBtn"}, true, false},
    {"but_star", "starGiftLayer", 10, {"clickedStarBtn"}, true, false},
    {"but_diamond", "new_confirmLayer", 10, {"clickedDiamondBtn"}, true, false},
    {"but_sign", "signLayer", 10, {"clickedSignBtn"}, true, true},
    {"but_qa", "qaLayer", 10, {"clickedQaBtn"}, false, true},
    {"but_affiche", "afficheLayer", 6, {"clickedAfficheBtn", "autoShowGongGao"}, false, false},
    {"but_notice", "noticeLayer", 6, {"clickedGongGaoBtn", "autoShowGongGao"}, false, false},
    {"but_cd", "DiamondpartyLayer", 10, {"clickedCDBtn"}, false, false},
    {"but_my_friend", "friendListLayer", 6, {"clickedFriend"}, false, true},
    {"but_mail", "mailLayer", 10, {"clickedMail"}, false, true},
    {"but_turntable", "turnTableLayer", 10, {"clickedWheel"}, false, true},
    {"but_pack", "packLayer", 10, {"clickedPackBtn"}, true, false},
    {"but_setting", "settingLayer", 10, {"clickedSettingBtn"}, true, false},
    {"but_station", nullptr, 0, {"clickedStationBtn"}, false, false},
    {"but_case", nullptr, 0, {}, false, false},
    {"but_gift", "giftCommonLayer", 6, {"autoShowRMBGift"}, false, false},
    {"but_gift_2", "endGiftLayer", 6, {"clickedGiftBtn"}, false, false},
    {"but_1_sale", "giftCommonLayer", 6, {}, false, false},
    {"but_invite", nullptr, 0, {"clickedOmvoteBtn"}, false, false},
    {"but_sys_close", nullptr, 0, {}, false, false},
};

// A node counts as shown when it and its whole chain of parents are visible, since a visible child
// of a hidden panel cannot be seen. A null node gives true because the loop never runs, so callers
// check for null first.
bool shown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Presses a button: a tap when it is on screen, else its bound handler (hidden buttons stay bound).
void press(hubtest::hubApp& h, const std::string& name) {
    // A failed ASSERT leaves just this helper, not the test that called it, so the caller's own
    // checks still run and fail under the same trace.
    eng::Node* node = h.hub()->ui_main_layer.find(name);
    ASSERT_NE(node, nullptr) << name;
    if (shown(node))
        ASSERT_TRUE(h.tapButton(name)) << name;
    else
        ASSERT_TRUE(h.hub()->pressButton(name)) << name;
}

// Puts a shared hub back to a known state between table rows: child panels gone, then the popup,
// host and audio records emptied. Without it a row would count what the row before had opened,
// recorded or played.
void clearHub(hubtest::hubApp& h) {
    // The lookup is repeated until it finds nothing, so several children with the same name all
    // go.
    for (const char* name : {"settingLayer", "mainMenuSubLayer", "offlineDialog"})
        while (eng::Node* n = h.hub()->getChildByName(name)) n->removeFromParent();
    // The frame runs before the records are cleared, so whatever it triggers is not charged to the
    // next row.
    h.t.stepFrames(1);
    h.popups().clearRecord();
    h.t.app().host().clearCalls();
    h.t.audio().clearCalls();
}

}  // namespace

TEST(HubButtons, EachButtonOpensWhatItsRowSaysAndRecordsItsIds) {
    hubtest::hubApp h;
    ASSERT_NE(h.hub(), nullptr);
    // All rows share one hub, so a button that leaves a panel open, as but_case does, relies on
    // clearHub before the next press.
    for (const buttonCase& c : kButtons) {
        SCOPED_TRACE(c.button);
        clearHub(h);
        press(h, c.button);
        EXPECT_EQ(h.ids(), c.ids);
        // The count is exact: a button with sound clicks once, and a silent one must not click at
        // all.
        EXPECT_EQ(h.touchCues(), c.sound ? 1 : 0);
        if (c.popup) {
            // Exactly one popup may open, which also makes it valid to read the front entry next.
            ASSERT_EQ(h.popups().opened().size(), 1u);
            const auto& got = h.popups().opened().front();
            EXPECT_EQ(got.name, c.popup);
            EXPECT_EQ(got.z, c.z);
            EXPECT_EQ(got.parentName, "MainMenuScene");
        } else {
            EXPECT_TRUE(h.popups().opened().empty());
        }
    }
}

TEST(HubButtons, PopupsGetTheHubsRefreshAndTheirArguments) {
    hubtest::hubApp h;
    struct slotCase {
        const char* button;
        const char* popup;
        // Tells whether the callback this popup relies on was filled. The slots have different
        // names from popup to popup (updateUI, updateCallBack, closed, close, update), so each row
        // checks its own; the but_notice row checks that close and closed stay empty.
        std::function<bool(const popupSlots&)> filled;
        json args;
    };
    const slotCase cases[] = {
        {"but_eng", "recoverEngLayer", [](const popupSlots& s) { return bool(s.updateUI); }, json::object()},
        {"but_star", "starGiftLayer", [](const popupSlots& s) { return bool(s.updateUI); }, json::object()},
        {"but_diamond", "new_confirmLayer", [](const popupSlots& s) { return bool(s.updateCallBack); }, json::object()},
        {"but_sign", "signLayer", [](const popupSlots& s) { return bool(s.updateUI); }, json::object()},
        {"but_qa", "qaLayer", [](const popupSlots& s) { return bool(s.updateUI); }, json{{"queryInfo", true}}},
        {"but_mail", "mailLayer", [](const popupSlots& s) { return bool(s.closed); }, json::object()},
        {"but_turntable", "turnTableLayer", [](const popupSlots& s) { return bool(s.close); }, json::object()},
        {"but_gift", "giftCommonLayer", [](const popupSlots& s) { return bool(s.update); }, json{{"packId", 20001}}},
        {"but_1_sale", "giftCommonLayer", [](const popupSlots& s) { return bool(s.update); }, json{{"packId", 20015}}},
        {"but_gift_2", "endGiftLayer", [](const popupSlots& s) { return bool(s.update); }, json::object()},
        {"but_notice", "noticeLayer", [](const popupSlots& s) { return !s.close && !s.closed; }, json::object()},
    };
    for (const slotCase& c : cases) {
        SCOPED_TRACE(c.button);
        clearHub(h);
        // Calls the bound handler directly, so this test depends on neither visibility nor layout;
        // real taps are covered by the table test above.
        h.hub()->pressButton(c.button);
        const auto* got = h.popups().last(c.popup);
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(c.filled(got->slots));
        EXPECT_EQ(got->args, c.args);
    }

    // The refresh redraws the counters from the record, however often it runs.
    clearHub(h);
    h.hub()->pressButton("but_eng");
    // The record is changed behind the hub's back, so the label can show 321 only if the callback
    // reads the record again when it runs, rather than reusing a value from when the popup opened.
    h.t.store().userInfo.diamond = 321;
    h.popups().last("recoverEngLayer")->slots.updateUI();
    h.popups().last("recoverEngLayer")->slots.updateUI();
    EXPECT_EQ(h.hub()->ui_main_layer.get<eng::Label>("diamond_text").getString(), "321");

    // The mail box's close puts the badge right.
    clearHub(h);
    h.hub()->pressButton("but_mail");
    // Set after the popup has opened, so the badge can appear only through a fresh look at mailTip
    // when the box closes.
    h.t.store().mailTip = 1;
    h.popups().last("mailLayer")->slots.closed();
    EXPECT_TRUE(h.hub()->ui_main_layer.node("mail_red_tip").isVisible());
}

TEST(HubButtons, PrivilegesLeadToAGiftOfferOnceTheSevenDaysAreOver) {
    // One value on each side of the limit: 3 is not above 7, so the popup gets no close callback,
    // while 8 is, so it gets one and calling it must open the gift offer.
    for (int sevenId : {3, 8}) {
        hubtest::hubOptions o;
        o.prepare = [sevenId](::userData& u) { u.userInfo.sevenId = sevenId; };
        hubtest::hubApp h(std::move(o));
        // Drops whatever the new hub opened while it was being set up, so the lookups below see
        // the results of this press.
        h.popups().clearRecord();
        h.hub()->pressButton("but_affiche");
        const auto* got = h.popups().last("afficheLayer");
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(bool(got->slots.close), sevenId > 7);
        if (got->slots.close) {
            got->slots.close();
            ASSERT_NE(h.popups().last("giftCommonLayer"), nullptr);
        }
    }
}

TEST(HubButtons, OfflineEachNetworkButtonShowsTheDialogAndItsButtonsGoOn) {
    struct offlineCase {
        const char* button;
        const char* okButton;  // "but_buy" (OK) or "but_close" (Cancel)
        const char* thenOpens;  // what the continuation opens, or nullptr
        // Whether pressing on from the dialog must run the step showSignViewEnd; in the table just
        // the two but_sign rows expect it, for OK and Cancel alike.
        bool secondChain;
    };
    const offlineCase cases[] = {
        {"but_sign", "but_buy", "constellLayer", true},
        {"but_sign", "but_close", "constellLayer", true},
        {"but_qa", "but_buy", nullptr, false},
        {"but_7day_gift", "but_buy", "giftCommonLayer", false},
        {"but_my_friend", "but_close", nullptr, false},
        {"but_mail", "but_buy", nullptr, false},
        {"but_turntable", "but_buy", nullptr, false},
        {"but_infinite", "but_buy", nullptr, false},
        {"but_month_card", "but_close", "giftCommonLayer", false},
    };
    hubtest::hubApp h;
    // Switched off after the hub is built, so the set-up still runs online and the rows alone meet
    // the missing connection.
    h.t.app().network().setInternetAvailable(false);
    for (const offlineCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.okButton);
        clearHub(h);
        // The step list keeps growing across rows because the hub is shared, so its length is
        // noted here and the search below starts at that point. Searching from the beginning would
        // find the step left by the but_sign rows and wrongly report it for but_qa.
        const std::size_t stepsBefore = h.hub()->stepsRun().size();
        h.hub()->pressButton(c.button);
        auto* dialog = dynamic_cast<tipsLayer*>(h.hub()->getChildByName("offlineDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), zOrder::HUB_OFFLINE_DIALOG);
        EXPECT_EQ(dialog->ui.get<eng::Label>("trip_tip_text").getString(), "No internet connection");
        EXPECT_EQ(dialog->ui.get<eng::Label>("content_text").getString(), h.t.store().tipWord(1142));
        EXPECT_TRUE(h.popups().opened().empty());  // nothing else opens, no request is sent
        EXPECT_FALSE(h.t.app().httpUtil().busy());

        // Both buttons lead on, so Cancel is no way to stop the continuation: but_sign opens
        // constellLayer after either one.
        ASSERT_TRUE(h.t.tap(dialog->ui.find(c.okButton)));
        h.t.stepFrames(1);
        EXPECT_EQ(h.hub()->getChildByName("offlineDialog"), nullptr);
        if (c.thenOpens)
            EXPECT_NE(h.popups().last(c.thenOpens), nullptr);
        else
            EXPECT_TRUE(h.popups().opened().empty());
        const auto& steps = h.hub()->stepsRun();
        const bool ranSecond = std::find(steps.begin() + static_cast<long>(stepsBefore), steps.end(),
                                         MainMenuScene::step::showSignViewEnd) != steps.end();
        EXPECT_EQ(ranSecond, c.secondChain);
    }
}

TEST(HubButtons, OverlappingTargetsFireOnce) {
    // The energy plus sits on the energy counter's own button: one tap, one popup.
    hubtest::hubOptions o;
    o.pictures = true;
    hubtest::hubApp h(std::move(o));
    h.popups().clearRecord();
    h.t.app().host().clearCalls();
    eng::Node* plus = h.hub()->ui_main_layer.find("but_add_eng");
    eng::Node* counter = h.hub()->ui_main_layer.find("but_eng");
    ASSERT_TRUE(plus && counter);
    const eng::Rect a = plus->getWorldBoundingBox(), b = counter->getWorldBoundingBox();
    // Guards the premise of the test: if the layout changes and the two buttons no longer overlap,
    // it fails here instead of passing without testing anything.
    ASSERT_TRUE(a.intersectsRect(b)) << a.minX() << "," << a.minY() << " " << a.size.width << "x" << a.size.height
                                     << " / " << b.minX() << "," << b.minY() << " " << b.size.width << "x" << b.size.height;
    // Two units inside the later left edge, halfway between the two vertical centres: with left
    // edges 100 and 130 and centres 40 and 44 the point is (132, 42). It lies in both boxes only
    // while the overlap is wider than that and both are tall enough to reach the middle.
    const eng::Vec2 inBoth{std::max(a.minX(), b.minX()) + 2, (a.midY() + b.midY()) / 2};
    h.t.touch(eng::TouchPhase::Began, inBoth.x, inBoth.y);
    h.t.touch(eng::TouchPhase::Ended, inBoth.x, inBoth.y);
    EXPECT_EQ(h.popups().count("recoverEngLayer"), 1);
    // The popup and the recorded id are counted apart, because a second handler could record its
    // click even if no second popup came up.
    EXPECT_EQ(h.recorded("clickedEngBtn"), 1);
}

TEST(HubButtons, TheSevenDayListOpensOnlyForAGoodReply) {
    fake::FakeGameServer server;
    struct sevenCase {
        std::optional<fake::cannedReply> reply;  // none: the stateful server
        bool opens;
    };
    const sevenCase cases[] = {
        {std::nullopt, true},
        {fake::cannedReply::error(3), false},
        {fake::cannedReply::http(500), false},
    };
    // The server outlives the hubs: each row builds a new hub against it and scripts its reply
    // before the press, so the answer is in place when the query arrives.
    for (const sevenCase& c : cases) {
        hubtest::hubOptions o;
        o.game.gameServer = server.settings();
        hubtest::hubApp h(std::move(o));
        if (c.reply) server.script(serverProtocol::endpoint::sign, serverProtocol::signAction::queryUserSevenDay, *c.reply);
        h.popups().clearRecord();
        h.hub()->pressButton("but_7day_gift");
        // The first query registers the player with a sync, then asks.
        ASSERT_TRUE(h.tickUntil([&] {
            // Seeing the query arrive is not enough, as its reply may still be on the way; the
            // wait ends once no HTTP request is pending either.
            for (const auto& r : server.received())
                if (r.action == serverProtocol::signAction::queryUserSevenDay) return !h.t.app().http().pendingCount();
            return false;
        }));
        // Gives a popup time to appear, which matters most for the failing rows: checked too
        // early, they would pass whatever the hub did with the reply.
        h.t.stepFrames(2);
        const auto* got = h.popups().last("sevenDayLayer");
        EXPECT_EQ(got != nullptr, c.opens);
        if (got) {
            EXPECT_EQ(got->z, 10);
            EXPECT_TRUE(got->args.contains("sevenInfo"));
            EXPECT_TRUE(got->slots.callRmbGift);
            got->slots.callRmbGift();
            EXPECT_NE(h.popups().last("giftCommonLayer"), nullptr);
        }
        // A canned reply must not carry over into the next row.
        server.clearScripts();
    }
}

// A player who has never synced has no id on the server yet; the endless rankings and the month
// card are still theirs to look at.
TEST(HubButtons, ANewPlayerOpensTheEndlessModeAndTheMonthCardFromTheServer) {
    struct lookCase {
        const char* button;
        const char* popup;
    };
    // Server and hub are both new for each row, so neither button can profit from an id or data
    // that the other one brought in.
    for (const lookCase& c : {lookCase{"but_infinite", "readyLayer"}, lookCase{"but_month_card", "monthCardLayer"}}) {
        SCOPED_TRACE(c.button);
        fake::FakeGameServer server;
        hubtest::hubOptions o;
        o.game.gameServer = server.settings();
        hubtest::hubApp h(std::move(o));
        // States the starting point, so that the same check after the popup has opened proves
        // something.
        ASSERT_TRUE(h.t.store().userInfo.userId.empty());
        h.popups().clearRecord();
        ASSERT_TRUE(h.tapButton(c.button));
        ASSERT_TRUE(h.tickUntil([&] { return h.popups().last(c.popup) != nullptr; }));
        EXPECT_TRUE(h.t.store().userInfo.userId.empty());  // looking registers nobody
        if (std::string(c.popup) == "readyLayer") {
            EXPECT_EQ(h.t.store().curLevel, ULTIMATE_LEVEL);
            EXPECT_EQ(h.t.store().ultimateData["totalRecord"], 0);
            EXPECT_TRUE(h.t.store().ultimateData["raceRank"].is_array());
        } else {
            EXPECT_EQ(h.t.store().monthCard, 0);
        }
    }
}

TEST(HubButtons, ASevenDayReplyAfterTheHubHasGoneDoesNothing) {
    fake::FakeGameServer server;
    hubtest::hubOptions o;
    o.game.gameServer = server.settings();
    hubtest::hubApp h(std::move(o));
    // The reply is a good one that would open the list, held back for 150 ms so that the hub can
    // be replaced while the request is still under way.
    server.script(serverProtocol::endpoint::sign, serverProtocol::signAction::queryUserSevenDay,
                  fake::cannedReply::ok({{"sevenId", 2}, {"isPassed", 0}, {"sevenInfo", json::array()}}).after(
                      std::chrono::milliseconds(150)));
    h.popups().clearRecord();
    h.hub()->pressButton("but_7day_gift");
    h.t.app().runMainMenuScene();  // the player leaves: a new hub replaces this one
    h.t.stepFrames(1);
    // Has to outlast the 150 ms delay, otherwise the test would pass merely because the reply had
    // not come yet.
    h.tickFor(std::chrono::milliseconds(400));
    h.t.stepFrames(3);
    EXPECT_EQ(h.popups().last("sevenDayLayer"), nullptr);
}

TEST(HubButtons, StationScrollsWithoutAnEntryStepAndDisablesTheButton) {
    hubtest::hubApp h;
    // Compared again at the end: the scroll back must finish without adding a step to the chain.
    const std::size_t before = h.hub()->stepsRun().size();
    // Scrolled far up the map, the next level (1) lies below the screen.
    auto* map = dynamic_cast<levelNewLayer*>(h.hub()->levelLayer.get());
    ASSERT_NE(map, nullptr);
    map->scrollToLevel(60);
    h.t.stepFrames(1);
    EXPECT_TRUE(h.hub()->ui_main_layer.node("myposition").isVisible());
    // A vertical scale of -1 flips the arrow, here because the player's level lies below the
    // visible part of the map.
    EXPECT_EQ(h.hub()->ui_main_layer.node("station_arrow").getScaleY(), -1.0f);
    ASSERT_TRUE(h.tapButton("but_station"));
    auto& station = h.hub()->ui_main_layer.button("but_station");
    EXPECT_FALSE(station.isEnabled());
    h.t.stepFrames(70);
    EXPECT_TRUE(station.isEnabled());  // the scroll's end enables it again
    EXPECT_EQ(h.hub()->stepsRun().size(), before);
}

TEST(HubButtons, TheTwoNoticesRecordTheirOwnLabels) {
    hubtest::hubApp h;
    struct labelCase {
        const char* button;
        const char* clickLabel;
        const char* autoLabel;
    };
    for (const labelCase& c : {labelCase{"but_affiche", "点击星座特权按扭", "自动弹出星座特权界面"},
                               labelCase{"but_notice", "点击公告按扭", "自动弹出游戏公告界面"}}) {
        SCOPED_TRACE(c.button);
        clearHub(h);
        press(h, c.button);
        // Labels are gathered in call order, so index 0 belongs to the click and index 1 to the
        // popup that opens from it.
        std::vector<nlohmann::json> labels;
        // The host sees other calls too; only recordCustomId calls with two arguments count, and
        // the label is the second of these.
        for (const bridgeCall& call : h.t.app().host().calls())
            if (call.operation == "recordCustomId" && call.args.size() == 2) labels.push_back(call.args[1]);
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0], c.clickLabel);
        EXPECT_EQ(labels[1], c.autoLabel);
    }
}

TEST(HubButtons, TheSubMenuForwardsToTheHubAndCloses) {
    hubtest::hubApp h;
    ASSERT_TRUE(h.tapButton("but_case"));
    auto* menu = h.hub()->mainMenuSubLayer.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), zOrder::SUB_MENU);
    EXPECT_EQ(h.touchCues(), 0);  // the panel plays no sound
    struct entryCase {
        const char* button;
        const char* id;
        const char* popup;
    };
    for (const entryCase& c : {entryCase{"but_sign", "clickedSignBtn", "signLayer"},
                               entryCase{"but_qa", "clickedQaBtn", "qaLayer"},
                               entryCase{"but_affiche", "clickedAfficheBtn", "afficheLayer"},
                               entryCase{"but_notice", "clickedGongGaoBtn", "noticeLayer"}}) {
        SCOPED_TRACE(c.button);
        clearHub(h);
        ASSERT_TRUE(h.tapButton("but_case"));
        // The pointer is fetched again because clearHub removed the earlier panel and the tap on
        // but_case opened another.
        menu = h.hub()->mainMenuSubLayer.get();
        // Cleared once more after the panel has opened, so the counts below come from the tapped
        // entry alone.
        h.popups().clearRecord();
        h.t.app().host().clearCalls();
        // The entry is looked up in the panel's own ui, because the hub has buttons of the same
        // names and finding one of those would bypass the forwarding under test.
        ASSERT_TRUE(h.t.tap(menu->ui.find(c.button)));
        h.t.stepFrames(2);
        EXPECT_EQ(h.recorded(c.id), 1);
        EXPECT_NE(h.popups().last(c.popup), nullptr);
        EXPECT_EQ(h.hub()->getChildByName("mainMenuSubLayer"), nullptr);
    }

    // Offline, the sign-in entry closes the panel and leaves the hub's offline dialog.
    clearHub(h);
    // Switched off only now, since the rows above need a connection for but_sign and but_qa to
    // open their popups.
    h.t.app().network().setInternetAvailable(false);
    ASSERT_TRUE(h.tapButton("but_case"));
    ASSERT_TRUE(h.t.tap(h.hub()->mainMenuSubLayer->ui.find("but_sign")));
    h.t.stepFrames(2);
    EXPECT_EQ(h.hub()->getChildByName("mainMenuSubLayer"), nullptr);
    ASSERT_NE(h.hub()->getChildByName("offlineDialog"), nullptr);

    // An entry whose callback was not filled does nothing, and the panel stays.
    auto bare = mainMenuSubLayer::create(h.t.app());
    // Added by hand instead of through but_case, so none of the hub's callbacks are set on this
    // panel.
    h.hub()->addChild(bare, zOrder::SUB_MENU);
    h.t.stepFrames(1);
    h.popups().clearRecord();
    ASSERT_TRUE(h.t.tap(bare->ui.find("but_notice")));
    h.t.stepFrames(2);
    EXPECT_NE(bare->getParent(), nullptr);
    EXPECT_TRUE(h.popups().opened().empty());
    // The panel's own close button needs no callback from the hub, so it works even on this bare
    // panel.
    ASSERT_TRUE(h.t.tap(bare->ui.find("but_sys_close")));
    h.t.stepFrames(2);
    EXPECT_EQ(bare->getParent(), nullptr);
}

TEST(HubButtons, CrossPromotionClicksOnTheWayDownAndOpensItsPageOnRelease) {
    hubtest::hubApp h;
    eng::Node* promo = h.t.find("promoButton");
    ASSERT_NE(promo, nullptr);
    h.t.audio().clearCalls();
    ASSERT_TRUE(shown(promo));
    // Press and release are sent apart, since a single tap could not show which of them plays the
    // sound and which opens the page.
    h.t.touch(eng::TouchPhase::Began, promo->getWorldBoundingBox().midX(), promo->getWorldBoundingBox().midY());
    EXPECT_EQ(h.touchCues(), 1);
    // Nothing may open yet: at this point the finger is still down.
    EXPECT_TRUE(h.t.app().urlOpener().recorded().empty());
    h.t.touch(eng::TouchPhase::Ended, promo->getWorldBoundingBox().midX(), promo->getWorldBoundingBox().midY());
    // Exactly one address is expected, so a page opened on both press and release would fail here.
    ASSERT_EQ(h.t.app().urlOpener().recorded().size(), 1u);
    EXPECT_EQ(h.t.app().urlOpener().recorded()[0], MainMenuScene::PROMO_URL);
}
