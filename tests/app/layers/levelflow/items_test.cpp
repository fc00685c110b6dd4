// The bar's item buttons on the real level scene, tapped as a player would.
#include <gtest/gtest.h>

#include "app/layers/useSkillLayer.h"
#include "app/popupFactory.h"
#include "app/scenes/MainScene/levelScene.h"

namespace {

using board::LevelType;
using leveltest::waitForPlay;
using leveltest::withFixture;

// Taps the item buttons of a running level and checks what each does to the shot queue, the firing
// lock, the item strip and the stock. play() gives the player the items before it opens the level,
// then refreshes the buttons, and tapping begins only after that. The strip is looked up again on
// each call among the scene's direct children, so a null result means it is closed. Requests for
// the shop dialog are caught by a canned answer that counts them and keeps their slots for the
// test to call.
template <class T>
T* popupOn(eng::Node* scene) {
    for (std::size_t i = 0; scene && i < scene->getChildrenCount(); ++i)
        if (auto* p = dynamic_cast<T*>(scene->getChildAt(i))) return p;
    return nullptr;
}

struct items : testing::Test {
    test::GameTestApp t{withFixture(LevelType::TopLine)};
    int shopAsked = 0;
    popupSlots shopSlots;

    void SetUp() override {
        ASSERT_TRUE(t.booted());
        // The node returned here never closes by itself, so a test ends the dialog by calling the
        // saved close slot.
        t.app().popups().answer("confirmShopLayer", [this](popupRequest& r) {
            ++shopAsked;
            shopSlots = r.slots;
            return eng::Node::create();  // a dialog stands open
        });
    }
    MainScene& scene() { return *t.levelScene(); }
    // Returns false if the level does not open or play does not begin, so callers assert on it
    // before touching the scene.
    bool play(long long owned) {
        for (const char* id : {"10001", "10002", "10003", "10004"}) t.store().addUserProp(id, owned, 1);
        if (!t.openLevel(1, 5) || !waitForPlay(t)) return false;
        scene().setSkillUI();
        return true;
    }
    bool tapButton(const char* name) { return t.tap(scene().uiBar().find(name)); }
    useSkillLayer* strip() { return popupOn<useSkillLayer>(&scene()); }
};

TEST_F(items, ArmingAndDisarmingTheFireBallLeavesShotsAndQueueAndSpendsNothing) {
    ASSERT_TRUE(play(2));
    board::Board& m = scene().model();
    const int shots = m.shootNum;
    // Ids are copied because arming changes the queue in place; a later comparison needs the
    // values from before.
    const std::vector<int> queue = [&] {
        std::vector<int> q;
        for (auto* b : m.waitBubbles) q.push_back(b->id);
        return q;
    }();
    ASSERT_TRUE(tapButton("but_skill_01"));
    // Arming puts a bubble with id 51 at the head of the queue and raises the shot count by one;
    // disarming has to undo both.
    EXPECT_EQ(m.waitBubbles.front()->id, 51);
    EXPECT_EQ(m.shootNum, shots + 1);
    t.stepFrames(15);
    ASSERT_TRUE(tapButton("but_skill_01"));
    t.stepFrames(15);
    EXPECT_EQ(m.shootNum, shots);
    std::vector<int> after;
    for (auto* b : m.waitBubbles) after.push_back(b->id);
    EXPECT_EQ(after, queue);
    // Both items are still owned, so arming alone takes nothing from the stock.
    EXPECT_EQ(t.store().getPorpNum("10001"), 2);
}

TEST_F(items, TheIceArrowWithNothingToFreezeStillSpendsOneAndFreezesForThreeShots) {
    ASSERT_TRUE(play(2));
    ASSERT_TRUE(tapButton("but_skill_02"));
    t.stepFrames(20);
    ASSERT_TRUE(strip());
    EXPECT_FALSE(scene().rules().canMove) << "no firing while the strip is open";
    // The item is spent by the strip's own button, not by the tap that opened the strip: the stock
    // goes from 2 to 1.
    ASSERT_TRUE(t.tap(strip()->ui.find("trip_button")));
    t.stepFrames(20);
    EXPECT_EQ(scene().model().silence, 3);
    EXPECT_EQ(t.store().getPorpNum("10002"), 1);
    EXPECT_TRUE(scene().rules().canMove);
    // While frozen the arrow refuses silently.
    ASSERT_TRUE(tapButton("but_skill_02"));
    t.stepFrames(20);
    EXPECT_FALSE(strip());
}

TEST_F(items, TheMagicWandGivesItsMarksANewColourAndCancelChangesNothing) {
    ASSERT_TRUE(play(2));
    ASSERT_TRUE(tapButton("but_skill_03"));
    t.stepFrames(20);
    ASSERT_TRUE(strip());
    ASSERT_TRUE(t.tap(strip()->ui.find("but_close")));
    t.stepFrames(20);
    // Closing the strip leaves the stock at 2, which the second round below relies on when it
    // expects 1.
    EXPECT_EQ(t.store().getPorpNum("10003"), 2);

    ASSERT_TRUE(tapButton("but_skill_03"));
    t.stepFrames(20);
    ASSERT_TRUE(strip());
    // The target is the nearest visible bubble the wand may change.
    board::BubbleList visible = scene().model().getVisibleBubbles();
    ASSERT_FALSE(visible.empty());
    // Keyed by pointer with the old id as value, so the same bubble objects can be compared after
    // the wand has run.
    std::map<board::bubbleInfo*, int> before;
    for (auto* b : visible) before[b] = b->id;
    ASSERT_TRUE(t.tap(strip()->ui.find("trip_button")));
    t.stepFrames(20);
    EXPECT_EQ(t.store().getPorpNum("10003"), 1);
    int changed = 0;
    for (auto& [b, id] : before) changed += b->id != id ? 1 : 0;
    EXPECT_GT(changed, 0);
}

TEST_F(items, AnEmptyButtonOffersItsPackAndPlayResumesWhenTheDialogCloses) {
    ASSERT_TRUE(play(0));
    for (const char* button : {"but_skill_02", "but_skill_03", "but_skill_04"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tapButton(button));
        EXPECT_FALSE(scene().rules().canMove);
        ASSERT_TRUE(shopSlots.close);
        // Firing stays locked until this slot runs, and the next button in the loop needs it
        // unlocked again.
        shopSlots.close();
        EXPECT_TRUE(scene().rules().canMove);
    }
    EXPECT_EQ(shopAsked, 3);
    // Only the last request is looked at, the one made by but_skill_04.
    EXPECT_EQ(t.app().popups().last("confirmShopLayer")->args["propId"], 20006);
}

TEST_F(items, TheFallingStarWithoutALastShotAndEveryButtonDuringTheIntroDoNothing) {
    for (const char* id : {"10001", "10002", "10003", "10004"}) t.store().addUserProp(id, 2, 1);
    ASSERT_TRUE(t.openLevel(1, 5));
    const int shots = scene().model().shootNum;
    for (const char* button : {"but_skill_01", "but_skill_02", "but_skill_03", "but_skill_04"}) scene().uiBar().find(button);
    // The handlers are called directly, before waitForPlay, so their own check of the level's
    // state is what gets tested.
    scene().onSkill1();
    scene().onSkill2();
    scene().onSkill3();
    scene().onSkill4();
    EXPECT_EQ(scene().model().shootNum, shots);
    EXPECT_FALSE(strip());
    ASSERT_TRUE(waitForPlay(t));
    scene().setSkillUI();
    // With no last shot the fourth item has nothing to work on, so its tap must open no strip and
    // spend nothing.
    ASSERT_EQ(scene().model().lastBubble, nullptr);
    ASSERT_TRUE(tapButton("but_skill_04"));
    t.stepFrames(10);
    EXPECT_FALSE(strip());
    EXPECT_EQ(t.store().getPorpNum("10004"), 2);
}

TEST_F(items, TheAngelTurnsAllOfThreeCandidatesButOnlyTwoOfFour) {
    ASSERT_TRUE(play(0));
    struct row {
        int candidates, turned;
    };
    // Up to three candidates all turn; from four on exactly two do, so 3 gives 3 but 4 and 9 give
    // 2.
    for (const row& r : {row{0, 0}, row{1, 1}, row{3, 3}, row{4, 2}, row{9, 2}}) {
        SCOPED_TRACE(r.candidates);
        std::vector<board::bubbleInfo> cells(static_cast<std::size_t>(r.candidates));
        std::vector<board::bubbleInfo*> list;
        // All cells start with id 2, so any other id afterwards marks a turned cell.
        for (auto& c : cells) c.id = c.color = 2, list.push_back(&c);
        // Seeding with the candidate count makes each row draw the same numbers on every run.
        eng::Random draws(static_cast<std::uint64_t>(r.candidates));
        scene().angelTurn(list, draws);
        int turned = 0;
        for (auto& c : cells) {
            if (c.id == 2) continue;
            ++turned;
            EXPECT_TRUE(c.id == 8 || c.id == 9);
            EXPECT_EQ(c.color, -1);
        }
        EXPECT_EQ(turned, r.turned);
    }
    for (auto* b : scene().angelCandidates()) EXPECT_LT(b->id, 5);
}

}  // namespace
