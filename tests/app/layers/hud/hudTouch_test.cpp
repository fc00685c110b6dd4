// The HUD as a player meets it, through the real touch dispatcher on a recording level host:
// the pause button and its menu (switches, back), the endless pause board's continue, and the
// revive offer declined down to the retry prompt and the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layers/loseRetryLayer.h"
#include "app/layers/loseStepLayer.h"
#include "app/layers/ultimateAwardLayer.h"
#include "app/layers/hud/hudStage.h"

namespace {

// Taps named buttons on a HUD built from both layers and checks what follows in the HUD's flags,
// the store, the stored record and the host's calls. Popups are the real ones here, found as
// children of the top layer by childOf(), so frames are stepped after a tap to let them slide in
// or go away before the next step. Every test calls open() before it touches the HUD.
constexpr int LEVEL = 7;
using calls = std::vector<std::string>;

// Looks at direct children only and returns the first of the type, or null. The pointer does not
// own the node.
template <class T>
T* childOf(eng::Node& parent) {
    for (std::size_t i = 0; i < parent.getChildrenCount(); ++i)
        if (auto* p = dynamic_cast<T*>(parent.getChildAt(i))) return p;
    return nullptr;
}

struct hudTouch : testing::Test {
    hud::stage s;
    std::shared_ptr<mainBottomLayer> bottom;
    std::shared_ptr<mainTopLayer> top;

    // Clears the host's calls last, so a test sees just those its own steps cause. Store values a
    // test depends on are set before this.
    void open(int level) {
        bottom = s.addBottom(level);
        top = s.addTop(level);
        top->canMove = true;  // the start chain is over
        s.host->calls.clear();
    }
    bool tapBar(const char* name) { return s.t.tap(top->uiBar.find(name)); }
};

TEST_F(hudTouch, ThePauseButtonOpensTheMenuWhoseSwitchesAndBackWork) {
    open(LEVEL);
    ASSERT_TRUE(tapBar("but_pause"));
    EXPECT_TRUE(top->openMenu);
    EXPECT_EQ(s.host->calls, (calls{"hostSetCanmove(false)", "hostSetPause(true)"}));
    s.t.stepFrames(20);  // the menu slides out
    ASSERT_TRUE(tapBar("btn_sound"));
    EXPECT_FALSE(s.store().userInfo.sound);
    // The "sound" node shows while sound is off, and "music" works the same way.
    EXPECT_TRUE(top->uiBar.node("sound").isVisible());
    EXPECT_EQ(s.storedRecord()["sound"], false);
    EXPECT_EQ(s.host->calls.back(), "hostSetSoundEnable(false)");
    ASSERT_TRUE(tapBar("btn_music"));
    EXPECT_TRUE(top->uiBar.node("music").isVisible());
    EXPECT_EQ(s.storedRecord()["music"], false);
    ASSERT_TRUE(tapBar("but_pause"));
    EXPECT_FALSE(top->openMenu);
    EXPECT_TRUE(top->canMove);
    EXPECT_EQ(s.host->calls.back(), "hostSetPause(false)");

    // The back button is part of the menu, so the menu is opened again first.
    ASSERT_TRUE(tapBar("but_pause"));
    s.t.stepFrames(20);
    ASSERT_TRUE(tapBar("btn_back"));
    s.t.stepFrames(2);
    EXPECT_TRUE(s.leftLevel());
    EXPECT_EQ(s.store().userInfo.levelLoseCount[LEVEL], 0);
}

TEST_F(hudTouch, TheEndlessPauseBoardsContinueResumesPlay) {
    open(ULTIMATE_LEVEL);
    top->setStage(4);
    ASSERT_TRUE(tapBar("but_pause"));
    s.t.stepFrames(20);
    // A continue takes the board off the HUD, so its absence is checked by a new search and not
    // through this pointer.
    auto* board = childOf<ultimateAwardLayer>(*top);
    ASSERT_TRUE(board);
    ASSERT_TRUE(s.t.tap(board->ui.find("btn_continue")));
    s.t.stepFrames(30);
    EXPECT_FALSE(childOf<ultimateAwardLayer>(*top));
    EXPECT_FALSE(top->openMenu);
    EXPECT_TRUE(top->canMove);
    EXPECT_EQ(s.host->calls.back(), "hostSetPause(false)");
}

TEST_F(hudTouch, TheBackgroundPausesTheEndlessRunThroughTheAppsHook) {
    open(ULTIMATE_LEVEL);
    s.t.app().onEnterBackground();
    EXPECT_TRUE(top->openMenu);
    EXPECT_EQ(s.host->calls, (calls{"hostSetCanmove(false)", "hostSetPause(true)"}));
    // Leaving for the main menu must empty back_delegate, as leaving through the lose chain does.
    s.t.app().runMainMenuScene();
    EXPECT_FALSE(s.store().back_delegate);
}

TEST_F(hudTouch, DecliningTheReviveLeadsThroughTheRetryPromptToTheHub) {
    // With the gift already opened and a first loss, no further offer stands between the retry
    // prompt and the hub.
    s.store().userInfo.giftRmbOpend = 1;
    s.store().userInfo.levelLoseCount[LEVEL] = 0;
    open(LEVEL);
    top->showGameOver();
    s.t.stepFrames(30);
    auto* offer = childOf<loseStepLayer>(*top);
    ASSERT_TRUE(offer);
    // Under the offer the bar takes no touch.
    tapBar("but_pause");
    EXPECT_FALSE(top->openMenu);
    eng::Node* close = offer->ui.find("but_sys_close");
    // The offer may show either of two close buttons, so the second is taken when the first is
    // absent or hidden.
    if (!close || !close->isVisible()) close = offer->ui.find("but_sys_close2");
    ASSERT_TRUE(s.t.tap(close));
    s.t.stepFrames(30);
    auto* prompt = childOf<loseRetryLayer>(*top);
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(s.t.tap(prompt->ui.find("but_sys_close")));
    s.t.stepFrames(30);
    EXPECT_EQ(s.store().userInfo.levelLoseCount[LEVEL], 1);
    EXPECT_TRUE(s.leftLevel());
}

}  // namespace
