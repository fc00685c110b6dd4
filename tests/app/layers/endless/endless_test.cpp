// The endless mode's popups through the touch dispatcher: the ready popup's endless form with its
// stage-total claim and weekly ranking, the palace award board, the end screen's score report and
// the rank-swap notice, against the fake game server.
#include <gtest/gtest.h>

#include <fstream>

#include "app/layers/palaceRow.h"
#include "app/layers/rankListLayer.h"
#include "app/layers/rankSwapLayer.h"
#include "app/layers/readyLayer.h"
#include "app/layers/tipsLayer.h"
#include "app/layers/totalAwardLayer.h"
#include "app/layers/ultimateAwardLayer.h"
#include "app/layers/winLayer.h"
#include "app/userData/awardKind.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "app/layers/levelpopups/popupFixture.h"

namespace {

using fake::cannedReply;
using levelpop::stage;
using nlohmann::json;
namespace sp = serverProtocol;

// The stage-total table the panel tests rely on (the shipped one may change).
void stageTable(userData& u) {
    // Clearing first matters: stages 2 and 4 to 7 must have no row, because tests below use stage
    // 5 and stage 2 to see the panel hide. The fields of a row are the stage, the points it needs,
    // the award id and the award count, so stage 3 needs 10000 points and gives 20 of award 3.
    u.tables.ultimateRank.clear();
    u.tables.ultimateRank[1] = {1, 2000, 3, 2000};      // gold
    u.tables.ultimateRank[3] = {3, 10000, 4, 20};       // diamonds
    u.tables.ultimateRank[8] = {8, 160000, 10001, 2};  // an item
}

// Has the shape the popups read from `ultimateData`. Both rankings start empty, and a test that
// needs entries fills them in afterwards. A status of 1 means the award of `stageId` has been
// claimed already.
json endlessData(int stageId, long long totalRecord, int status = 0) {
    return {{"weekRank", json::array()}, {"raceRank", json::array()}, {"totalStage", stageId},
            {"totalStageStatus", status}, {"totalRecord", totalRecord}};
}

// A missing node records a failure and then counts as hidden. Without that EXPECT, a misspelt name
// would let every `EXPECT_FALSE(visible(...))` pass unnoticed.
bool visible(popupBase& p, const char* name) {
    eng::Node* n = p.ui.find(name);
    EXPECT_TRUE(n) << name;
    return n && n->isVisible();
}

std::string text(popupBase& p, const char* name) { return p.ui.get<eng::Label>(name).getString(); }

// The message dialogs lying on a node.
std::vector<tipsLayer*> dialogsOn(eng::Node& n) {
    // The pointers are borrowed from the node's child list, so use them before the dialogs are
    // removed. A dialog that is still a child but no longer open is left out, which lets tests
    // count just the ones a player could answer.
    std::vector<tipsLayer*> out;
    for (auto& c : n.getChildren())
        if (auto* d = dynamic_cast<tipsLayer*>(c.get()); d && d->isOpen()) out.push_back(d);
    return out;
}

// Returns copies, so the result stays usable while the server goes on receiving. It filters by the
// action number alone, whatever the endpoint, and drops sync requests unless they carry that same
// number.
std::vector<fake::receivedRequest> actions(const fake::FakeGameServer& server, int action) {
    std::vector<fake::receivedRequest> out;
    for (auto& r : server.received())
        if (r.action == action) out.push_back(r);
    return out;
}

// The server is declared before the stage because its address goes into the stage's options.
// Members are destroyed in reverse order, so the stage goes first and can't be left with a pointer
// to a dead server.
struct endlessStage {
    fake::FakeGameServer server;
    stage s{levelpop::optionsWith(&server)};
    endlessStage() {
        s.store().curLevel = ULTIMATE_LEVEL;
        stageTable(s.store());
    }
    // The data must be in the store before the popup is created, since the popup takes its endless
    // panel and rankings from there. The level was set in the constructor, which is what makes
    // `isEndless()` true.
    std::shared_ptr<readyLayer> ready(json data) {
        s.store().ultimateData = std::move(data);
        return s.show(readyLayer::create(s.t.app()), 5);
    }
};

TEST(awardKind, ThreeAndFourAreTheCurrenciesTheOtherWayRoundInTheStageTotalTable) {
    struct row {
        long long id;
        awardTable table;
        awardKind kind;
    };
    // Ids 3 and 4 are tried against each table: in the palace, wheel and seven-day tables 4 is
    // gold and 3 is diamonds, in the stage-total table it is the reverse. Other ids, 0 included,
    // are items.
    for (const row& r : {row{4, awardTable::palace, awardKind::gold}, row{3, awardTable::palace, awardKind::diamond},
                         row{4, awardTable::wheel, awardKind::gold}, row{3, awardTable::wheel, awardKind::diamond},
                         row{4, awardTable::sevenDay, awardKind::gold}, row{3, awardTable::sevenDay, awardKind::diamond},
                         row{4, awardTable::stageTotal, awardKind::diamond}, row{3, awardTable::stageTotal, awardKind::gold},
                         row{10001, awardTable::stageTotal, awardKind::item}, row{10001, awardTable::palace, awardKind::item},
                         row{0, awardTable::palace, awardKind::item}}) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(awardKindOf(r.id, r.table), r.kind);
        // Ids also arrive as text from award strings such as "4:500", so the text overload has to
        // agree with the numeric one.
        EXPECT_EQ(awardKindOf(std::to_string(r.id), r.table), r.kind);
    }
    // The whole text must be a number. If parsing stopped at the first odd character, "4x" would
    // read as 4 and turn into gold.
    EXPECT_EQ(awardKindOf(std::string_view("4x"), awardTable::palace), awardKind::item);
}

// ---- the ready popup's endless form ----

TEST(readyLayerEndless, TheStageTotalPanelByPointsAndClaim) {
    // `missing` selects the form that shows the points still needed, `claimNow` the one with the
    // receive button and `ended` the one after the last stage. `score` is null where the number
    // isn't shown and so isn't compared.
    struct row {
        const char* what;
        int stageId;
        long long record;
        int status;
        bool shown, missing, claimNow, ended;
        const char* score;
    };
    // Stage 1 needs 2000 points. A record of 1990 leaves 2000 - 1990 = 10, and exactly 2000 leaves
    // 0 but still shows the missing form; the receive form first appears above the threshold, here
    // at 2010. A claimed award keeps the receive button at stage 3, while at stage 8 it brings the
    // end form.
    for (const row& r : {row{"10 missing", 1, 1990, 0, true, true, false, false, "10Minute"},
                         row{"just reached", 1, 2000, 0, true, true, false, false, "0Minute"},
                         row{"10 over", 1, 2010, 0, true, false, true, false, nullptr},
                         row{"claimed below 8", 3, 20000, 1, true, false, true, false, nullptr},
                         row{"stage 8 done", 8, 200000, 1, true, false, false, true, nullptr},
                         row{"stage without a row", 5, 99999, 0, false, false, false, false, nullptr}}) {
        SCOPED_TRACE(r.what);
        endlessStage e;
        auto popup = e.ready(endlessData(r.stageId, r.record, r.status));
        ASSERT_TRUE(popup->isEndless());
        EXPECT_EQ(visible(*popup, "stage_award_layer"), r.shown);
        // With no table row the panel's parts have no defined state, so nothing below is checked
        // for stage 5.
        if (!r.shown) continue;
        EXPECT_EQ(visible(*popup, "numScore"), r.missing);
        EXPECT_EQ(visible(*popup, "get1"), r.missing);
        EXPECT_EQ(visible(*popup, "view_btn_layer"), r.missing);
        EXPECT_EQ(visible(*popup, "getnow"), !r.missing && !r.ended);
        EXPECT_EQ(visible(*popup, "receive_btn_layer"), r.claimNow);
        EXPECT_EQ(visible(*popup, "end_btn_layer"), r.ended);
        // The effect is a child added at run time rather than a node of the layout, so its
        // presence is tested instead of its visibility.
        EXPECT_EQ(popup->ui.node("icon1").getChildByName("doneEffect") != nullptr, r.ended);
        if (r.score) {
            EXPECT_EQ(text(*popup, "numScore"), r.score);
        }
    }
}

TEST(readyLayerEndless, TheAwardPictureAndTheWeeklyBrowser) {
    endlessStage e;
    // Stage 3 with no points yet: the remaining amount checked below is the full 10000 - 0, and
    // the "x20" is the count from the table row.
    auto popup = e.ready(endlessData(3, 0));
    EXPECT_EQ(text(*popup, "numItemA"), "x20");
    // Stage 3 awards diamonds (4 in this table): the frame is the diamond's.
    EXPECT_EQ(readyLayer::stagePanelOf(e.s.store().ultimateData, e.s.store().tables.ultimateRank).remaining, 10000);
    EXPECT_EQ(text(*popup, "numRank"), "1");
    // The week selection starts at 1 and doesn't wrap, so going back from the first entry leaves
    // it at 1.
    ASSERT_TRUE(e.s.t.tap(popup->ui.find("prev_btn")));
    EXPECT_EQ(popup->weekSelect, 1);
    // Three taps forward give 2, 3 and 3 again: the last one is held at the upper end. The rank
    // label has to follow the selection each time.
    for (int expect : {2, 3, 3}) {
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("next_btn")));
        EXPECT_EQ(popup->weekSelect, expect);
        EXPECT_EQ(text(*popup, "numRank"), std::to_string(expect));
    }
}

TEST(readyLayerEndless, TheAwardButtonsOpenTheListSayReceivedOrClaim) {
    {
        endlessStage e;  // 10 missing: the list for the stage
        auto popup = e.ready(endlessData(1, 1990));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("view_btn")));
        const auto* opened = e.s.popups().last("totalAwardLayer");
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->args.value("stage", 0), 1);
        // While points are missing the view button just opens the award list. A claim sent here
        // would ask the server for an award that hasn't been earned.
        EXPECT_TRUE(actions(e.server, sp::rankAction::claimStageAward).empty());
    }
    {
        endlessStage e;  // claimed: "I have received"
        // Status 1 with 20000 points shows the receive button although the award is taken, so the
        // handler itself has to tell a claimed stage from an open one.
        auto popup = e.ready(endlessData(3, 20000, 1));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("receive_btn")));
        auto dialogs = dialogsOn(*popup);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->ui.get<eng::Label>("trip_tip_text").getString(), "I have received");
    }
    {
        endlessStage e;  // exactly reached: the view button claims
        // With a user id set the claim can go out at once. An empty id would put a sync in front
        // of it, which is tested separately below.
        e.s.store().userInfo.userId = "p1";
        e.server.script(sp::endpoint::rank, sp::rankAction::claimStageAward,
                        cannedReply::ok({{"diamond", 77}, {"coin", 5000}, {"totalStage", 2}, {"totalStageStatus", 0}}));
        // 2000 of 2000 points leaves 0, so the same view button that opened the list at 1990 now
        // sends the claim.
        auto popup = e.ready(endlessData(1, 2000));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("view_btn")));
        // The reply comes in over later ticks, so the test runs frames until the new balance is
        // visible. The reply's 77 and 5000 replace the old balances and are not added to them.
        ASSERT_TRUE(e.s.tickUntil([&] { return e.s.store().userInfo.diamond == 77; }));
        EXPECT_EQ(e.s.store().userInfo.coin, 5000);
        EXPECT_EQ(e.s.store().ultimateData["totalStage"], 2);
        // Stage 2 has no row in this table: the panel hides rather than show stale numbers.
        EXPECT_FALSE(visible(*popup, "stage_award_layer"));
        // The new balance must also reach the stored record, or a restart would bring back the old
        // one.
        EXPECT_EQ(json::parse(e.s.t.keyValues().get("userInfo"))["diamond"], 77);
    }
}

TEST(readyLayerEndless, TheClaimOfflineUnregisteredAfterARevertFailedAndLate) {
    {
        endlessStage e;  // offline
        // The connection is cut before the tap, and the dialog is expected straight after it with
        // no ticks in between. The offline check therefore has to come before any request is
        // queued.
        e.s.t.app().network().setInternetAvailable(false);
        auto popup = e.ready(endlessData(1, 3000));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("receive_btn")));
        auto dialogs = dialogsOn(*popup);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->ui.get<eng::Label>("trip_tip_text").getString(), "No internet connection");
        EXPECT_EQ(e.server.receivedCount(), 0u);
    }
    {
        endlessStage e;  // unregistered: the sync, then the claim with the new userId
        e.s.store().userInfo.userId = "";
        auto popup = e.ready(endlessData(1, 3000));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("receive_btn")));
        ASSERT_TRUE(e.s.tickUntil([&] { return !actions(e.server, sp::rankAction::claimStageAward).empty(); }));
        auto all = e.server.received();
        // At least two requests are needed: the sync that obtains an id, then the claim. The claim
        // must carry the id from the sync's reply, not the empty one the store held at the tap.
        ASSERT_GE(all.size(), 2u);
        EXPECT_TRUE(all.front().isSync());
        EXPECT_FALSE(actions(e.server, sp::rankAction::claimStageAward)[0].userData.value("userId", "").empty());
    }
    {
        endlessStage e;  // a "revert": the claim waits for the dialog to apply the server copy
        e.s.store().userInfo.userId = "";
        // The server copy is the locally stored record with just the id changed. When "u-rev"
        // shows up in the claim later, it can only have come from applying this copy.
        json record = json::parse(e.s.t.keyValues().get("userInfo"));
        record["userId"] = "u-rev";
        e.server.scriptSync(cannedReply::sync("revert", record));
        auto popup = e.ready(endlessData(1, 3000));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("receive_btn")));
        ASSERT_TRUE(e.s.tickUntil([&] { return !dialogsOn(*popup).empty(); }));
        // These frames give a claim sent too early time to arrive. Checking directly after the
        // dialog opens could miss one that was merely still on its way.
        e.s.t.stepFrames(30);
        EXPECT_TRUE(actions(e.server, sp::rankAction::claimStageAward).empty());
        // Confirming the dialog applies the server copy, and the waiting claim then goes out. Sent
        // any earlier, it would have carried the user data that the revert is about to replace.
        ASSERT_TRUE(e.s.t.tap(dialogsOn(*popup)[0]->ui.find("but_buy")));
        ASSERT_TRUE(e.s.tickUntil([&] { return !actions(e.server, sp::rankAction::claimStageAward).empty(); }));
        EXPECT_EQ(actions(e.server, sp::rankAction::claimStageAward)[0].userData.value("userId", ""), "u-rev");
    }
    {
        endlessStage e;  // a failed claim changes nothing and may be tried again
        e.s.store().userInfo.userId = "p1";
        e.server.script(sp::endpoint::rank, sp::rankAction::claimStageAward, cannedReply::error(15));
        auto popup = e.ready(endlessData(1, 3000));
        const double diamonds = e.s.store().userInfo.diamond;
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("receive_btn")));
        // A failure changes nothing on screen that could be waited for, so the test waits for the
        // request to finish and then compares the state with what it was before the tap.
        ASSERT_TRUE(e.s.tickUntil([&] { return !e.s.t.app().httpUtil().busy(); }));
        EXPECT_EQ(e.s.store().userInfo.diamond, diamonds);
        EXPECT_TRUE(visible(*popup, "receive_btn_layer"));
        EXPECT_EQ(e.s.store().ultimateData["totalStage"], 1);
    }
    {
        endlessStage e;  // a reply after the popup has gone does nothing
        e.s.store().userInfo.userId = "p1";
        // The 200 ms delay leaves time to close the popup and let it settle before the reply
        // arrives.
        e.server.script(sp::endpoint::rank, sp::rankAction::claimStageAward,
                        cannedReply::ok({{"diamond", 77}, {"totalStage", 2}, {"totalStageStatus", 0}}).after(std::chrono::milliseconds(200)));
        auto popup = e.ready(endlessData(1, 3000));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("receive_btn")));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("but_sys_close")));
        e.s.settle();
        // The test's own shared pointer would keep the popup alive, so it has to be dropped for
        // the reply to meet a popup that is really gone. Both the stage and the balance must then
        // stay as they were.
        popup.reset();
        ASSERT_TRUE(e.s.tickUntil([&] { return !e.s.t.app().httpUtil().busy(); }));
        EXPECT_EQ(e.s.store().ultimateData["totalStage"], 1);
        EXPECT_NE(e.s.store().userInfo.diamond, 77);
    }
}

TEST(readyLayerEndless, RankingsListAndWeeklyButton) {
    {
        endlessStage e;
        auto popup = e.ready(endlessData(1, 0));
        // The two rankings are independent. An empty `raceRank` shows the hint inside the popup,
        // while an empty `weekRank` makes the weekly button answer with a dialog.
        EXPECT_TRUE(visible(*popup, "rank_null_tip"));
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("tanl_btn")));
        auto dialogs = dialogsOn(*popup);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->ui.get<eng::Label>("trip_tip_text").getString(), "No Ranking");
    }
    {
        endlessStage e;
        json data = endlessData(1, 0);
        // The race ranking fills the popup's own list with one row per entry, two here. The weekly
        // ranking needs a single entry for its button to open the ranking popup instead of the
        // dialog.
        data["raceRank"] = json::array({{{"rank", 1}, {"userId", "a"}, {"constell", 3}, {"raceRecord", 900}},
                                        {{"rank", 2}, {"userId", "b"}, {"constell", 4}, {"raceRecord", 800}}});
        data["weekRank"] = json::array({{{"rank", 1}, {"userId", "a"}, {"nickName", "Ann"}, {"weekRaceAward", 0}}});
        auto popup = e.ready(data);
        EXPECT_FALSE(visible(*popup, "rank_null_tip"));
        auto* list = dynamic_cast<eng::ui::ListView*>(popup->ui.node("rank_item_layer").getChildByName("rankList"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getRowCount(), 2u);
        ASSERT_TRUE(e.s.t.tap(popup->ui.find("tanl_btn")));
        EXPECT_EQ(e.s.popups().count("rankListLayer"), 1);
    }
}

TEST(readyLayerEndless, WithoutTheHostLevelSceneTheStartSaysSoAndTakesNoEnergy) {
    endlessStage e;
    if (e.s.popups().isBuilt("runMainScene")) GTEST_SKIP() << "the host level scene is built";
    e.s.store().userInfo.eng = 30;
    auto popup = e.ready(endlessData(1, 0));
    ASSERT_TRUE(e.s.t.tap(popup->ui.find("okbtn")));
    // Two seconds' worth of frames at 60 per second let the start sequence run out, so energy
    // taken late would show up too.
    e.s.t.stepFrames(120);
    EXPECT_EQ(e.s.store().userInfo.eng, 30);
    // The request to open the scene is still counted although nothing is built for the name. The
    // popup gets a "popupSeam" child in its place, and no "coverLayer" may stay behind on it.
    EXPECT_EQ(e.s.popups().count("runMainScene"), 1);
    EXPECT_TRUE(popup->getChildByName("popupSeam"));
    EXPECT_FALSE(popup->getChildByName("coverLayer"));
}

TEST(readyLayerEndless, StartPaysEnergyAndAsksForTheHostLevelScene) {
    endlessStage e;
    // Registering the name is enough to make the scene count as built. The factory returns null
    // because the level itself is started through `startLevel`, which the test replaces.
    e.s.popups().add("runMainScene", [](popupRequest&) { return nullptr; });  // stands for the host's
    e.s.store().userInfo.eng = 30;
    auto popup = e.ready(endlessData(1, 0));
    std::optional<int> started;
    // The comma expression first stores the level and then returns true, which tells the popup
    // that the start succeeded.
    popup->startLevel = [&](int level) { return started = level, true; };
    ASSERT_TRUE(e.s.t.tap(popup->ui.find("okbtn")));
    e.s.t.stepFrames(120);
    EXPECT_EQ(started, ULTIMATE_LEVEL);
    // A start costs 5 energy, so 30 becomes 25. The skill flags must also be off once the level
    // has been asked for.
    EXPECT_EQ(e.s.store().userInfo.eng, 25);
    for (bool on : e.s.store().skillEnable) EXPECT_FALSE(on);
}

// ---- the weekly ranking ----

TEST(rankListLayer, OwnEntryNeedsTheSameSetUserId) {
    // The entries cover a text id, a numeric id and no id at all. The result is a position counted
    // from 0, not the rank: "42" matches the number 42 at rank 2 and gives 1. An empty own id must
    // not match the entry without one, or an unregistered player would own it.
    const json list = json::array({{{"rank", 1}, {"userId", "a"}}, {{"rank", 2}, {"userId", 42}}, {{"rank", 3}}});
    EXPECT_EQ(rankListLayer::ownEntry(list, "a"), 0u);
    EXPECT_EQ(rankListLayer::ownEntry(list, "42"), 1u);
    EXPECT_EQ(rankListLayer::ownEntry(list, ""), std::nullopt);
    EXPECT_EQ(rankListLayer::ownEntry(list, "zz"), std::nullopt);
    EXPECT_EQ(rankListLayer::ownEntry(json::array(), "a"), std::nullopt);
}

TEST(rankListLayer, NamesAndTheClaimButton) {
    struct row {
        const char* me;
        int claimed;
        bool button;
    };
    // The button needs an own entry that is still unclaimed, which is true just for "b" with 0. A
    // claimed entry, an id outside the ranking and an empty id each hide it.
    for (const row& r : {row{"b", 0, true}, row{"b", 1, false}, row{"zz", 0, false}, row{"", 0, false}}) {
        SCOPED_TRACE(r.me);
        stage s;
        s.store().userInfo.userId = r.me;
        s.store().ultimateData = {{"weekRank", json::array({{{"rank", 1}, {"userId", "a"}, {"nickName", "Ann"}},
                                                            {{"rank", 2}, {"userId", "b"}, {"nickName", "Bo"}, {"weekRaceAward", r.claimed}}})}};
        auto popup = s.show(rankListLayer::create(s.t.app()), 10);
        EXPECT_EQ(text(*popup, "user1"), "Ann");
        EXPECT_EQ(text(*popup, "user2"), "Bo");
        // The ranking has two entries, so the third name must be blank rather than keep the text
        // from the layout.
        EXPECT_EQ(text(*popup, "user3"), "");
        EXPECT_EQ(visible(*popup, "getBtn"), r.button);
    }
}

TEST(rankListLayer, TheWeeklyClaimOkErrorOfflineUnregistered) {
    // Builds a ranking with one unclaimed entry at rank 1 that belongs to the given id, so the
    // claim button shows for any id that isn't empty.
    auto week = [](const char* me) {
        return json{{"weekRank", json::array({{{"rank", 1}, {"userId", me}, {"nickName", "Me"}, {"weekRaceAward", 0}}})}};
    };
    {
        fake::FakeGameServer server;  // ok: balances replaced, entry claimed, button gone, stored
        stage s(levelpop::optionsWith(&server));
        s.store().userInfo.userId = "me";
        s.store().ultimateData = week("me");
        server.script(sp::endpoint::rank, sp::rankAction::claimWeekAward,
                      cannedReply::ok({{"diamond", 300}, {"coin", 1}, {"userProp", json::object()}}));
        auto popup = s.show(rankListLayer::create(s.t.app()), 10);
        ASSERT_TRUE(s.t.tap(popup->ui.find("get_btn")));
        ASSERT_TRUE(s.tickUntil([&] { return s.store().userInfo.diamond == 300; }));
        EXPECT_FALSE(visible(*popup, "getBtn"));
        EXPECT_EQ(s.store().ultimateData["weekRank"][0]["weekRaceAward"], 1);
        EXPECT_EQ(json::parse(s.t.keyValues().get("userInfo"))["diamond"], 300);
        ASSERT_TRUE(s.t.tap(popup->ui.find("but_close")));
        s.settle();
        // A second popup reads the ranking from the store again. The button stays away because the
        // claim wrote `weekRaceAward` = 1 into `ultimateData` and didn't just hide a node.
        auto again = s.show(rankListLayer::create(s.t.app()), 10);
        EXPECT_FALSE(visible(*again, "getBtn"));
    }
    {
        fake::FakeGameServer server;  // error: silent, the button stays
        stage s(levelpop::optionsWith(&server));
        s.store().userInfo.userId = "me";
        s.store().ultimateData = week("me");
        server.script(sp::endpoint::rank, sp::rankAction::claimWeekAward, cannedReply::error(16));
        auto popup = s.show(rankListLayer::create(s.t.app()), 10);
        const double diamonds = s.store().userInfo.diamond;
        ASSERT_TRUE(s.t.tap(popup->ui.find("get_btn")));
        // Both conditions are needed: the server can hold the request while the client is still
        // waiting for the reply, and an idle client alone doesn't show that anything was sent.
        ASSERT_TRUE(s.tickUntil([&] { return actions(server, sp::rankAction::claimWeekAward).size() == 1 && !s.t.app().httpUtil().busy(); }));
        EXPECT_TRUE(visible(*popup, "getBtn"));
        EXPECT_EQ(s.store().userInfo.diamond, diamonds);
        EXPECT_TRUE(dialogsOn(*popup).empty());
    }
    {
        fake::FakeGameServer server;  // offline: "网络错误", nothing sent
        stage s(levelpop::optionsWith(&server));
        s.store().userInfo.userId = "me";
        s.store().ultimateData = week("me");
        s.t.app().network().setInternetAvailable(false);
        auto popup = s.show(rankListLayer::create(s.t.app()), 10);
        ASSERT_TRUE(s.t.tap(popup->ui.find("get_btn")));
        auto dialogs = dialogsOn(*popup);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->ui.get<eng::Label>("trip_tip_text").getString(), "网络错误");
        EXPECT_EQ(server.receivedCount(), 0u);
    }
    {
        fake::FakeGameServer server;  // unregistered: the sync first, then the claim
        stage s(levelpop::optionsWith(&server));
        s.store().userInfo.userId = "";
        s.store().ultimateData = week("");
        auto popup = s.show(rankListLayer::create(s.t.app()), 10);
        ASSERT_TRUE(popup->ui.find("get_btn"));
        // `ownEntry` never matches an empty id, so the claim button is hidden for this player and
        // can't be tapped. The handler is called directly to reach the sync path.
        popup->onGet();
        ASSERT_TRUE(s.tickUntil([&] { return !actions(server, sp::rankAction::claimWeekAward).empty(); }));
        EXPECT_TRUE(server.received().front().isSync());
    }
}

TEST(awardItemLayer, RankOneWithUnlimitedEnergyHasFourLinesAndAnyTouchCloses) {
    stage s;
    s.store().tables.ultimateWeek[1] = {1, "50004:1,10001:5,10002:5"};
    // Id 50004 takes two lines and the other two ids one each, so three entries make 4 lines.
    EXPECT_EQ(awardItemLayer::linesFor("50004:1,10001:5,10002:5"), 4);
    EXPECT_EQ(awardItemLayer::linesFor("10001:5"), 1);
    s.store().ultimateData = {{"weekRank", json::array()}};
    auto list = s.show(rankListLayer::create(s.t.app()), 10);
    ASSERT_TRUE(s.t.tap(list->ui.find("gift_1")));
    awardItemLayer* tip = nullptr;
    for (auto& c : list->getChildren())
        if (auto* t = dynamic_cast<awardItemLayer*>(c.get())) tip = t;
    ASSERT_TRUE(tip);
    EXPECT_TRUE(visible(*tip, "lingqu"));
    EXPECT_TRUE(visible(*tip, "down"));
    EXPECT_FALSE(visible(*tip, "left"));
    EXPECT_EQ(tip->ui.get<eng::Label>("title").getString(), "第1名可领取");
    // The first line is part of the base height of 150, the other three add 60 each and 40 is
    // added at the end: 150 + 180 + 40 = 370.
    EXPECT_FLOAT_EQ(tip->ui.node("bg").getContentSize().height, 150 + 3 * 60 + 40);
    // The touch may destroy the tooltip, so the raw pointer must not be used after it. The
    // reference gives null once the node is gone, and the check below accepts a destroyed node as
    // well as a detached one.
    eng::NodeRef<eng::Node> ref(tip);
    s.t.touch(eng::TouchPhase::Began, 20, 20);
    s.t.touch(eng::TouchPhase::Ended, 20, 20);
    s.settle();
    EXPECT_FALSE(ref.get() && ref.get()->getParent());
    EXPECT_TRUE(s.shown(*list));  // the touch went to the tooltip only
}

TEST(totalAwardLayer, RowsBeforeTheStageAreStampedAndPicturesFollowTheTable) {
    stage s;
    stageTable(s.store());
    // A row for stage 2 is added so that two rows lie before stage 3. The list has one row per
    // table entry, so the gap from 4 to 7 takes no space and stage 8 is the fourth row.
    s.store().tables.ultimateRank[2] = {2, 5000, 10001, 2};
    auto popup = s.show(totalAwardLayer::create(s.t.app(), 3), 10);
    auto* list = dynamic_cast<eng::ui::ListView*>(popup->ui.node("award_list").getChildByName("awardList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getRowCount(), 4u);  // stages 1, 2, 3, 8
    // The popup is opened for stage 3. Stages 1 and 2 are behind the player and stamped; stage 3
    // itself is still open, so it has no stamp.
    const bool stamped[] = {true, true, false, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(list->getRow(i)->findByName("done") != nullptr, stamped[i]) << i;
    EXPECT_EQ(list->getRow(0)->findByName("need_num_text") ? dynamic_cast<eng::Label*>(list->getRow(0)->findByName("need_num_text"))->getString() : "",
              "积分2000可领取");
    ASSERT_TRUE(s.t.tap(popup->ui.find("close_btn")));
    s.settle();
    EXPECT_FALSE(s.shown(*popup));
}

// ---- the palace award board ----

TEST(ultimateAwardLayer, TheListOffsetForEveryPalace) {
    // Twelve rows of 140 in a view of 600 give 1680 - 600 = 1080, so the offset runs from -1080 at
    // the start of the list to 0 at its end.
    const float top = -(12 * 140.f - 600);  // the list's start
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // Palace 7 gives -(5 * 140 - 302) = -398. Palace 10 would give -(280 - 302) = 22, past the
        // end, and is held at 0. The first two and last two palaces sit at the ends of the range.
        float expect = n <= 2 ? top : n >= 11 ? 0 : std::clamp(-((12 - n) * 140.f - 302), top, 0.f);
        EXPECT_FLOAT_EQ(ultimateAwardLayer::listOffsetFor(n), expect);
    }
    EXPECT_FLOAT_EQ(ultimateAwardLayer::listOffsetFor(7), -(5 * 140.f - 302));
    EXPECT_FLOAT_EQ(ultimateAwardLayer::listOffsetFor(10), 0);  // clamped at the end
}

TEST(ultimateAwardLayer, PauseFormStampsTheClearedRowsAndContinueCloses) {
    // Palace 1 has no cleared row before it, and palace 7 has six. Between them they cover both
    // the empty and the usual case of the stamping.
    for (int palace : {1, 7}) {
        SCOPED_TRACE(palace);
        stage s;
        int closed = 0;
        auto board = s.show(ultimateAwardLayer::create(s.t.app(), palace, ultimateAwardLayer::PAUSE_FORM), 11);
        board->closed = [&] { ++closed; };
        EXPECT_TRUE(visible(*board, "btn_continue"));
        EXPECT_FALSE(visible(*board, "btn_get"));
        EXPECT_EQ(text(*board, "label"), s.store().tipWord(1183));
        for (int i = 1; i <= 12; ++i) {
            // `layers` counts from 0 and palaces from 1, so palace i is at i - 1. Just the current
            // palace has full scale and the effect; the others are drawn at 0.9.
            eng::Node* row = board->layers[std::size_t(i - 1)].get();
            ASSERT_TRUE(row);
            EXPECT_EQ(row->findByName("stamp")->isVisible(), i < palace) << i;
            EXPECT_EQ(row->findByName("effect1")->isVisible(), i == palace) << i;
            EXPECT_FLOAT_EQ(row->getScale(), i == palace ? 1.f : 0.9f) << i;
        }
        auto* list = dynamic_cast<eng::ui::ListView*>(board->ui.node("bg").getChildByName("palaceList"));
        ASSERT_TRUE(list);
        EXPECT_FLOAT_EQ(list->getContentOffset().y, ultimateAwardLayer::listOffsetFor(palace));
        ASSERT_TRUE(s.t.tap(board->ui.find("continue_btn")));
        s.settle();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(s.shown(*board));
    }
}

TEST(ultimateAwardLayer, TheClaimGrantsEachKindOnceAndClosesAfterEntriesPlusOneSecond) {
    stage s;
    userData& u = s.store();
    // In the palace table 4 is gold and 3 is diamonds, so this grants 500 coins, 10 diamonds and 2
    // of item 10001. Reading it with the stage-total meaning would swap the first two.
    u.tables.ultimateAward[4] = "4:500,3:10,10001:2";
    const double coin = u.userInfo.coin, diamond = u.userInfo.diamond;
    const long long items = u.getPorpNum(10001);
    int closed = 0;
    auto board = s.show(ultimateAwardLayer::create(s.t.app(), 4, ultimateAwardLayer::CLEARED_FORM), 11);
    board->closed = [&] { ++closed; };
    EXPECT_EQ(text(*board, "label"), u.tipWord(1173));
    EXPECT_FALSE(visible(*board, "btn_continue"));
    // The diamond tile shows a picture like the others.
    eng::Node* row = board->layers[3].get();
    ASSERT_TRUE(row->findByName("tile2"));
    EXPECT_TRUE(row->findByName("tile2")->getChildByName("picture"));
    ASSERT_TRUE(s.t.tap(board->ui.find("btn_get_meun")));
    ASSERT_TRUE(s.t.tap(board->ui.find("btn_get_meun")));  // disabled: no second grant
    // Calling the handler directly goes around the disabled button, so the handler has to refuse a
    // second grant by itself. The sums below would be doubled otherwise.
    board->onGet();
    EXPECT_EQ(u.userInfo.coin, coin + 500);
    EXPECT_EQ(u.userInfo.diamond, diamond + 10);
    EXPECT_EQ(u.getPorpNum(10001), items + 2);
    EXPECT_TRUE(board->getChildByName("stampEffect"));
    // The highlight moves on with the claim: palace 4 shrinks to 0.9 and palace 5 grows to full
    // size.
    EXPECT_FLOAT_EQ(board->layers[3].get()->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(board->layers[4].get()->getScale(), 1.f);
    // Three award entries plus one second make 4 seconds, or 240 frames. At about 220 the board
    // must still be open, and 30 frames later it must have closed, exactly once.
    s.t.stepFrames(60 * 4 - 20);  // the tap itself took a tick or two
    EXPECT_EQ(closed, 0);
    s.t.stepFrames(30);
    EXPECT_EQ(closed, 1);
    s.settle();
    EXPECT_FALSE(s.shown(*board));
}

TEST(ultimateAwardLayer, OpensByNameInBothForms) {
    stage s;
    int closed = 0;
    popupSlots slots;
    slots.closed = [&] { ++closed; };
    // Opening by name passes the arguments as JSON: "stage" becomes `idx` and "form" becomes
    // `state`. The closed callback travels in the slots, since the caller doesn't know the
    // concrete type.
    auto node = s.popups().open("ultimateAwardLayer", *s.scene, 11, {{"stage", 12}, {"form", 3}}, slots);
    auto* board = dynamic_cast<ultimateAwardLayer*>(node.get());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->idx, 12);
    EXPECT_EQ(board->state, 3);
    s.t.stepFrames(20);
    board->onGet();
    // Palace 12: the highlight stays where it is.
    EXPECT_FLOAT_EQ(board->layers[11].get()->getScale(), 1.f);
    s.t.stepFrames(60 * 8);
    EXPECT_EQ(closed, 1);
}

// ---- the endless end screen ----

struct endScreen {
    fake::FakeGameServer server;
    stage s{levelpop::optionsWith(&server)};
    std::shared_ptr<winLayer> open(long long score = 4321) {
        s.store().curLevel = ULTIMATE_LEVEL;
        s.store().userInfo.constell = 5;
        auto w = s.show(winLayer::create(s.t.app(), 0, score), 100);
        // The end screen reports the score by itself when it opens, so a test has to script the
        // reply before calling `open`. Waiting for both the request and an idle client makes sure
        // the reply has been handled.
        EXPECT_TRUE(s.tickUntil([&] { return !actions(server, sp::rankAction::sendRaceRecord).empty() && !s.t.app().httpUtil().busy(); }));
        // Gives the popup that follows from the reply, such as the rank-swap notice, a chance to
        // open before the caller looks for it.
        s.t.stepFrames(2);
        return w;
    }
};

TEST(winLayerEndless, TheRaceReplyTable) {
    struct row {
        const char* what;
        json reply;  // null: an error reply
        bool swap;
    };
    const json list = json::array({{{"rank", 1}, {"userId", "x"}, {"constell", 2}, {"raceRecord", 9000}}});
    // The notice needs a rank that fits on the list and someone who was passed. Rank 9 with a
    // passed score of 4900 opens it, rank 10 with the same data doesn't, and a passed score of 0
    // means nobody was passed.
    for (const row& r : {row{"rank 9 passed someone", {{"raceRecord", 5000}, {"rank", 9}, {"raceRank", list}, {"passUser", {{"constell", 7}, {"raceRecord", 4900}}}}, true},
                         row{"rank 10", {{"raceRecord", 5000}, {"rank", 10}, {"raceRank", list}, {"passUser", {{"constell", 7}, {"raceRecord", 4900}}}}, false},
                         row{"nobody passed", {{"raceRecord", 5000}, {"rank", 3}, {"raceRank", list}, {"passUser", {{"raceRecord", 0}}}}, false},
                         row{"empty ranking", {{"raceRecord", 5000}, {"rank", 1}, {"raceRank", json::array()}, {"passUser", {{"raceRecord", 0}}}}, false},
                         row{"failure", nullptr, false}}) {
        SCOPED_TRACE(r.what);
        endScreen e;
        e.server.script(sp::endpoint::rank, sp::rankAction::sendRaceRecord,
                        r.reply.is_null() ? cannedReply::error(14) : cannedReply::ok(r.reply));
        auto w = e.open();
        auto sent = actions(e.server, sp::rankAction::sendRaceRecord);
        ASSERT_EQ(sent.size(), 1u);
        // The report carries the score of this run, 4321. The base score shown later is the
        // reply's `raceRecord`, 5000, so the two labels may differ.
        EXPECT_EQ(sent[0].userData.value("raceRecord", 0), 4321);
        EXPECT_EQ(text(*w, "numScoreMy"), "4321");
        const auto* swap = e.s.popups().last("rankSwapLayer");
        EXPECT_EQ(swap != nullptr, r.swap);
        if (r.reply.is_null()) {
            EXPECT_TRUE(visible(*w, "rank_null_tip"));
            EXPECT_EQ(text(*w, "numScoreBase"), "0");
            continue;
        }
        EXPECT_EQ(text(*w, "numScoreBase"), "5000");
        // Here the hint stands for a failed report and not for an empty list: the "empty ranking"
        // case also expects it hidden, with 0 rows. The ready popup differs and shows its hint for
        // an empty ranking.
        EXPECT_FALSE(visible(*w, "rank_null_tip"));
        auto* rows = dynamic_cast<eng::ui::ListView*>(w->ui.node("rank_item_layer").getChildByName("rankList"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->getRowCount(), r.reply["raceRank"].size());
        if (swap) {
            EXPECT_EQ(swap->args.value("rank1", 0), 9);
            // The passed player's rank isn't in the reply; it is the own rank plus one, 9 + 1 =
            // 10. Sign 5 is the player's own from the store, and 7 comes from `passUser`.
            EXPECT_EQ(swap->args.value("rank2", 0), 10);
            EXPECT_EQ(swap->args.value("score2", 0), 4900);
            EXPECT_EQ(swap->args.value("sign1", 0), 5);
            EXPECT_EQ(swap->args.value("sign2", 0), 7);
        }
    }
}

TEST(winLayerEndless, NextReturnsToTheHubWithTheEndlessLevelKept) {
    endScreen e;
    e.server.script(sp::endpoint::rank, sp::rankAction::sendRaceRecord, cannedReply::error(14));
    auto w = e.open();
    const long long coin = (long long)e.s.store().userInfo.coin;
    ASSERT_TRUE(e.s.t.tap(w->ui.find("but_next")));
    EXPECT_EQ(e.s.store().curLevel, ULTIMATE_LEVEL);
    EXPECT_EQ((long long)e.s.store().userInfo.coin, coin);  // the end screen grants nothing
    e.s.t.stepFrames(30);
    // The next button replaces the whole scene, so the running scene must no longer be the one the
    // test began with.
    EXPECT_NE(e.s.t.runScene(), e.s.scene);
}

TEST(rankSwapLayer, ShowsBothSidesShareStaysNextCloses) {
    stage s;
    int shares = 0;
    int kind = 0;
    // The arguments are the two scores, the two ranks and the two signs, own side first. Sign 0
    // means none is set: the second side shows the fallback text and its picture is hidden.
    auto popup = s.show(rankSwapLayer::create(s.t.app(), 5000, 4900, 4, 5, 3, 0), 5);
    popup->shareRank = [&](int k) { ++shares, kind = k; };
    EXPECT_EQ(text(*popup, "text_rank1"), "4");
    EXPECT_EQ(text(*popup, "text_rank2"), "5");
    EXPECT_EQ(text(*popup, "text_score2"), "4900");
    EXPECT_EQ(text(*popup, "text_constellation_name1"), s.store().tipWord(1030));
    EXPECT_EQ(text(*popup, "text_constellation_name2"), rankSwapLayer::NO_SIGN_TEXT);
    EXPECT_FALSE(visible(*popup, "con2"));
    ASSERT_TRUE(s.t.tap(popup->ui.find("share_btn")));
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(kind, 3);
    // Sharing must leave the popup open; closing it is left to the next button.
    EXPECT_TRUE(s.shown(*popup));
    ASSERT_TRUE(s.t.tap(popup->ui.find("next_btn")));
    s.settle();
    EXPECT_FALSE(s.shown(*popup));
}

}  // namespace

namespace {

// The last argument turns exceptions off, so a missing or broken file gives a discarded JSON value
// instead of ending the test with a throw.
json shippedTable(const char* name) {
    std::ifstream in(std::string(GAME_RES_DIR) + "/config/" + name);
    return json::parse(in, nullptr, false);
}

// The stateful fake server (what devserver serves for play) runs the endless mode end to end:
// the score report, the endless data, the stage-total claim and the weekly claim.
TEST(endlessServer, ARunItsStageAwardAndItsWeeklyAwardAgainstTheStatefulServer) {
    fake::FakeGameServer server;
    server.setEndlessTables(shippedTable("totalRaceAward.json"), shippedTable("weekRaceAward.json"));
    stage s(levelpop::optionsWith(&server));
    userData& u = s.store();
    // An empty id makes the server treat the player as new. The sync must have delivered an id
    // before the score is reported, because the server keeps scores and awards per player.
    u.userInfo.userId = "";
    u.updateServerData();
    ASSERT_TRUE(s.tickUntil([&] { return !u.userInfo.userId.empty(); }));

    u.curLevel = ULTIMATE_LEVEL;
    auto end = s.show(winLayer::create(s.t.app(), 0, 2500), 100);
    ASSERT_TRUE(s.tickUntil([&] { return text(*end, "numRank") == "1"; }));
    EXPECT_EQ(text(*end, "numScoreBase"), "2500");
    EXPECT_EQ(s.popups().count("rankSwapLayer"), 0);  // nobody to pass
    end->removeFromParent();

    // What the hub's endless button fetches.
    bool fetched = false;
    // The callback captures local variables by reference, so the wait below must see it finish
    // before they go out of scope. `fetched` is set on failure too; the wait then ends, and the
    // check of `totalRecord` reports the problem.
    s.t.app().httpUtil().requestFromServer(s.t.app().serverLink().urls().RANK_URL, 10,
                                           u.makeServerRequest(sp::rankAction::queryUltimateData),
                                           [&](const httpOutcome& r) {
                                               if (r.ok) u.ultimateData = r.data;
                                               fetched = true;
                                           });
    ASSERT_TRUE(s.tickUntil([&] { return fetched; }));
    ASSERT_EQ(u.ultimateData.value("totalRecord", 0), 2500);

    const double coin = u.userInfo.coin;
    auto ready = s.show(readyLayer::create(s.t.app()), 5);
    // 2500 points are above the 2000 that stage 1 needs, so the receive button is there without
    // any further play.
    EXPECT_TRUE(visible(*ready, "receive_btn_layer"));
    ASSERT_TRUE(s.t.tap(ready->ui.find("receive_btn")));
    ASSERT_TRUE(s.tickUntil([&] { return u.ultimateData.value("totalStage", 0) == 2; }));
    EXPECT_EQ(u.userInfo.coin, coin + 2000);  // stage 1 of the shipped table: 2000 gold
    // After the claim the panel moves to stage 2 in place and shows the points missing for it. The
    // total isn't used up by a claim: 5000 - 2500 leaves 2500.
    EXPECT_EQ(text(*ready, "numScore"), "2500Minute");

    const long long fire = u.getPorpNum(10001);
    ASSERT_TRUE(s.t.tap(ready->ui.find("tanl_btn")));
    s.t.stepFrames(20);
    // The ranking popup is opened as a child of the ready popup, so it is looked up there by type.
    rankListLayer* week = nullptr;
    for (auto& c : ready->getChildren())
        if (auto* w = dynamic_cast<rankListLayer*>(c.get())) week = w;
    ASSERT_TRUE(week);
    ASSERT_TRUE(visible(*week, "getBtn"));
    ASSERT_TRUE(s.t.tap(week->ui.find("get_btn")));
    ASSERT_TRUE(s.tickUntil([&] { return !visible(*week, "getBtn"); }));
    EXPECT_EQ(u.getPorpNum(10001), fire + 5);  // rank 1's pack
    // Comparing with the server's own record shows that client and server still agree on the
    // balance after both claims.
    EXPECT_EQ(server.playerRecord(u.userInfo.userId)["diamond"], json(u.userInfo.diamond));
}

}  // namespace
