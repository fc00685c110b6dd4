// The HUD's pause menu on a recording level host: the host trace of a pause and a resume, the
// endless pause board and the background pause, the switches (stored at once), back and retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layers/hud/hudStage.h"

namespace {

// An ordinary map level, as opposed to ULTIMATE_LEVEL. It also indexes levelLoseCount, so the back
// and retry tests can watch its loss count.
constexpr int LEVEL = 7;

using calls = std::vector<std::string>;

// The fixture shared by the menu tests. top stays null until open() has run, so each test calls
// open() before it touches the HUD.
struct pauseMenu : testing::Test {
    hud::stage s;
    std::shared_ptr<mainTopLayer> top;

    // Level and type are written after addTop(), so the test's values hold whatever construction
    // set. The stage number 5 comes back later as the board's "stage" argument and inside the
    // "u_5" of the fail record. Clearing the calls last lets each test compare the host's trace
    // from an empty list.
    void open(int level, int levelType) {
        top = s.addTop(level);
        top->level = level;
        top->levelType = levelType;
        top->ultimateStage = 5;
        top->canMove = true;
        s.recordPopups({"ultimateAwardLayer", "readyLayer"});
        s.host->calls.clear();
    }
};

// One method serves both directions: onPause() opens the menu when it is closed and closes it when
// it is open. The trace is not cleared between the two presses, so the second comparison holds all
// four calls and also fixes their order.
TEST_F(pauseMenu, PauseThenResumeTellsTheHostBothWays) {
    open(LEVEL, 0);
    top->onPause();
    EXPECT_TRUE(top->openMenu);
    EXPECT_FALSE(top->canMove);
    EXPECT_EQ(s.host->calls, (calls{"hostSetCanmove(false)", "hostSetPause(true)"}));
    EXPECT_EQ(s.t.audio().count("playEffect"), 1);  // the open cue
    top->onPause();
    EXPECT_FALSE(top->openMenu);
    EXPECT_TRUE(top->canMove);
    EXPECT_EQ(s.host->calls,
              (calls{"hostSetCanmove(false)", "hostSetPause(true)", "hostSetCanmove(true)", "hostSetPause(false)"}));
    EXPECT_EQ(s.t.app().popups().count("ultimateAwardLayer"), 0) << "a map level has no pause board";
}

// Resuming sets canMove to true and does not restore the value from before the pause, which was
// false here. It also shows that the pause button works while canMove is false, unlike
// enterBack().
TEST_F(pauseMenu, ResumingLetsThePlayerActWhateverTheStartChainHadReached) {
    open(LEVEL, 0);
    top->canMove = false;  // the level-start chain still runs
    top->onPause();
    top->onPause();
    EXPECT_TRUE(top->canMove);
    EXPECT_EQ(s.host->calls.back(), "hostSetPause(false)");
    EXPECT_TRUE(s.host->called("hostSetCanmove(true)"));
}

// The board's closed slot stands for its continue button, so calling it by hand must do what a
// second press of pause does. The slot has to tolerate a repeat: it resumes only and must not
// toggle the menu open again.
TEST_F(pauseMenu, EndlessPauseShowsThePalaceBoardWhoseContinueResumes) {
    open(ULTIMATE_LEVEL, 4);
    top->onPause();
    popupRequest* board = s.lastRequest();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->name, "ultimateAwardLayer");
    EXPECT_EQ(board->args["stage"], 5);
    EXPECT_EQ(board->args["form"], 1);
    EXPECT_EQ(board->z, zOrder::HUD_AWARD_BOARD);
    EXPECT_EQ(board->parent, top.get());
    ASSERT_TRUE(board->slots.closed);
    board->slots.closed();
    EXPECT_FALSE(top->openMenu);
    EXPECT_TRUE(top->canMove);
    EXPECT_EQ(s.host->calls.back(), "hostSetPause(false)");
    // A second report of the same board does not pause again.
    board->slots.closed();
    EXPECT_FALSE(top->openMenu);
}

TEST_F(pauseMenu, ThePauseButtonTakesTheBoardAwayWithTheMenu) {
    open(ULTIMATE_LEVEL, 4);
    auto boardNode = eng::Node::create();
    // This answer supplies a real node for the HUD to attach, so it pushes the request itself to
    // keep s.lastRequest() usable at the end.
    s.t.app().popups().answer("ultimateAwardLayer", [&](popupRequest& r) {
        s.requests.push_back(r);
        return boardNode;
    });
    top->onPause();
    ASSERT_EQ(boardNode->getParent(), top.get());
    top->onPause();
    EXPECT_FALSE(boardNode->getParent());
    // Its continue, had it come late, finds the menu closed and leaves play running.
    s.lastRequest()->slots.closed();
    EXPECT_FALSE(top->openMenu);
    EXPECT_TRUE(top->canMove);
}

// enterBack() looks at canMove first. After the pause canMove is false, so a further call does
// nothing, whereas a second onPause() at that point would have resumed play.
TEST_F(pauseMenu, BackgroundPausesOnlyWhilePlayRuns) {
    open(ULTIMATE_LEVEL, 4);
    top->canMove = false;
    top->enterBack();
    EXPECT_FALSE(top->openMenu);
    EXPECT_TRUE(s.host->calls.empty());
    top->canMove = true;
    top->enterBack();
    EXPECT_TRUE(top->openMenu);
    EXPECT_EQ(s.host->calls, (calls{"hostSetCanmove(false)", "hostSetPause(true)"}));
    top->enterBack();  // already paused: nothing more
    EXPECT_TRUE(top->openMenu);
}

// Both the live user record and the stored one are read after a press, since a switch changed only
// in memory would be lost on the next start.
TEST_F(pauseMenu, SwitchesAreStoredAtOnceAndTheHostHearsTheSound) {
    open(LEVEL, 0);
    ASSERT_TRUE(s.store().userInfo.sound);
    top->onSound();
    EXPECT_FALSE(s.store().userInfo.sound);
    EXPECT_EQ(s.storedRecord()["sound"], false);
    EXPECT_EQ(s.host->calls, (calls{"hostSetSoundEnable(false)"}));
    top->onSound();
    EXPECT_EQ(s.storedRecord()["sound"], true);
    EXPECT_EQ(s.host->calls.back(), "hostSetSoundEnable(true)");

    ASSERT_TRUE(s.store().userInfo.music);
    top->onMusic();
    EXPECT_EQ(s.storedRecord()["music"], false);
    EXPECT_FALSE(s.t.audio().isMusicPlaying());
}

TEST(pauseMusic, MusicSwitchedOnPlaysTheBossMusicOnBossLevelsAndInTheEndlessMode) {
    struct musicCase {
        int level;
        int levelType;
        const char* music;
    };
    // The same level number with types 0, 2 and 3 shows that the type picks the track. The first
    // onMusic() turns the music off, because it starts switched on, and the second turns it on and
    // chooses the file.
    for (const musicCase& c : {musicCase{LEVEL, 0, "game_dx.mp3"}, musicCase{LEVEL, 2, "game_dx.mp3"},
                               musicCase{LEVEL, 3, "game_boss.mp3"}, musicCase{ULTIMATE_LEVEL, 4, "game_boss.mp3"}}) {
        SCOPED_TRACE(c.levelType);
        hud::stage s;
        auto top = s.addTop(c.level);
        top->levelType = c.levelType;
        top->onMusic();
        EXPECT_FALSE(s.t.audio().isMusicPlaying());
        top->onMusic();
        EXPECT_TRUE(s.store().userInfo.music);
        EXPECT_EQ(s.storedRecord()["music"], true);
        EXPECT_EQ(s.t.audio().music(), c.music);
    }
}

TEST_F(pauseMenu, BackLeavesForTheHubWithoutCountingALoss) {
    open(ULTIMATE_LEVEL, 4);
    // A delegate is put in place first, so that finding it empty after onBack() proves it was
    // cleared.
    s.store().back_delegate = [] {};
    s.store().userInfo.levelLoseCount[LEVEL] = 1;
    const int offerCount = s.store().showLoseRecord.loseCount;
    top->onBack();
    EXPECT_FALSE(s.store().back_delegate);
    EXPECT_EQ(s.store().userInfo.levelLoseCount[LEVEL], 1);
    // Two counters are kept apart: the per-level loss count stays at 1, while the offer's own
    // count has to change. Only the change is checked, not its size.
    EXPECT_NE(s.store().showLoseRecord.loseCount, offerCount) << "counted for the loss-triggered offer";
    EXPECT_EQ(s.t.app().host().lastCall("recordFailLevel")->args[0], "u_5");
    s.t.stepFrames(2);
    EXPECT_TRUE(s.leftLevel());
}

// Opening the popup changes no counter. Calling startGame by hand is what moves the offer's count,
// and even then the level's own loss count stays at 0.
TEST_F(pauseMenu, RetryOpensTheReadyPopupThatCountsTheAbandonedLevelOnlyWhenItStarts) {
    open(LEVEL, 0);
    const int offerCount = s.store().showLoseRecord.loseCount;
    top->onRetry();
    popupRequest* ready = s.lastRequest();
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->name, "readyLayer");
    EXPECT_EQ(ready->z, zOrder::END_OF_LEVEL_DIALOG);
    EXPECT_FALSE(ready->slots.close) << "closing it leaves the level as it was";
    EXPECT_EQ(s.store().showLoseRecord.loseCount, offerCount);
    ASSERT_TRUE(ready->slots.startGame);
    ready->slots.startGame();
    EXPECT_NE(s.store().showLoseRecord.loseCount, offerCount);
    EXPECT_EQ(s.store().userInfo.levelLoseCount[LEVEL], 0);
    s.t.stepFrames(2);
    EXPECT_FALSE(s.leftLevel()) << "the ready popup itself starts the new level";
}

}  // namespace
