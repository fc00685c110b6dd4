// The ready popup: the booster tutorial, the slots and the buy dialog's return, and the start
// with and without the energy for it, through the touch dispatcher.
#include "app/layers/readyLayer.h"
#include "app/layers/recoverEngLayer.h"
#include "popupFixture.h"

namespace {

using levelEnds::popupFixture;

// Opens the ready popup on an empty scene and plays it with taps and fixed frame steps.
// `openReady` writes the level and its record into the user store first, then swaps the level
// switch for a recorder, so a start ends up in `started` instead of loading a level. Boosters,
// coins and energy sit in that same store, which is why tests set them before opening and read
// them back after a tap. The endless and refusal tests go through the popup factory instead,
// because they check what the factory returns and when the opener's close slot runs.
struct readyFixture : popupFixture {
    std::shared_ptr<readyLayer> openReady(int level, int levelData = -1) {
        u().curLevel = level;
        // Levels count from 1 and the records from 0, so level 13 is record 12.
        u().userInfo.levelData[level - 1] = levelData;
        auto popup = readyLayer::create(t.app());
        popup->startLevel = [this](int l) {
            started.push_back(l);
            return true;
        };
        popup->setUpdateUICallBack([this] { ++refreshes; });
        popup->openOn(*scene, zOrder::READY_POPUP);
        // Taps sent before the popup has grown in could miss their buttons, so the helper returns
        // only after these frames.
        t.stepFrames(20);  // grown in
        return popup;
    }
    // Sets an exact count: the old entry is erased first because adding would pile onto it, and a
    // count of zero leaves no entry at all.
    void stock(long long item, long long n) {
        u().userInfo.userProp.erase(std::to_string(item));
        if (n > 0) u().addUserProp(item, n, 1);
    }
    eng::Node* slot(readyLayer& r, int i) { return r.ui.find("but_skill_0" + std::to_string(i)); }
    std::string badge(readyLayer& r, int i) {
        auto* tag = slot(r, i)->getChildByName("badge" + std::to_string(i));
        auto* label = tag ? dynamic_cast<eng::Label*>(tag->findByName("num_text")) : nullptr;
        return label ? label->getString() : "<none>";
    }
    std::vector<int> started;
    int refreshes = 0;
};

// The tutorial needs both a listed level and a record of -1: level 13 with record 2 gets none, and
// neither does level 5 with -1. An empty tutorial slot is lent one free unit, so stock 0 shows 1
// with 1 free, while stock 2 shows 2 with none free.
TEST_F(readyFixture, BoosterTutorialTable) {
    struct tutorialCase {
        int level, levelData;
        long long stock;
        int slot;           // the tutorial's slot (0 = none)
        long long shown;    // that slot's count
        int free;
    } cases[] = {
        {13, -1, 0, 2, 1, 1}, {13, -1, 2, 2, 2, 0}, {13, 2, 0, 0, 0, 0}, {8, -1, 0, 1, 1, 1},
        {29, -1, 0, 1, 1, 1}, {11, -1, 0, 3, 1, 1}, {14, -1, 0, 3, 1, 1}, {23, 0, 0, 0, 0, 0},
        {5, -1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " data " << c.levelData << " stock " << c.stock);
        for (long long item = 10005; item <= 10007; ++item) stock(item, 0);
        // Cases without a tutorial still check a slot, and slot 2 stands in for them.
        const int slotOf = c.slot ? c.slot : 2;
        // Slots 1 to 3 map to items 10005 to 10007, so slot 2 is item 10006.
        stock(10004 + slotOf, c.stock);
        auto popup = openReady(c.level, c.levelData);
        EXPECT_EQ(popup->guideskill, c.slot);
        EXPECT_EQ(popup->slotCount(slotOf), c.shown);
        EXPECT_EQ(popup->freeSkill(slotOf), c.free);
        EXPECT_EQ(badge(*popup, slotOf), c.shown == 0 ? "Use" : std::to_string(c.shown));
        // The counter carries over from earlier cases, so only the growth since this point tells
        // whether this popup opened a hand.
        const int hands = popups().count("guideLayer");
        t.stepFrames(31);
        EXPECT_EQ(popups().count("guideLayer"), hands + (c.slot ? 1 : 0));
        popup->removeFromParent();
    }
}

TEST_F(readyFixture, SlotsChooseUnchooseAndBuyWhenEmpty) {
    stock(10005, 1);
    stock(10006, 0);
    stock(10007, 0);
    u().userInfo.coin = 10000;
    auto popup = openReady(5, 0);
    ASSERT_TRUE(t.tap(slot(*popup, 1)));
    EXPECT_TRUE(popup->skillSelect(1));
    EXPECT_EQ(text("coin1_text"), "selected");
    ASSERT_TRUE(t.tap(slot(*popup, 1)));
    EXPECT_FALSE(popup->skillSelect(1));
    EXPECT_EQ(text("coin1_text"), "500");

    // An empty slot buys one unit through the automatic buy dialog; the slot is then chosen and
    // every empty slot reads "0".
    ASSERT_TRUE(t.tap(slot(*popup, 3)));
    // The dialog is open but has not bought yet, so slot 3 must still be unchosen here; the
    // purchase lands within the next 8 frames.
    ASSERT_EQ(popups().count("confirmShopLayer"), 1);
    EXPECT_EQ(popups().last("confirmShopLayer")->args["propId"], 10007);
    EXPECT_EQ(popups().last("confirmShopLayer")->args["notShow"], true);
    EXPECT_EQ(popups().last("confirmShopLayer")->z, zOrder::SHOP);
    EXPECT_FALSE(popup->skillSelect(3));
    t.stepFrames(8);
    EXPECT_EQ(u().getPorpNum(10007), 1);
    // One unit of item 10007 costs 600 coins, leaving 9400.
    EXPECT_EQ(u().userInfo.coin, 10000 - 600);
    EXPECT_TRUE(popup->skillSelect(3));
    EXPECT_EQ(badge(*popup, 3), "1");
    EXPECT_EQ(badge(*popup, 2), "0");
    EXPECT_GE(refreshes, 1);
    // Slot 1 was unchosen before the purchase, and the redraw that follows it must not choose it
    // again.
    EXPECT_FALSE(popup->skillSelect(1));
}

TEST_F(readyFixture, StartWithEnoughEnergyPaysTakesAndSwitchesAfterOnePointSixSeconds) {
    stock(10005, 2);
    stock(10006, 0);
    u().userInfo.eng = 20;
    int starts = 0;
    // Slot 2 has stock 0 at level 13 with record -1, so its one unit is lent; slot 1 is paid from
    // the stock of 2.
    auto popup = openReady(13, -1);  // slot 2 is the free tutorial booster
    popup->setStartGameCallBack([&] { ++starts; });
    // Long enough for the tutorial hand to open, which happens within about 31 frames of the popup
    // growing in.
    t.stepFrames(40);
    // The tutorial's two hands take every touch until the player touches each where it points.
    ASSERT_TRUE(t.tap(popup->ui.find("skill_lock2")));
    EXPECT_EQ(popup->guidestep, 2);
    // The second hand is answered with a raw touch at a screen point, not through a named node.
    t.touch(eng::TouchPhase::Began, 320, 568 - 80);
    t.touch(eng::TouchPhase::Ended, 320, 568 - 80);
    t.stepFrames(2);
    t.tap(slot(*popup, 1));
    t.tap(slot(*popup, 2));
    ASSERT_TRUE(t.tap(popup->ui.find("okbtn")));
    // A start costs 5 energy: 20 becomes 15.
    EXPECT_EQ(u().userInfo.eng, 15);
    EXPECT_EQ(u().getPorpNum(10005), 1);
    EXPECT_EQ(u().getPorpNum(10006), 0);  // the free one takes nothing
    // The flags count from 0, so slots 1 and 2 are entries 0 and 1.
    EXPECT_TRUE(u().skillEnable[0] && u().skillEnable[1] && !u().skillEnable[2]);
    EXPECT_EQ(starts, 1);
    // The start button is disabled as soon as the start is accepted, so a second tap during the
    // wait cannot pay again.
    EXPECT_FALSE(popup->ui.button("okbtn").isEnabled());
    int ticks = 0;
    ASSERT_TRUE(t.stepUntil([&] { return !started.empty(); }, 200, &ticks));
    // Payment happens on the tap, but the level switch comes later; the wait is measured in ticks
    // at 60 a second, with 3 ticks of slack.
    EXPECT_NEAR(ticks, readyLayer::SCENE_SWITCH_SECONDS * 60, 3);
    EXPECT_EQ(started, std::vector<int>{13});
    EXPECT_NE(t.find("loadingLetterRow"), nullptr);
}

TEST_F(readyFixture, StartWithFourEnergyOpensTheRefillAndTakesNothingThenAfterARefillTakesOnce) {
    stock(10005, 2);
    // One point below the cost of 5. The update time is set to now so that no regained point can
    // lift the energy to 5 during the test.
    u().userInfo.eng = 4;
    u().userInfo.updateEngTime = u().now();
    auto popup = openReady(5, 0);
    t.tap(slot(*popup, 1));
    ASSERT_TRUE(t.tap(popup->ui.find("okbtn")));
    EXPECT_EQ(u().userInfo.eng, 4);
    EXPECT_EQ(u().getPorpNum(10005), 2);
    EXPECT_NE(t.find("noEnergyCaption"), nullptr);
    ASSERT_EQ(popups().count("recoverEngLayer"), 1);
    EXPECT_EQ(popups().last("recoverEngLayer")->z, 999);
    EXPECT_EQ(t.find("coverLayer"), nullptr);
    // The choice survives the refused start, so the later start can take the booster without
    // another tap on the slot.
    EXPECT_TRUE(popup->skillSelect(1));
    seconds(1.5);
    EXPECT_EQ(t.find("noEnergyCaption"), nullptr);
    EXPECT_TRUE(started.empty());

    // The refill popup on top; its refresh reaches the opener.
    const int before = refreshes;
    u().userInfo.eng = 30;
    // The ready popup opened the refill popup itself, so the test holds no pointer to it and finds
    // it by type among the scene's children.
    for (const auto& child : scene->getChildren())
        if (auto* r = dynamic_cast<recoverEngLayer*>(child.get())) t.tap(r->ui.find("but_sys_close"));
    EXPECT_GT(refreshes, before);
    t.stepFrames(5);
    ASSERT_TRUE(t.tap(popup->ui.find("okbtn")));
    // Only the second start pays: 30 energy becomes 25 and the booster stock goes from 2 to 1.
    EXPECT_EQ(u().userInfo.eng, 25);
    EXPECT_EQ(u().getPorpNum(10005), 1);
    ASSERT_TRUE(t.stepUntil([&] { return !started.empty(); }, 200));
}

TEST_F(readyFixture, ItemHintGoesToTheFirstFlagAndIsStoredAtOnce) {
    u().userInfo.getItem[4] = 0;
    u().userInfo.getItem[5] = 1;
    auto popup = openReady(5, 0);
    t.stepFrames(31);
    ASSERT_EQ(popups().count("guideLayer"), 1);
    EXPECT_EQ(u().userInfo.getItem[5], 0);
    // The stored names count from 1, so entry 5 is saved as "getItem6". Reading the key store
    // proves that the cleared flag was written out and not only changed in memory.
    EXPECT_EQ(t.keyValues().get("userInfo").find("\"getItem6\":0") != std::string::npos, true);
    const auto& at = popups().last("guideLayer")->args;
    // The lock's position is relative to its parent, so it goes through world space into the
    // popup's space, where the hand's x is given.
    const eng::Vec2 lock = popup->convertToNodeSpace(
        popup->ui.find("skill_lock2")->getParent()->convertToWorldSpace(popup->ui.find("skill_lock2")->getPosition()));
    EXPECT_NEAR(at["x"].get<float>(), lock.x, 0.5);
}

// The endless form is not built: the player is told so and stays on the map's level.
TEST_F(readyFixture, TheEndlessModeOpensTheEndlessFormAndItsCloseKeepsTheMode) {
    // `tempLevel` holds the map level while `curLevel` carries the endless marker; closing the
    // popup must change neither.
    u().tempLevel = 7;
    u().curLevel = ULTIMATE_LEVEL;
    u().ultimateData = {{"weekRank", nlohmann::json::array()}, {"raceRank", nlohmann::json::array()},
                        {"totalStage", 1}, {"totalStageStatus", 0}, {"totalRecord", 0}};
    int closes = 0;
    popupSlots slots;
    slots.close = [&] { ++closes; };
    auto popup = std::dynamic_pointer_cast<readyLayer>(popups().open("readyLayer", *scene, zOrder::READY_POPUP, {}, slots));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isEndless());
    t.stepFrames(20);
    ASSERT_TRUE(t.tap(popup->ui.find("but_sys_close")));
    EXPECT_EQ(closes, 1);
    // Closing leaves the endless mode chosen; the next hub puts the map level back.
    EXPECT_EQ(u().curLevel, ULTIMATE_LEVEL);
    EXPECT_EQ(u().tempLevel, 7);
}

TEST_F(readyFixture, LevelsWithoutARowAreRefused) {
    // One level above the table and one negative. The factory returns null for both and still runs
    // the close slot once, so the opener is told that nothing opened.
    for (int level : {181, -3}) {
        SCOPED_TRACE(level);
        u().curLevel = level;
        int closes = 0;
        popupSlots slots;
        slots.close = [&] { ++closes; };
        auto popup = popups().open("readyLayer", *scene, zOrder::READY_POPUP, {}, slots);
        EXPECT_EQ(popup, nullptr);
        EXPECT_EQ(closes, 1);
    }
    // Level 1 opens through the same call, which shows that the refusals come from the level and
    // not from the setup.
    u().curLevel = 1;
    EXPECT_NE(popups().open("readyLayer", *scene, zOrder::READY_POPUP), nullptr);
}

TEST_F(readyFixture, CloseRunsTheOpenersSlotOnce) {
    // The shared pointer keeps the popup alive after it leaves the scene, so the second `onClose`
    // acts on a valid object.
    auto popup = openReady(3, 0);
    int closes = 0;
    popup->close = [&] { ++closes; };
    ASSERT_TRUE(t.tap(popup->ui.find("but_sys_close")));
    popup->onClose();  // a late second close
    EXPECT_EQ(closes, 1);
    t.stepFrames(2);
    EXPECT_FALSE(inScene(popup.get()));
}

}  // namespace
