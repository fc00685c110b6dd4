// The end of a level on the real level scene, driven through the touch dispatcher: out of
// shots down to the hub with the loss counted and stored, the tip-item offer from the third
// loss, Replay that counts nothing, the win chain down to the result screen, and the pause
// menu's rules.
#include <gtest/gtest.h>


#include <nlohmann/json.hpp>

#include "app/layers/levelRewardLayer.h"
#include "app/layers/loseBuyLayer.h"
#include "app/layers/loseRetryLayer.h"
#include "app/layers/talkLayer.h"
#include "app/popupFactory.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/levelScene.h"

namespace {

using board::LevelType;
using leveltest::levelOf;
using leveltest::waitForPlay;
using leveltest::withFixture;

constexpr int LEVEL = 1;

// Looks at direct children only and returns the first of the type. A null scene gives null, so it
// can be polled while no level is running. The pointer does not own the popup and must not be used
// after the popup has left the scene.
template <class T>
T* popupOn(eng::Node* scene) {
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->getChildrenCount(); ++i)
        if (auto* p = dynamic_cast<T*>(scene->getChildAt(i))) return p;
    return nullptr;
}

// The player record as it stands in the key-value store, not in memory.
nlohmann::json storedRecord(test::GameTestApp& t) { return nlohmann::json::parse(t.keyValues().get("userInfo")); }

// The ready popup and the result screen are replaced by recorders that return no node. The flow
// under test stops there, and the tests read the callbacks and arguments it would have passed on.
struct levelFlow : testing::Test {
    test::GameTestApp t{withFixture(LevelType::TopLine)};
    int readyOpened = 0, winOpened = 0;
    popupSlots readySlots;
    nlohmann::json winArgs;

    void SetUp() override {
        ASSERT_TRUE(t.booted());
        t.app().popups().answer("readyLayer", [this](popupRequest& r) {
            ++readyOpened;
            readySlots = r.slots;
            return nullptr;
        });
        t.app().popups().answer("winLayer", [this](popupRequest& r) {
            ++winOpened;
            winArgs = r.args;
            return nullptr;
        });
    }
    // Asked for again on each use, because the level scene is replaced whenever a level is opened
    // or left.
    MainScene* scene() { return t.levelScene(); }
    bool play() { return t.openLevel(LEVEL, 5) && waitForPlay(t); }
    // Shots used up with the goal open: the frame loop finds the loss.
    loseRetryLayer* loseLevel() {
        // Only the shot count is changed; the loss itself is found by the scene. The popup gets 20
        // more frames before it is used, and a loss that does not come within 600 frames returns
        // null for the caller to assert on.
        scene()->model().shootNum = 0;
        loseRetryLayer* popup = nullptr;
        t.stepUntil([&] { return (popup = popupOn<loseRetryLayer>(scene())) != nullptr; }, 600);
        t.stepFrames(20);
        return popup;
    }
    // The hub is a view shown in a scene of its own.
    bool inHub() { return popupOn<MainMenuScene>(t.runningScene()) != nullptr; }
};

// One player record runs through all four rounds, so the losses add up. Losses 1 and 2 lead
// straight to the hub, while 3 and 4 stop at the offer first, which shows that it comes from the
// third loss on and not only at the third.
TEST_F(levelFlow, GivingUpCountsEachLossAtOnceAndTheThirdOnOffersTheTipItem) {
    t.store().tables.levelConfig[LEVEL].tipPropId = 20004;
    for (int loss = 1; loss <= 4; ++loss) {
        SCOPED_TRACE(loss);
        ASSERT_TRUE(play());
        loseRetryLayer* popup = loseLevel();
        ASSERT_TRUE(popup);
        EXPECT_FALSE(scene()->rules().canMove);
        ASSERT_TRUE(t.tap(popup->ui.find("but_sys_close")));
        t.stepFrames(30);
        EXPECT_EQ(t.store().userInfo.levelLoseCount[LEVEL], loss);
        // The count is indexed by level number in memory, but the stored array starts at 0, so
        // level 1 is found at index 0 there.
        EXPECT_EQ(storedRecord(t)["levelLoseCount"][LEVEL - 1], loss);
        if (loss < 3) {
            EXPECT_TRUE(inHub());
            continue;
        }
        auto* offer = popupOn<loseBuyLayer>(scene());
        ASSERT_TRUE(offer);
        ASSERT_TRUE(offer->offered);
        EXPECT_EQ(offer->offered->propId, 20004);
        ASSERT_TRUE(t.tap(offer->ui.find("but_close")));
        t.stepFrames(30);
        EXPECT_TRUE(inHub());
    }
}

TEST_F(levelFlow, ALevelWithoutATipItemGoesStraightToTheHub) {
    t.store().tables.levelConfig[LEVEL].tipPropId.reset();
    // With five losses already counted the next is the sixth, well past the third. The missing tip
    // item alone is then what keeps the offer away.
    t.store().userInfo.levelLoseCount[LEVEL] = 5;
    ASSERT_TRUE(play());
    loseRetryLayer* popup = loseLevel();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(t.tap(popup->ui.find("but_sys_close")));
    t.stepFrames(30);
    EXPECT_EQ(t.store().userInfo.levelLoseCount[LEVEL], 6);
    EXPECT_TRUE(inHub());
}

// A loss is counted when the player gives up, not when the shots run out. Replay therefore leaves
// the count at 0, even if the ready popup is closed afterwards and the player ends in the hub.
TEST_F(levelFlow, ReplayOpensTheReadyPopupAndCountsNothing) {
    ASSERT_TRUE(play());
    loseRetryLayer* popup = loseLevel();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(t.tap(popup->ui.find("but_retry")));
    t.stepFrames(30);
    EXPECT_EQ(readyOpened, 1);
    EXPECT_EQ(t.store().userInfo.levelLoseCount[LEVEL], 0);
    // The level scene stays behind the ready popup; the hub comes only with the close callback
    // called below.
    EXPECT_FALSE(inHub());
    ASSERT_TRUE(readySlots.close);
    readySlots.close();  // closing the ready popup returns to the hub
    t.stepFrames(2);
    EXPECT_TRUE(inHub());
    EXPECT_EQ(t.store().userInfo.levelLoseCount[LEVEL], 0);
}

TEST_F(levelFlow, UnderALosePopupTheBarDoesNotReact) {
    ASSERT_TRUE(play());
    ASSERT_TRUE(loseLevel());
    eng::Node* pause = scene()->uiBar().find("but_pause");
    ASSERT_TRUE(pause);
    t.tap(pause);
    EXPECT_FALSE(scene()->openMenu);
    // The shots are still at 0 while the popup is open, so the scene must remember that it has
    // already handled the loss, or it would open another popup.
    EXPECT_EQ(t.app().popups().count("loseRetryLayer"), 1);  // opened once
}

// onPause is a switch: the first call opens the menu and stops movement, the second closes it and
// allows movement again. It is ignored during the intro and once gameOver is set, since reopening
// movement there would let the player shoot outside of play.
TEST_F(levelFlow, PauseOnlyWhilePlayingAndItStopsAndRestartsTheFrameLoop) {
    ASSERT_TRUE(t.openLevel(LEVEL, 5));
    scene()->onPause();  // during the intro chain
    EXPECT_FALSE(scene()->openMenu);
    ASSERT_TRUE(waitForPlay(t));
    eng::Node* pause = scene()->uiBar().find("but_pause");
    ASSERT_TRUE(pause);
    ASSERT_TRUE(t.tap(pause));
    EXPECT_TRUE(scene()->openMenu);
    EXPECT_FALSE(scene()->rules().canMove);
    scene()->onPause();
    EXPECT_FALSE(scene()->openMenu);
    EXPECT_TRUE(scene()->rules().canMove);
    scene()->gameOver = true;
    scene()->onPause();
    EXPECT_FALSE(scene()->openMenu);
}

// The marks show what is switched off: visible after the first tap, hidden again after the second.
// The stored record is read right after each tap, so a setting saved only on leaving the level
// would fail.
TEST_F(levelFlow, TheMenuSwitchesShowTheirMarksAndAreStoredAtOnce) {
    ASSERT_TRUE(play());
    ASSERT_TRUE(t.tap(scene()->uiBar().find("but_pause")));
    t.stepFrames(30);  // the sub-menu is out
    eng::ui::LayoutOwner& bar = scene()->uiBar();
    ASSERT_TRUE(t.tap(bar.find("btn_sound")));
    EXPECT_FALSE(t.store().userInfo.sound);
    EXPECT_TRUE(bar.node("sound").isVisible());
    EXPECT_EQ(storedRecord(t)["sound"], false);
    ASSERT_TRUE(t.tap(bar.find("btn_music")));
    EXPECT_FALSE(t.store().userInfo.music);
    EXPECT_TRUE(bar.node("music").isVisible());
    EXPECT_EQ(storedRecord(t)["music"], false);
    EXPECT_FALSE(t.audio().isMusicPlaying());
    ASSERT_TRUE(t.tap(bar.find("btn_music")));
    EXPECT_FALSE(bar.node("music").isVisible());
    EXPECT_EQ(storedRecord(t)["music"], true);
    EXPECT_TRUE(t.audio().isMusicPlaying());
}

struct winCase {
    const char* name;
    bool firstClear, story, reward;
    std::vector<std::string> chain;  ///< the popups in the order they come
};

class winFlow : public levelFlow, public testing::WithParamInterface<winCase> {};

// The win is declared by hand with a fixed score and star count, so the test covers what follows
// the win and not the play before it.
TEST_P(winFlow, TheChainAfterTheSaveEndsOnTheResultScreen) {
    const winCase& c = GetParam();
    userData& store = t.store();
    // -1 stands for a level not won yet, and a value from 0 up for the stars of an earlier win.
    store.userInfo.levelData[LEVEL] = c.firstClear ? -1 : 2;
    // Rows that the loaded tables may hold for this level are removed first, so that the case
    // alone decides whether there is a story or a reward.
    store.tables.talkTip.erase(10000 + LEVEL);
    if (c.story) store.tables.talkTip[10000 + LEVEL][3] = {{"You did it!", 0}, {"The stars are free.", 0}};
    store.tables.levelReward.erase(10000 + LEVEL);
    if (c.reward) store.tables.levelReward[10000 + LEVEL] = {LEVEL, 10005};
    store.userInfo.getItem[4] = 0;
    const long long before = store.getPorpNum(10005);

    ASSERT_TRUE(play());
    // Done after play(), so an answer set for the story still holds while the level opens.
    t.app().popups().clearAnswer("talkLayer");  // the story after the win is told for real
    scene()->rules().score = 4321;
    scene()->rules().starCount = 2;
    scene()->showGameWin();
    t.stepFrames(20);
    std::vector<std::string> seen;
    // Each pass handles at most one popup. The longest chain has two before the result screen, so
    // four passes leave room, and a popup that fails to close is listed twice and breaks the
    // comparison.
    for (int step = 0; step < 4 && winOpened == 0; ++step) {
        // isOpen() is asked as well, because a popup that is closing may still be a child of the
        // scene.
        if (auto* talk = popupOn<talkLayer>(scene()); talk && talk->isOpen()) {
            seen.push_back("talkLayer");
            // One tap for each of the two lines of the story.
            t.touch(eng::TouchPhase::Began, 320, 600);
            t.touch(eng::TouchPhase::Ended, 320, 600);
            t.touch(eng::TouchPhase::Began, 320, 600);
            t.touch(eng::TouchPhase::Ended, 320, 600);
        } else if (auto* reward = popupOn<levelRewardLayer>(scene()); reward && reward->isOpen()) {
            seen.push_back("levelRewardLayer");
            // The item and its mark are already in the store before the button is tapped, so
            // quitting at this popup neither loses the reward nor grants it twice. Index 4 in
            // memory is getItem5 in the stored record.
            EXPECT_EQ(store.userInfo.getItem[4], 1);
            EXPECT_EQ(store.getPorpNum(10005), before + 1) << "granted before OK";
            EXPECT_EQ(storedRecord(t)["getItem5"], 1);
            ASSERT_TRUE(t.tap(reward->ui.find("but_buy")));
        }
        t.stepFrames(30);
    }
    // A chain that gets stuck ends in "nothing", so the comparison below shows how far it came.
    seen.push_back(winOpened ? "winLayer" : "nothing");
    EXPECT_EQ(seen, c.chain);
    EXPECT_EQ(winOpened, 1);
    EXPECT_EQ(winArgs["starCount"], 2);
    EXPECT_EQ(winArgs["score"], 4321);
    EXPECT_EQ(storedRecord(t)["levelLoseCount"][LEVEL - 1], 0);
    EXPECT_EQ(storedRecord(t)["levelScore"][LEVEL - 1], c.firstClear ? 4321 : std::max<long long>(4321, store.userInfo.levelScore[LEVEL]));
    if (!c.reward) {
        EXPECT_EQ(store.getPorpNum(10005), before);
    }
}

// The last case has both a story and a reward in the tables and still goes straight to the result
// screen: the two belong to the first clear. The case names become part of the test names, so they
// have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(paths, winFlow,
                         testing::Values(winCase{"firstWithStoryAndReward", true, true, true, {"talkLayer", "levelRewardLayer", "winLayer"}},
                                         winCase{"firstWithRewardOnly", true, false, true, {"levelRewardLayer", "winLayer"}},
                                         winCase{"firstWithNeither", true, false, false, {"winLayer"}},
                                         winCase{"secondWin", false, true, true, {"winLayer"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
