// The HUD's lose chain on a recording level host, the popups stood in for so each case plays
// the player's answers: the revive's shots by platform and free retries, the retry prompt with
// its gift offer, the loss count (stored at once) and the tip-item offer, review mode, and the
// endless run's gift offer and end screen. Slots that come twice act once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/layers/hud/hudStage.h"

namespace {

// Calls showGameOver() on a top HUD and then answers its popups by hand. chainRun puts the store
// and the HUD into a case's state, recordPopups() keeps the requests instead of showing them, and
// runSlot() calls the slot that stands for the player's answer. An answer may open the next popup,
// so the newest request is fetched again before the following answer. The table then compares the
// order of popups, the calls on the host, the loss count in memory and in storage, and whether the
// level was left.
constexpr int LEVEL = 7;
// A popup missing from this list would not be recorded, so it would not appear in a case's opened
// list either.
const std::vector<std::string> LOSE_POPUPS = {"loseStepLayer", "loseRetryLayer", "readyLayer",
                                              "loseBuyLayer",  "giftCommonLayer", "winLayer"};

// A popup request as the cases spell it: its name and the argument that tells the form.
std::string describe(const popupRequest& r) {
    // The first key present wins, and dump() gives its JSON text, so a flag of 2 makes
    // "loseStepLayer 2". A request with none of the three keys is described by its name alone, as
    // readyLayer is.
    for (const char* key : {"flag", "packId", "propId"})
        if (r.args.contains(key)) return r.name + " " + r.args[key].dump();
    return r.name;
}

// A slot name other than "retry" or "close" falls through to func. ASSERT_TRUE returns from this
// helper alone, so an empty slot is reported and not called, while the calling test goes on.
void runSlot(popupRequest& r, const std::string& slot) {
    const popupSlots& s = r.slots;
    const std::function<void()>& fn = slot == "retry" ? s.retry : slot == "close" ? s.close : s.func;
    ASSERT_TRUE(fn) << r.name << " has no " << slot << " slot";
    fn();
}

// Fields down to answers are the input, those from opened on are what must come out. The rows use
// designated initializers, which C++ accepts in declaration order only, so moving a field here
// means reordering the rows. A row without hostCalls expects no call on the host at all.
struct loseCase {
    const char* name;
    bool endless = false;
    bool ios = false;
    bool review = false;
    int giftRmbOpend = 1;
    int lossesBefore = 0;
    std::optional<long long> tipPropId{};
    int freeRetryCount = 0;
    std::vector<std::string> answers{};  ///< the slot the player takes on each popup, in order
    std::vector<std::string> opened{};
    std::vector<std::string> hostCalls{};
    int lossesAfter = 0;
    bool toHub = false;
};

struct chainRun {
    // Declared before top, so it is destroyed after it.
    hud::stage s;
    std::shared_ptr<mainTopLayer> top;

    // The store is filled before addTop() creates the HUD, so the HUD meets the case's values from
    // its first frame.
    explicit chainRun(const loseCase& c) {
        userData& u = s.store();
        u.plantForm = c.ios ? std::optional<std::string>("ios") : std::nullopt;
        u.appRevew = c.review ? 1 : 0;
        u.userInfo.giftRmbOpend = c.giftRmbOpend;
        u.userInfo.levelLoseCount[LEVEL] = c.lossesBefore;
        u.tables.levelConfig[LEVEL].tipPropId = c.tipPropId;
        top = s.addTop(c.endless ? ULTIMATE_LEVEL : LEVEL);
        // Written straight onto the finished HUD, so the case's values replace whatever it set up
        // for itself.
        top->level = c.endless ? ULTIMATE_LEVEL : LEVEL;
        top->levelType = c.endless ? 4 : 0;
        top->ultimateStage = 3;
        top->freeRetryCount = c.freeRetryCount;
        s.recordPopups(LOSE_POPUPS);
        // Comes last, so calls made while the HUD was being added don't count toward a row's
        // hostCalls.
        s.host->calls.clear();
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> out;
        for (const popupRequest& r : s.requests) out.push_back(describe(r));
        return out;
    }
};

TEST(loseChain, EveryWayThroughTheChain) {
    // Answers and opened popups run in step. In the third loss with a tip item, "close" on the
    // revive offer opens the retry prompt, "close" on that opens loseBuyLayer for 20004, "func"
    // leads to the hub, and the count has gone from 2 to 3. The endless declines list one popup
    // more than they have answers, because winLayer is left unanswered.
    const std::vector<loseCase> cases = {
        {.name = "free revive", .freeRetryCount = 1, .answers = {"retry"},
         .opened = {"loseStepLayer 2"}, .hostCalls = {"hostSetCanmove(true)", "buyShootNumEnd(3)"}},
        {.name = "bought revive elsewhere", .answers = {"retry"},
         .opened = {"loseStepLayer 2"}, .hostCalls = {"hostSetCanmove(true)", "buyShootNumEnd(10)"}},
        {.name = "bought revive on iOS", .ios = true, .answers = {"retry"},
         .opened = {"loseStepLayer 2"}, .hostCalls = {"hostSetCanmove(true)", "buyShootNumEnd(5)"}},
        {.name = "endless revive has no free retry", .endless = true, .freeRetryCount = 0, .answers = {"retry"},
         .opened = {"loseStepLayer 4"},
         .hostCalls = {"hostSetCanmove(true)", "buyShootNumEnd(10)", "hostSetSkillEnable(true,false,false)"}},
        {.name = "decline, gift never opened", .giftRmbOpend = 0, .lossesBefore = 4, .tipPropId = 20004,
         .answers = {"close", "close", "close"},
         .opened = {"loseStepLayer 2", "loseRetryLayer", "giftCommonLayer 20011"}, .lossesAfter = 4, .toHub = true},
        {.name = "decline, second loss", .lossesBefore = 1, .tipPropId = 20004, .answers = {"close", "close"},
         .opened = {"loseStepLayer 2", "loseRetryLayer"}, .lossesAfter = 2, .toHub = true},
        {.name = "decline, third loss with a tip item", .lossesBefore = 2, .tipPropId = 20004,
         .answers = {"close", "close", "func"},
         .opened = {"loseStepLayer 2", "loseRetryLayer", "loseBuyLayer 20004"}, .lossesAfter = 3, .toHub = true},
        {.name = "decline, third loss without a tip item", .lossesBefore = 2, .answers = {"close", "close"},
         .opened = {"loseStepLayer 2", "loseRetryLayer"}, .lossesAfter = 3, .toHub = true},
        {.name = "decline in review mode", .review = true, .giftRmbOpend = 0, .lossesBefore = 2, .tipPropId = 20004,
         .answers = {"close", "close"}, .opened = {"loseStepLayer 2", "loseRetryLayer"}, .lossesAfter = 2, .toHub = true},
        {.name = "retry, then close the ready popup", .lossesBefore = 1, .answers = {"close", "retry", "close"},
         .opened = {"loseStepLayer 2", "loseRetryLayer", "readyLayer"}, .lossesAfter = 2, .toHub = true},
        {.name = "endless decline", .endless = true, .answers = {"close", "close"},
         .opened = {"loseStepLayer 4", "giftCommonLayer 20002", "winLayer"}},
        {.name = "endless decline in review mode", .endless = true, .review = true, .answers = {"close"},
         .opened = {"loseStepLayer 4", "winLayer"}},
    };
    for (const loseCase& c : cases) {
        SCOPED_TRACE(c.name);
        chainRun run(c);
        // Set to true first, so the check after the call shows that showGameOver() itself takes
        // control away.
        run.top->canMove = true;
        run.top->showGameOver();
        EXPECT_FALSE(run.top->canMove);
        EXPECT_TRUE(run.s.host->calls.empty()) << "the host reported the loss itself";
        for (const std::string& answer : c.answers) {
            // A failed ASSERT here ends the whole test, so the rows after it are not run.
            ASSERT_TRUE(run.s.lastRequest());
            runSlot(*run.s.lastRequest(), answer);
        }
        EXPECT_EQ(run.opened(), c.opened);
        EXPECT_EQ(run.s.host->calls, c.hostCalls);
        // In memory the count is indexed by the level number, in the stored array from zero: level
        // 7 is read at index 6.
        EXPECT_EQ(run.s.store().userInfo.levelLoseCount[LEVEL], c.lossesAfter);
        // Counted losses are in the store, not only in memory.
        EXPECT_EQ(run.s.storedRecord()["levelLoseCount"][LEVEL - 1], c.lossesAfter);
        // Rows with host calls are the revives, where play must be on again; the declines leave
        // hostCalls empty.
        if (!c.hostCalls.empty()) {
            EXPECT_TRUE(run.top->canMove);
        }
        // leftLevel() looks at the running scene, so a change of scene gets two frames to happen
        // before it is read.
        run.s.t.stepFrames(2);
        EXPECT_EQ(run.s.leftLevel(), c.toHub);
        if (c.toHub) {
            EXPECT_FALSE(run.s.store().back_delegate);
        }
    }
}

TEST(loseChain, TheEndScreenCarriesTheRunsStarsAndScore) {
    // Review mode leaves out the gift offer, so a single close leads from the revive offer to
    // winLayer.
    chainRun run({.name = "endless", .endless = true, .review = true});
    run.top->starCount = 2;
    run.top->score = 4321;
    run.top->showGameOver();
    runSlot(*run.s.lastRequest(), "close");
    const popupRequest& win = *run.s.lastRequest();
    ASSERT_EQ(win.name, "winLayer");
    EXPECT_EQ(win.args["starCount"], 2);
    EXPECT_EQ(win.args["score"], 4321);
    EXPECT_EQ(win.z, zOrder::END_OF_LEVEL_DIALOG);
    EXPECT_EQ(win.parent, run.top.get()) << "the HUD adds its popups to itself";
}

TEST(loseChain, TheFirstReviveIsFreeAndTheNextIsBought) {
    chainRun run({.name = "twice", .freeRetryCount = 1});
    // The retry between the two losses lets the same HUD make the offer again. The first revive
    // uses up the one free retry and gives 3 shots; with none left, the second gives 10.
    for (int loss = 0; loss < 2; ++loss) {
        run.top->showGameOver();
        ASSERT_EQ(run.s.lastRequest()->name, "loseStepLayer");
        runSlot(*run.s.lastRequest(), "retry");
    }
    EXPECT_EQ(run.s.host->callsOf("buyShootNumEnd"), (std::vector<std::string>{"buyShootNumEnd(3)", "buyShootNumEnd(10)"}));
    EXPECT_EQ(run.top->freeRetryCount, 0);
}

TEST(loseChain, ASlotThatComesTwiceActsOnce) {
    {
        chainRun run({.name = "revive twice"});
        run.top->showGameOver();
        // A copy, so its slots can be run again even after a newer request has become the last
        // one.
        popupRequest offer = *run.s.lastRequest();
        runSlot(offer, "retry");
        runSlot(offer, "retry");
        runSlot(offer, "close");  // a late close after the revive: play goes on, no prompt
        EXPECT_EQ(run.s.host->callsOf("buyShootNumEnd").size(), 1u);
        EXPECT_EQ(run.opened(), (std::vector<std::string>{"loseStepLayer 2"}));
    }
    {
        chainRun run({.name = "gift closes twice", .endless = true});
        run.top->showGameOver();
        runSlot(*run.s.lastRequest(), "close");
        popupRequest gift = *run.s.lastRequest();
        runSlot(gift, "close");
        runSlot(gift, "close");
        run.top->showUltimateWinLayer();  // the bridge too, once the run has ended
        // Two closes and the direct call all try to end the run, and they must come to one
        // winLayer.
        EXPECT_EQ(run.s.t.app().popups().count("winLayer"), 1);
    }
    {
        chainRun run({.name = "prompt cancels twice", .lossesBefore = 0});
        run.top->showGameOver();
        runSlot(*run.s.lastRequest(), "close");
        popupRequest prompt = *run.s.lastRequest();
        runSlot(prompt, "close");
        // Both late calls follow a cancel that has already been acted on: the close must not raise
        // the count to 2, and the retry must not open readyLayer.
        runSlot(prompt, "close");
        runSlot(prompt, "retry");
        EXPECT_EQ(run.s.store().userInfo.levelLoseCount[LEVEL], 1);
        EXPECT_EQ(run.s.t.app().popups().count("readyLayer"), 0);
    }
    {
        chainRun run({.name = "reported twice"});
        run.top->showGameOver();
        // No answer came since the first report, so the offer is still pending and must not be
        // made again.
        run.top->showGameOver();
        EXPECT_EQ(run.s.t.app().popups().count("loseStepLayer"), 1);
    }
}

TEST(loseChain, GameOverCountsForTheLossOfferAndTheAnalytics) {
    chainRun run({.name = "record"});
    const int before = run.s.store().showLoseRecord.loseCount;
    run.top->showGameOver();
    // Asks for a change alone, not for its size or direction.
    EXPECT_NE(run.s.store().showLoseRecord.loseCount, before);
    const bridgeCall* fail = run.s.t.app().host().lastCall("recordFailLevel");
    ASSERT_TRUE(fail);
    EXPECT_EQ(fail->args[0], std::to_string(LEVEL));
}

TEST(loseChain, AnEndlessReviveRestartsABurningMagmaBallForAMinute) {
    chainRun run({.name = "magma", .endless = true});
    // With the skill already on, the revive moves cd5 from 12 to 60 and sends the host nothing
    // about skills. The table's endless revive starts with it off and does expect
    // hostSetSkillEnable.
    run.s.store().skillEnable[0] = true;
    run.top->cd5 = 12;
    run.top->showGameOver();
    runSlot(*run.s.lastRequest(), "retry");
    EXPECT_DOUBLE_EQ(run.top->cd5, 60);
    EXPECT_TRUE(run.s.store().skillEnable[0]);
    EXPECT_EQ(run.s.host->callsOf("hostSetSkillEnable").size(), 0u) << "already on: only its time is reset";
}

}  // namespace
