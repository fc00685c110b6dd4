// The hub's entry chain and second chain, driven from a fresh hub as the player meets them.
#include "hubFixture.h"

#include "app/layers/zOrder.h"

#include <nlohmann/json.hpp>

using nlohmann::json;
using step = MainMenuScene::step;

namespace {

// A player who has won levels 1..won with three stars; the level after is open.
std::function<void(::userData&)> wonUpTo(int won, int head, int curLevel) {
    return [=](::userData& u) {
        for (int level = 1; level <= LEVEL_MAX; ++level)
            u.userInfo.levelData[level] = level <= won ? 3 : (level == won + 1 ? -1 : -2);
        u.userInfo.headPos = head;
        u.curLevel = curLevel;
    };
}

int storedHead(hubtest::hubApp& h) { return json::parse(h.t.keyValues().get("userInfo"))["headPos"].get<int>(); }

}  // namespace

TEST(HubEntryChain, FirstStartScrollsShowsTheStoryWalksToLevelOneAndOpensItsReadyPopup) {
    hubtest::hubOptions o;
    o.firstEntry = true;
    hubtest::hubApp h(std::move(o));
    ASSERT_NE(h.hub(), nullptr);
    // The entry scroll: the my-position button waits, nothing opens yet.
    EXPECT_FALSE(h.hub()->ui_main_layer.button("but_station").isEnabled());
    EXPECT_TRUE(h.t.store().enterGame);
    EXPECT_EQ(h.popups().count("talkLayer"), 0);
    h.t.stepFrames(61);
    EXPECT_FALSE(h.t.store().enterGame);
    EXPECT_TRUE(h.hub()->ui_main_layer.button("but_station").isEnabled());

    // Level 1's map story, at z 15.
    const auto* story = h.popups().last("talkLayer");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->z, zOrder::STORY_DIALOG);
    ASSERT_EQ(story->args["lines"].size(), 2u);
    EXPECT_EQ(h.popups().count("readyLayer"), 0);
    EXPECT_EQ(h.recorded("autoShowStory"), 1);

    // Closing it walks the head to level 1 (a head on level 1 stands before it) ...
    story->slots.close();
    EXPECT_EQ(h.popups().count("readyLayer"), 0);
    h.t.stepFrames(61);
    // ... and opens the ready popup there.
    const auto* ready = h.popups().last("readyLayer");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->z, zOrder::READY_POPUP);
    EXPECT_TRUE(ready->slots.close);
    EXPECT_TRUE(ready->slots.updateUI);
    EXPECT_EQ(h.t.store().curLevel, 1);
    EXPECT_EQ(storedHead(h), 1);
    EXPECT_TRUE(h.hub()->readyOpen);
    EXPECT_EQ(h.recorded("autoShowReady"), 1);

    // While it is open, a level tap opens nothing; once it has closed, the next one opens.
    h.hub()->initReadyLayer();
    EXPECT_EQ(h.popups().count("readyLayer"), 1);
    ready->slots.close();
    EXPECT_FALSE(h.hub()->readyOpen);
    h.hub()->initReadyLayer();
    EXPECT_EQ(h.popups().count("readyLayer"), 2);
}

TEST(HubEntryChain, AfterAWonLevelTheNewHubShowsTheStoryWalksAndOpensTheReadyPopupWithoutAScroll) {
    // Level 7 won, the result screen raised curLevel to 8, which has a map story.
    hubtest::hubOptions o;
    o.prepare = wonUpTo(7, 7, 8);
    hubtest::hubApp h(std::move(o));
    const auto* story = h.popups().last("talkLayer");
    ASSERT_NE(story, nullptr);  // at once, inside the set-up
    EXPECT_EQ(story->args["lines"][0]["tipText"], h.t.store().tables.talkTip.at(10008)[0][0].tipText);
    story->slots.close();
    EXPECT_EQ(storedHead(h), 8);
    h.t.stepFrames(61);
    ASSERT_EQ(h.popups().count("readyLayer"), 1);
    EXPECT_EQ(h.t.store().curLevel, 8);
}

TEST(HubEntryChain, AReplayedOlderLevelLeadsToNoStoryNoWalkAndNoReadyPopup) {
    hubtest::hubOptions o;
    o.prepare = wonUpTo(9, 10, 4);  // the head already stands on level 10, the next one
    hubtest::hubApp h(std::move(o));
    h.t.stepFrames(90);
    EXPECT_EQ(h.popups().count("talkLayer"), 0);
    EXPECT_EQ(h.popups().count("readyLayer"), 0);
    EXPECT_EQ(h.t.store().curLevel, 4);
    const auto& steps = h.hub()->stepsRun();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), step::roleMoveNext);
}

TEST(HubEntryChain, TheHeadsPlaceIsStoredEvenDuringTheUnlimitedHour) {
    hubtest::hubOptions o;
    o.prepare = [](::userData& u) {
        wonUpTo(4, 4, 5)(u);
        u.userInfo.engOverTime = u.now() + 1800;  // half an hour of unlimited energy left
    };
    hubtest::hubApp h(std::move(o));
    EXPECT_EQ(storedHead(h), 5);
}

TEST(HubSecondChain, SignChoiceThenPrivilegesAndGiftOfferThenBackIntoTheEntryChain) {
    hubtest::hubApp h;
    h.t.store().userInfo.constell.reset();
    h.t.store().enterGame = true;  // as in the first hub of the process
    h.popups().clearRecord();
    const std::size_t before = h.hub()->stepsRun().size();
    h.hub()->showSignViewEnd();

    const auto* choice = h.popups().last("constellLayer");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->z, zOrder::NOTICE);
    h.t.store().userInfo.constell = 3;
    choice->slots.close();

    const auto* privileges = h.popups().last("afficheLayer");
    ASSERT_NE(privileges, nullptr);
    EXPECT_EQ(privileges->z, zOrder::NOTICE);
    ASSERT_TRUE(privileges->slots.close);
    privileges->slots.close();

    // Within the 48-hour window the offer is pack 20015.
    const auto* offer = h.popups().last("giftCommonLayer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->args["packId"], 20015);
    EXPECT_EQ(offer->z, zOrder::OFFER);
    EXPECT_TRUE(offer->slots.update);
    offer->slots.close();

    std::vector<step> ran(h.hub()->stepsRun().begin() + static_cast<long>(before), h.hub()->stepsRun().end());
    const std::vector<step> expected = {step::showSignViewEnd,      step::initConstellLayer,  step::showConstellEnd,
                                        step::showConstellPower,    step::showRadomRMBGift2,  step::showConstellPowerEnd,
                                        step::showSorryGiftLayer,   step::showSorryGiftLayerEnd, step::initNoviciateLayer,
                                        step::showNoviciateEnd,     step::comment,            step::commentEnd,
                                        step::gotoMyPosition};
    ASSERT_GE(ran.size(), expected.size());
    EXPECT_EQ(std::vector<step>(ran.begin(), ran.begin() + static_cast<long>(expected.size())), expected);
}

TEST(HubSecondChain, AfterTheSecondGiftWindowTheOfferIsTheLaterPackAndAPlayerWithASignSeesNoChoice) {
    hubtest::hubApp h;
    h.t.store().userInfo.constell = 5;
    h.t.store().userInfo.buy2Gift = 1;  // the window has closed
    h.popups().clearRecord();
    h.hub()->showRadomRMBGift();
    ASSERT_NE(h.popups().last("giftCommonLayer"), nullptr);
    EXPECT_EQ(h.popups().last("giftCommonLayer")->args["packId"], 20016);
    h.hub()->showSignViewEnd();
    EXPECT_EQ(h.popups().count("constellLayer"), 0);
}

TEST(HubSecondChain, TheCompensationPackOpensWhenTheSyncOfferedIt) {
    hubtest::hubApp h;
    h.t.store().openMendGift = true;
    h.popups().clearRecord();
    h.hub()->showConstellPowerEnd();
    const auto* gift = h.popups().last("noviciateLayer");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->args["style"], 3);
    EXPECT_EQ(gift->z, zOrder::OFFER);
}

TEST(HubSecondChain, ReviewModeOffersNothingKeepsThePrivilegesOpenAndRatesOnIos) {
    struct reviewCase {
        hostPlatform platform;
        bool ratePrompt;
    };
    for (const reviewCase& c : {reviewCase{hostPlatform::ios, true}, reviewCase{hostPlatform::android, false}}) {
        hubtest::hubOptions o;
        o.game.platform = c.platform;
        o.prepare = wonUpTo(12, 13, 13);
        hubtest::hubApp h(std::move(o));
        h.t.store().userInfo.headPos = 12;  // the head still on level 12, level 13 open
        h.t.store().appRevew = 1;
        h.t.store().enterGame = true;
        h.popups().clearRecord();
        h.hub()->go(step::showConstellEnd);
        const auto* privileges = h.popups().last("afficheLayer");
        ASSERT_NE(privileges, nullptr);
        EXPECT_FALSE(privileges->slots.close);  // it stays open while the chain goes on
        EXPECT_EQ(h.popups().count("giftCommonLayer"), 0);
        const auto* rate = h.popups().last("commentLayer");
        EXPECT_EQ(rate != nullptr, c.ratePrompt);
        if (rate) {
            EXPECT_EQ(rate->z, zOrder::FEATURE_DIALOG);
            const std::size_t before = h.hub()->stepsRun().size();
            rate->slots.closed();
            EXPECT_EQ(h.hub()->stepsRun()[before], step::commentEnd);
        }
    }
}

TEST(HubSecondChain, AStepCallbackAfterTheHubHasGoneDoesNothing) {
    hubtest::hubApp h;
    h.t.store().userInfo.constell.reset();
    h.popups().clearRecord();
    h.hub()->showSignViewEnd();
    const popupSlots slots = h.popups().last("constellLayer")->slots;
    h.t.app().runMainMenuScene();
    h.t.stepFrames(2);
    h.popups().clearRecord();
    slots.close();  // the old hub's next step
    EXPECT_TRUE(h.popups().opened().empty());
}
