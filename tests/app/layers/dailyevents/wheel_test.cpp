// The lucky wheel and the month card against the fake game server, through the real touch
// dispatcher: good spins and claims, forged and refused replies, and a server copy waiting first.
#include "app/layers/monthCardLayer.h"
#include "app/layers/turnTableLayer.h"
#include "eventsFixture.h"

#include <cmath>

using namespace dailyev;

namespace {

// Drives the wheel and the month card from tap to result and compares the store, the received
// requests and the popup's buttons. Both lock their button at the tap, talk to the server and
// unlock or replace it when the outcome is known. The wheel grants a prize only when the reply
// agrees with its own table, and then turns; the month card lets diamonds fly only when a sync has
// brought them. The scripted replies are queued before the tap that asks for them. This constant
// is the path under which spins are looked up.
constexpr const char* DIAMOND_URL = "UseDiamond";
// Month card claims travel on the ranking endpoint, so they are looked up under its path and not
// under the diamond one.
constexpr const char* RANK_PATH = "QueryGameRank";

// Builds a spin reply: the prize with its segment number, and next to it the balance after the
// charge. The balance is 0 unless given, which matters to the tests where the reply must be
// rejected.
json lucky(long long propId, long long propNum, long long showId, json diamond = 0) {
    return {{"lucky", {{"propId", propId}, {"propNum", propNum}, {"showId", showId}}}, {"diamond", diamond}};
}

struct wheelTest : fixture {
    std::shared_ptr<turnTableLayer> wheel;
    void openWheel() {
        wheel = open<turnTableLayer>("turnTableLayer", 10);
        ASSERT_TRUE(wheel);
    }
    bool tapDraw() { return s->t.tap(button("btn_draw")); }
    // An overlay that is still waiting does not count: the notice is there once it shows an
    // outcome.
    bool waitNotice() {
        return s->tickUntil([&] { return overlay(*wheel) && overlay(*wheel)->showsOutcome(); });
    }
    // The disc's angle within one turn, 0..360.
    double discAngle() {
        // fmod keeps the sign of the angle and drops whole turns: 2563 gives 43, while -36 stays
        // -36 and needs the added 360 to become 324.
        double a = std::fmod(wheel->ui.node("turntable").getRotation(), 360.0);
        return a < 0 ? a + 360 : a;
    }
};

TEST_F(wheelTest, TheSegmentsShowTheTableAndTheJackpotAsTenThousands) {
    openWheel();
    const auto& table = s->store().tables.wheelInfo;
    ASSERT_EQ(table.size(), 10u);
    for (const auto& [id, row] : table) {
        EXPECT_EQ(text("item_" + std::to_string(id) + "_number"), turnTableLayer::amountText(row.propNum)) << id;
        EXPECT_TRUE(s->t.find("prize_" + std::to_string(id))) << id;
    }
    // The development server spins the same wheel.
    for (const json& seg : fake::FakeGameServer::wheelSegments()) {
        // at() throws for a segment the table lacks, so a server with an unknown segment cannot
        // slip through.
        const wheelSegmentInfo& row = table.at(seg["showId"].get<int>());
        EXPECT_EQ(row.propId, seg["propId"].get<long long>());
        EXPECT_EQ(row.propNum, seg["propNum"].get<long long>());
    }
    EXPECT_EQ(turnTableLayer::amountText(100000), "10万");
    EXPECT_EQ(turnTableLayer::amountText(500), "500");
    EXPECT_FALSE(s->t.find("draw_number")->isVisible());
    // Segment 1 stops after eight whole turns, 8 × 360 = 2880. Each further segment stops 36
    // degrees earlier and the second argument is added: segment 10 with 7 gives 2880 - 324 + 7 =
    // 2563.
    EXPECT_EQ(turnTableLayer::stopAngle(1, 0), 2880);
    EXPECT_EQ(turnTableLayer::stopAngle(10, 7), 2563);
}

TEST_F(wheelTest, AGoodSpinChargesOnTheServerGrantsThePrizeAndStopsOnItsSegment) {
    registerPlayer();
    setDiamonds(20);  // exactly the price
    openWheel();
    const long long item = 10001;
    const long long before = s->store().getPorpNum(item);
    // The item, the amount and segment 2 have to agree with the wheel's table, or the reply would
    // be refused as in the forged cases.
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::spinLuckyWheel, cannedReply::ok(lucky(item, 1, 2, 0)));
    ASSERT_TRUE(tapDraw());
    EXPECT_FALSE(wheel->drawEnabled());
    EXPECT_EQ(closes, 1);  // the hub's refresh at the start
    ASSERT_TRUE(tapDraw());  // disabled: one spin at a time
    // The prize is known as soon as the reply is accepted, long before the disc stops, so the
    // checks that follow see the store during the turn.
    ASSERT_TRUE(s->tickUntil([&] { return wheel->lastPrize().has_value(); }));
    EXPECT_EQ(sent(sp::useDiamondAction::spinLuckyWheel, DIAMOND_URL).size(), 1u);
    // The new balance is the one in the reply, 0 after paying 20 out of 20.
    EXPECT_EQ(s->store().userInfo.diamond, 0);
    EXPECT_EQ(s->store().getPorpNum(item), before + 1);  // granted before the turn
    EXPECT_FALSE(wheel->drawEnabled());
    s->t.stepFrames(150);
    EXPECT_FALSE(wheel->drawEnabled());  // still turning
    s->t.stepFrames(160);
    EXPECT_TRUE(wheel->drawEnabled());
    // The second refresh comes with the end of the turn, and closing the wheel adds the third.
    EXPECT_EQ(closes, 2);
    EXPECT_GT(flights(*wheel), 0);
    // Segment 2 stops under the pointer, at most 15 degrees off its centre.
    const double off = std::remainder(discAngle() - (360 - 36), 360.0);
    // Segment 2 is centred at 360 - 36 = 324. remainder gives the shortest way round, so an angle
    // of 331 is 7 off and the wrap at 360 does no harm. The small addition absorbs rounding.
    EXPECT_LE(std::abs(off), 15.0 + 1e-3);
    ASSERT_TRUE(s->t.tap(wheel->ui.find("but_sys_close")));
    s->settle();
    EXPECT_EQ(closes, 3);
}

TEST_F(wheelTest, TheStatefulServersSpinIsOneOfOurSegments) {
    registerPlayer();
    setDiamonds(100);
    openWheel();
    ASSERT_TRUE(tapDraw());
    ASSERT_TRUE(s->tickUntil([&] { return wheel->lastPrize().has_value(); }));
    EXPECT_FALSE(overlay(*wheel) && overlay(*wheel)->showsOutcome());
}

TEST_F(wheelTest, AForgedOrRefusedReplyGrantsNothingAndTheButtonComesBack) {
    struct forged {
        const char* what;
        cannedReply reply;
    };
    // Segment 3 of the table is 10 diamonds.
    const std::vector<forged> cases = {
        {"segment 0", cannedReply::ok(lucky(3, 10, 0))},
        {"segment 11", cannedReply::ok(lucky(3, 10, 11))},
        {"a prize bigger than its segment", cannedReply::ok(lucky(3, 5000, 3))},
        {"another item on the segment", cannedReply::ok(lucky(10006, 10, 3))},
        {"no balance", cannedReply::ok({{"lucky", {{"propId", 3}, {"propNum", 10}, {"showId", 3}}}})},
        {"no prize at all", cannedReply::ok({{"diamond", 0}})},
        {"a refusal", cannedReply::error(2)},
        {"a transport failure", cannedReply::http(500)},
    };
    for (const forged& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearScripts();
        boot();
        s->store().userInfo.userId = "u-wheel";
        s->store().userInfo.diamond = 40;
        // A copy taken before the spin, so that the comparison after it covers every counter in
        // the record.
        const auto counters = s->store().eventRecord;
        openWheel();
        server.script(sp::endpoint::useDiamond, sp::useDiamondAction::spinLuckyWheel, c.reply);
        ASSERT_TRUE(tapDraw());
        ASSERT_TRUE(waitNotice());
        EXPECT_FALSE(overlay(*wheel)->loadText().getString().empty());
        EXPECT_TRUE(wheel->drawEnabled());
        EXPECT_FALSE(wheel->lastPrize());
        // Most of these replies carry a balance of 0. An unchanged 40 shows that a rejected reply
        // is dropped whole, its balance included.
        EXPECT_EQ(s->store().userInfo.diamond, 40);
        EXPECT_EQ(s->store().eventRecord, counters);
        // The disc must not have started: a turn begins only after the reply has been accepted.
        EXPECT_FALSE(wheel->ui.node("turntable").getNumberOfRunningActions());
        wheel->closePopup();
        s->settle();
        wheel.reset();
    }
}

TEST_F(wheelTest, TooFewDiamondsSendNothing) {
    s->store().userInfo.userId = "u-wheel";
    // One diamond below the price of 20. The spin stops before the refresh as well, so closes
    // stays at 0.
    s->store().userInfo.diamond = 19;
    openWheel();
    const auto before = server.receivedCount();
    ASSERT_TRUE(tapDraw());
    s->t.stepFrames(30);
    EXPECT_EQ(server.receivedCount(), before);
    EXPECT_TRUE(wheel->drawEnabled());
    EXPECT_EQ(closes, 0);
}

TEST_F(wheelTest, AServerCopyWaitingIsAppliedThroughTheRevertDialogBeforeTheSpin) {
    s->store().userInfo.diamond = 50;
    server.scriptSync(cannedReply::sync("revert", {{"userId", "u-revert"}, {"diamond", 60}, {"coin", 5}}));
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::spinLuckyWheel, cannedReply::ok(lucky(3, 10, 3, 40)));
    openWheel();
    ASSERT_TRUE(tapDraw());
    ASSERT_TRUE(s->tickUntil([&] { return dialog(*wheel) != nullptr; }));
    EXPECT_TRUE(sent(sp::useDiamondAction::spinLuckyWheel, DIAMOND_URL).empty());
    // The button stays locked while the dialog is open, or a second spin could start on the old
    // balance.
    EXPECT_FALSE(wheel->drawEnabled());
    // Closing the dialog applies the copy too: the store takes the copy's user id and the spin
    // then goes on.
    ASSERT_TRUE(tapDialog(*dialog(*wheel), "but_close"));
    ASSERT_TRUE(s->tickUntil([&] { return wheel->lastPrize().has_value(); }));
    EXPECT_EQ(s->store().userInfo.userId, "u-revert");
    const auto spins = sent(sp::useDiamondAction::spinLuckyWheel, DIAMOND_URL);
    ASSERT_EQ(spins.size(), 1u);
    // The spin is sent for the player from the copy, which proves that the copy was applied before
    // the request was built.
    EXPECT_EQ(spins[0].userData["userId"], "u-revert");
    EXPECT_EQ(s->store().userInfo.diamond, 50);  // the reply's 40, then the prize's 10
}

// No user id is set, so the spin begins with a sync, and its failure ends the exchange before a
// spin request exists.
TEST_F(wheelTest, AFailedFirstSyncIsToldAndTheButtonComesBack) {
    s->store().userInfo.diamond = 50;
    server.scriptSync(cannedReply::http(500));
    openWheel();
    ASSERT_TRUE(tapDraw());
    ASSERT_TRUE(waitNotice());
    EXPECT_EQ(overlay(*wheel)->loadText().getString(), s->store().tipWord(1143));
    EXPECT_TRUE(wheel->drawEnabled());
    EXPECT_TRUE(sent(sp::useDiamondAction::spinLuckyWheel, DIAMOND_URL).empty());
    // The flag for a running request must be cleared on this early way out too, or later requests
    // would find the store still busy.
    EXPECT_FALSE(s->store().requestURLING);
}

// ---- the month card ----

struct monthCardTest : fixture {
    std::shared_ptr<monthCardLayer> card;
    // The store is filled first because the popup takes its text and its buttons from these two
    // values.
    void openCard(int days, int state) {
        s->store().monthCard = days;
        s->store().monthCardState = state;
        card = open<monthCardLayer>("monthCardLayer", 6);
        ASSERT_TRUE(card);
    }
    bool visible(const char* name) { return s->t.find(name) && s->t.find(name)->isVisible(); }
};

TEST_F(monthCardTest, TheThreeStates) {
    struct stateCase {
        int days, state;
        const char* text;
        bool get, out;
    };
    // Days left decide first and the state second: with 30 or 1 days, state 0 offers the claim and
    // state 1 shows it as taken. With 0 or fewer days neither button shows, whatever the state, as
    // the row with -3 and 1 proves.
    for (const stateCase& c : {stateCase{30, 0, "您已开通月卡，在接下来的30天每天可领取120钻，请注意领取哟~", true, false},
                               stateCase{1, 1, "您已开通月卡，在接下来的1天每天可领取120钻，请注意领取哟~", false, true},
                               stateCase{0, 0, monthCardLayer::NO_CARD_TEXT, false, false},
                               stateCase{-3, 1, monthCardLayer::NO_CARD_TEXT, false, false}}) {
        SCOPED_TRACE(c.days);
        openCard(c.days, c.state);
        EXPECT_EQ(text("content_text"), c.text);
        EXPECT_EQ(visible("getbut"), c.get);
        EXPECT_EQ(visible("outbut"), c.out);
        // The button for a claim already taken can still be tapped, but the tap must send nothing.
        if (c.out) {
            const auto before = server.receivedCount();
            ASSERT_TRUE(s->t.tap(button("outbut")));
            s->t.stepFrames(10);
            EXPECT_EQ(server.receivedCount(), before);
        }
        ASSERT_TRUE(s->t.tap(card->ui.find("but_close")));
        s->settle();
        EXPECT_FALSE(s->shown(*card));
    }
}

TEST_F(monthCardTest, AClaimIsSentOnceAndTheDiamondsFlyWhenTheSyncBringsThem) {
    registerPlayer();
    setDiamonds(7);
    // The server needs the card as well: this test uses its own bookkeeping, and the store's 30
    // days alone would not make a claim succeed.
    server.grantMonthCard(s->store().userInfo.userId, 30);
    openCard(30, 0);
    ASSERT_TRUE(s->t.tap(button("getbut")));
    EXPECT_FALSE(enabled("getbut"));
    // The second tap falls on a locked button, so a hurried player still sends one claim.
    ASSERT_TRUE(s->t.tap(button("getbut")));
    ASSERT_TRUE(s->tickUntil([&] { return card->bursts() > 0; }));
    EXPECT_EQ(sent(sp::rankAction::claimMonthCardDiamonds, RANK_PATH).size(), 1u);
    // 7 held before plus the day's 120.
    EXPECT_EQ(s->store().userInfo.diamond, 127);
    EXPECT_EQ(s->store().monthCardState, 1);
    // Claiming changes the state, not the number of days left.
    EXPECT_EQ(s->store().monthCard, 30);
    EXPECT_TRUE(visible("outbut"));
    EXPECT_FALSE(visible("getbut"));
    EXPECT_GT(flights(*card), 0);
}

TEST_F(monthCardTest, ARefusedClaimChangesNothingAndTheButtonComesBack) {
    s->store().userInfo.userId = "u-card";
    s->store().userInfo.diamond = 7;
    server.script(sp::endpoint::rank, sp::rankAction::claimMonthCardDiamonds, cannedReply::error(20));
    openCard(12, 0);
    ASSERT_TRUE(s->t.tap(button("getbut")));
    // Both conditions are needed: the request must be over and the button unlocked again,
    // otherwise the checks could run in the middle of the exchange.
    ASSERT_TRUE(s->tickUntil([&] { return !s->t.app().httpUtil().busy() && enabled("getbut"); }));
    s->t.stepFrames(5);
    EXPECT_TRUE(visible("getbut"));
    EXPECT_EQ(card->bursts(), 0);
    EXPECT_EQ(s->store().userInfo.diamond, 7);
    // One request, and it is not a sync: a refused claim has brought nothing that a sync could
    // fetch.
    EXPECT_TRUE(server.received().size() == 1 && !server.received()[0].isSync());
}

TEST_F(monthCardTest, AfterASyncTheBurstShowsOnlyDiamondsThatArrived) {
    struct syncCase {
        const char* what;
        cannedReply sync;
        bool revertDialog;
        int bursts;
        double diamondAfter;
    };
    // The claim is accepted in all three rows; what differs is the sync that follows. A copy with
    // 127 is 120 above the 7 held and gives one burst. A copy that still says 7, or a failed sync,
    // gives none.
    const std::vector<syncCase> cases = {
        {"a server copy with the claim, through the revert dialog", cannedReply::sync("revert", {{"userId", "u-card"}, {"diamond", 127}}), true, 1, 127},
        {"a server copy without it", cannedReply::sync("revert", {{"userId", "u-card"}, {"diamond", 7}}), true, 0, 7},
        {"a failed sync", cannedReply::http(500), false, 0, 7},
    };
    for (const syncCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearScripts();
        boot();
        s->store().userInfo.userId = "u-card";
        s->store().userInfo.diamond = 7;
        // State 1 with no days left: today's claim was the card's last, so the popup must fall
        // back to the text for no card.
        server.script(sp::endpoint::rank, sp::rankAction::claimMonthCardDiamonds,
                      cannedReply::ok({{"mondCardStaus", 1}, {"cardLeftNum", 0}}));
        server.scriptSync(c.sync);
        openCard(1, 0);
        ASSERT_TRUE(s->t.tap(button("getbut")));
        if (c.revertDialog) {
            ASSERT_TRUE(s->tickUntil([&] { return dialog(*card) != nullptr; }));
            EXPECT_EQ(card->bursts(), 0);  // nothing flies before the copy is applied
            ASSERT_TRUE(tapDialog(*dialog(*card), "but_buy"));
            s->t.stepFrames(3);
        } else {
            // A failed sync has no dialog; it is told on the overlay, and that is the point to
            // wait for.
            ASSERT_TRUE(s->tickUntil([&] { return overlay(*card) && overlay(*card)->showsOutcome(); }));
        }
        EXPECT_EQ(card->bursts(), c.bursts);
        EXPECT_EQ(s->store().userInfo.diamond, c.diamondAfter);
        // The reply's card has run out: no button any more.
        EXPECT_EQ(text("content_text"), monthCardLayer::NO_CARD_TEXT);
        EXPECT_FALSE(visible("getbut"));
        EXPECT_FALSE(visible("outbut"));
        card->closePopup();
        s->settle();
        card.reset();
    }
}

}  // namespace
