// The bottom HUD on a recording level host: the shots counter's forms, the endless form, the
// background's fallback, the fever with its cues and pocket values, the pocket labels' moves,
// the aim arrow, and the heroine and pet with and without a sign.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/levelScenery.h"
#include "engine/scene/Sprite.h"
#include "app/layers/hud/hudStage.h"

namespace {

// Builds the bottom HUD on a fresh stage and calls its methods as the level host would, then reads
// labels, layout nodes, animations and recorded audio. What depends on the player or the level,
// such as the sign and the background number, is put into the store before addBottom(), since the
// layer is built there. What changes during play goes through setters afterwards, with frames
// stepped where a move or an animation has to run.
constexpr int LEVEL = 1;

// Tells the background from other sprites by its z order of -2, so a changed order makes this
// return null and the tests that need the picture fail.
eng::Sprite* backgroundOf(mainBottomLayer& bottom) {
    for (std::size_t i = 0; i < bottom.getChildrenCount(); ++i)
        if (auto* s = dynamic_cast<eng::Sprite*>(bottom.getChildAt(i)); s && s->getLocalZOrder() == -2) return s;
    return nullptr;
}

// One count sent to the HUD and the form it must give: wonBefore applies the win first, redShown
// picks the red label over the plain one, and pulses expects the "step_over" animation.
struct shotsCase {
    int n;
    bool wonBefore;
    bool redShown;
    bool pulses;
};

TEST(mainBottomLayer, ShotsCounterShowsTheRedFormForTheLastFiveUntilTheLevelIsWon) {
    // 6 and 5 sit on either side of the limit. At 0 the red form stays but the pulse stops, since
    // no shot is left to warn about. After the win 3 still pulses, though in the plain form.
    const shotsCase cases[] = {
        {6, false, false, false}, {5, false, true, true}, {1, false, true, true},
        {0, false, true, false},  {3, true, false, true}, {12, true, false, false},
    };
    for (const shotsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << (c.wonBefore ? " after the win" : ""));
        hud::stage s;
        auto bottom = s.addBottom(LEVEL);
        // Must come before setShootNum(), which chooses the form from the win state.
        if (c.wonBefore) bottom->setRedShootNumVisible(false);
        bottom->setShootNum(c.n);
        EXPECT_EQ(bottom->shootNumLabel->isVisible(), !c.redShown);
        EXPECT_EQ(bottom->shootNumLabel2->isVisible(), c.redShown);
        EXPECT_EQ(bottom->sceneLayout().node("shoot_counter_red").isVisible(), c.redShown);
        // Both labels carry the number whichever is visible, so switching the form can't bring up
        // an old count.
        EXPECT_EQ(bottom->shootNumLabel->getString(), std::to_string(c.n));
        EXPECT_EQ(bottom->shootNumLabel2->getString(), std::to_string(c.n));
        // The name alone is not enough: the animation has to be playing as well.
        EXPECT_EQ(bottom->stepAni->isPlaying() && bottom->stepAni->current() == "step_over", c.pulses);
    }
}

TEST(mainBottomLayer, RedShootNumVisibleTrueChangesNothing) {
    hud::stage s;
    auto bottom = s.addBottom(LEVEL);
    // Passing false marks the level as won; passing true must leave win unset, so a count of 2
    // still turns red.
    bottom->setRedShootNumVisible(true);
    EXPECT_FALSE(bottom->win);
    bottom->setShootNum(2);
    EXPECT_TRUE(bottom->shootNumLabel2->isVisible());
}

TEST(mainBottomLayer, EndlessFormCountsNoShotsHasTheRedLineAndNoHeroine) {
    hud::stage s;
    // With a sign set the pet is there, so the missing heroine is due to the endless form alone.
    s.store().userInfo.constell = 3;
    auto bottom = s.addBottom(ULTIMATE_LEVEL);
    ASSERT_TRUE(bottom->isEndless());
    // The host sends no count in the endless run: the counter says so from the start.
    EXPECT_EQ(bottom->shootNumLabel->getString(), "无限");
    // Covers counts above, inside and at the end of the red range; none of them may change the
    // text, the form or the animation.
    for (int n : {12, 5, 1, 0}) {
        bottom->setShootNum(n);
        EXPECT_TRUE(bottom->shootNumLabel->isVisible());
        EXPECT_FALSE(bottom->shootNumLabel2->isVisible());
        EXPECT_EQ(bottom->shootNumLabel->getString(), "无限");
        EXPECT_FALSE(bottom->stepAni->isPlaying());
    }
    EXPECT_TRUE(bottom->sceneLayout().node("red_line_1").isVisible());
    EXPECT_FALSE(bottom->role);
    bottom->rolePlay("hit");  // nothing to play on, and no crash
    ASSERT_TRUE(bottom->pet);
    bottom->petPlay("hit");
    EXPECT_EQ(bottom->pet->getAnimation().getCurrentMovementID(), "hit");
    // The endless mode always has the first background, so the meteor.
    ASSERT_TRUE(backgroundOf(*bottom));
    EXPECT_EQ(backgroundOf(*bottom)->getTextureFile(), "sence_01.jpg");
    EXPECT_TRUE(bottom->meteor);
}

TEST(mainBottomLayer, NormalLevelHidesTheRedLineAndHasTheHeroine) {
    hud::stage s;
    auto bottom = s.addBottom(LEVEL);
    EXPECT_FALSE(bottom->sceneLayout().node("red_line_1").isVisible());
    ASSERT_TRUE(bottom->role);
    EXPECT_EQ(bottom->role->getAnimationName(), "gril1");
    // The same call that does nothing in the endless form must start the movement here.
    bottom->rolePlay("hit");
    EXPECT_EQ(bottom->role->getAnimation().getCurrentMovementID(), "hit");
}

TEST(mainBottomLayer, BackgroundFallsBackToTheFirstPictureStillBeneathTheRainbow) {
    struct bgCase {
        int bgPng;
        const char* picture;
        bool meteor;
    };
    // 99 has no picture and falls back to the first one, yet brings no meteor. The meteor goes
    // with a background number of 1, not with the picture shown.
    for (const bgCase& c : {bgCase{3, "sence_03.jpg", false}, bgCase{99, "sence_01.jpg", false}, bgCase{1, "sence_01.jpg", true}}) {
        SCOPED_TRACE(c.bgPng);
        hud::stage s;
        s.store().tables.levelConfig[LEVEL].bgPng = c.bgPng;
        auto bottom = s.addBottom(LEVEL);
        eng::Sprite* bg = backgroundOf(*bottom);
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->getTextureFile(), c.picture);
        // The fallback picture has to keep its place below the fever layer, or it would cover the
        // rainbow.
        EXPECT_LT(bg->getLocalZOrder(), bottom->feverLayer->getLocalZOrder());
        EXPECT_EQ(static_cast<bool>(bottom->meteor), c.meteor);
    }
}

TEST(mainBottomLayer, FeverDoublesThePocketsWithItsCuesAndEndsWithItsOutTimeline) {
    hud::stage s;
    auto bottom = s.addBottom(LEVEL);
    // Reads the five labels afresh on each call and puts a space after each, hence the space at
    // the end of the expected strings.
    auto values = [&] {
        std::string v;
        for (auto& l : bottom->springScore) v += l->getString() + " ";
        return v;
    };
    EXPECT_EQ(values(), "100 500 1000 500 100 ");
    EXPECT_FALSE(bottom->feverLayer->isVisible());

    bottom->setFever(true);
    EXPECT_TRUE(bottom->feverLayer->isVisible());
    EXPECT_EQ(bottom->feverAni->current(), "loop2");
    EXPECT_EQ(values(), "200 1000 2000 1000 200 ");
    EXPECT_EQ(s.t.audio().count("playEffect", "feit1.mp3"), 1);
    // One looping sound runs for as long as the fever does; ending the fever must stop it, or it
    // would play on.
    EXPECT_EQ(s.t.audio().loopingEffects().size(), 1u);

    bottom->setFever(false);
    EXPECT_EQ(bottom->feverAni->current(), "out");
    EXPECT_TRUE(bottom->feverLayer->isVisible());  // the "out" timeline takes it away
    EXPECT_TRUE(s.t.audio().loopingEffects().empty());
    // The values drop back at once, while the "out" timeline is still to run.
    EXPECT_EQ(values(), "100 500 1000 500 100 ");
}

TEST(mainBottomLayer, PocketLabelsRiseAndSinkByFiftyAndTheMovesAddUp) {
    hud::stage s;
    auto bottom = s.addBottom(LEVEL);
    // Later heights are measured from this one: two rises of 50 give y0 + 100, and one sink brings
    // it back to y0 + 50.
    const float y0 = bottom->springScore[2]->getPositionY();
    bottom->showSpringScore(true);
    // Each move gets 20 frames to finish before the next begins, so the sums come out exact.
    s.t.stepFrames(20);
    bottom->showSpringScore(true);
    s.t.stepFrames(20);
    EXPECT_FLOAT_EQ(bottom->springScore[2]->getPositionY(), y0 + 100);
    bottom->showSpringScore(false);
    s.t.stepFrames(20);
    EXPECT_FLOAT_EQ(bottom->springScore[2]->getPositionY(), y0 + 50);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(bottom->springScore[i]->getScale(), levelScenery::POCKET_LABELS[i].scale);
}

TEST(mainBottomLayer, AimArrowIsTheThirdTag100AndFollowsTheBridge) {
    hud::stage s;
    auto bottom = s.addBottom(LEVEL);
    ASSERT_TRUE(bottom->aim);
    // Compares addresses: aim has to be the layout's own node, not a second arrow.
    EXPECT_EQ(bottom->aim.get(), bottom->sceneLayout().find("aim"));
    EXPECT_FALSE(bottom->aim->isVisible());
    bottom->setAimVisible(true);
    // The angle goes through unchanged, sign included: -35 in gives a rotation of -35.
    bottom->setAimAngle(-35);
    EXPECT_TRUE(bottom->aim->isVisible());
    EXPECT_FLOAT_EQ(bottom->aim->getRotation(), -35);
    bottom->setAimVisible(false);
    EXPECT_FALSE(bottom->aim->isVisible());
}

TEST(mainBottomLayer, PetIsTheSignsFigureAndAPlayerWithoutASignHasNone) {
    {
        hud::stage s;
        s.store().userInfo.constell = 7;
        auto bottom = s.addBottom(LEVEL);
        ASSERT_TRUE(bottom->pet);
        EXPECT_EQ(bottom->pet->getAnimationName(), "Libra");
        EXPECT_FALSE(bottom->petPic->isVisible());
        // The figure takes the marker's place: same parent, 20 units lower, with the marker
        // hidden.
        EXPECT_EQ(bottom->pet->getParent(), bottom->petPic->getParent());
        EXPECT_FLOAT_EQ(bottom->pet->getPositionY(), bottom->petPic->getPositionY() - 20);
        // "hit" goes back to "stand" by itself.
        bottom->petPlay("hit");
        // Gives up after 600 frames, so a movement that doesn't return to "stand" fails the test
        // instead of hanging it.
        ASSERT_TRUE(s.t.stepUntil([&] { return bottom->pet->getAnimation().getCurrentMovementID() == "stand"; }, 600));
    }
    // No sign at all, then the numbers just outside 1 to 12. The trace shows the unset one as -1.
    for (std::optional<int> sign : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{13}}) {
        SCOPED_TRACE(sign.value_or(-1));
        hud::stage s;
        s.store().userInfo.constell = sign;
        auto bottom = s.addBottom(LEVEL);
        EXPECT_FALSE(bottom->pet);
        // The place marker shows where the pet will stand once a sign is chosen.
        EXPECT_TRUE(bottom->petPic->isVisible());
        bottom->petPlay("hit");  // no pet, nothing happens
        // An empty pet pointer doesn't prove that nothing was added, so the marker's siblings are
        // searched for a figure too.
        for (std::size_t i = 0; i < bottom->petPic->getParent()->getChildrenCount(); ++i)
            EXPECT_FALSE(dynamic_cast<eng::anim::Armature*>(bottom->petPic->getParent()->getChildAt(i)));
    }
}

}  // namespace
