/*
 * Steps an app frame by frame and compares actions with exact tick counts and node values, one
 * tick being 1/60 s. Tables cover durations, end values and easing curves; the later tests stop,
 * pause, resume and share actions. A Fixture supplies a node already attached to the running
 * scene, because actions on a detached node do not advance. Each table case that runs an action
 * gets its own Fixture, so nothing left running can affect the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "support/TestApp.h"

using namespace eng;

namespace {

// The member order matters: scene is made from app and node is added to scene, so each initializer
// needs the members above it.
struct Fixture {
    test::TestApp app;
    std::shared_ptr<Scene> scene = app.runScene();
    std::shared_ptr<Node> node = [this] {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }();

    // Ticks until `a` is done; the number of ticks it took (capped at 10000).
    int ticksToFinish(const ActionPtr& a) {
        // Follow the pointer that runAction returns rather than a, because an action that is
        // already running elsewhere is cloned.
        Action* running = node->runAction(a);
        int n = 0;
        // The cap lets an action that never finishes fail the comparison instead of hanging the
        // test.
        while (!running->isDone() && n < 10000) {
            app.stepFrames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST(ActionTiming, CompletesOnTheFirstTickReachingItsDuration) {
    struct Case { std::string name; std::function<ActionPtr()> make; int ticks; };
    // The count is the duration in ticks, rounded up, and at least 1: 0.51 s is 30.6 ticks, so 31.
    // In the leftover case the first delay ends 0.4 ticks before tick 31 does, and that rest goes
    // to the second delay; dropping it would give 31 + 30 = 61 instead of 60. Repeating 0.1 s
    // three times is 3 x 6 = 18, so rounding must not cost an extra tick.
    const std::vector<Case> cases = {
        {"delay 0", [] { return Delay::create(0); }, 1},
        {"call", [] { return CallFunc::create([] {}); }, 1},
        {"delay one tick", [] { return Delay::create(1.0 / 60); }, 1},
        {"delay 0.5", [] { return Delay::create(0.5); }, 30},
        {"move 1 s", [] { return MoveTo::create(1.0, {10, 0}); }, 60},
        {"between ticks", [] { return Delay::create(0.51); }, 31},
        {"sequence 0.5 + 0.5", [] { return Sequence::create(Delay::create(0.5), Delay::create(0.5)); }, 60},
        {"sequence carries leftover", [] { return Sequence::create(Delay::create(0.51), Delay::create(0.49)); }, 60},
        {"sequence of instants", [] { return Sequence::create(CallFunc::create([] {}), CallFunc::create([] {})); }, 1},
        {"spawn takes the longest", [] { return Spawn::create(Delay::create(0.25), Delay::create(0.5)); }, 30},
        {"repeat 3 x 0.1", [] { return Repeat::create(Delay::create(0.1), 3); }, 18},
        {"repeat 0", [] { return Repeat::create(Delay::create(1), 0); }, 1},
        {"eased", [] { return EaseSineInOut::create(MoveBy::create(0.25, {5, 5})); }, 15},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.ticksToFinish(c.make()), c.ticks) << c.name;
    }
}

TEST(ActionTiming, EndValuesAndMidpoints) {
    Fixture f;
    f.node->setPosition(0, 0);
    f.node->runAction(MoveTo::create(1.0, {60, -120}));
    f.app.stepFrames(30);
    EXPECT_NEAR(f.node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(f.node->getPositionY(), -60, 1e-3);
    f.app.stepFrames(30);
    // The final position is compared exactly, so the last tick has to land on the target and not
    // merely near it.
    EXPECT_EQ(f.node->getPosition(), Vec2(60, -120));
    EXPECT_EQ(f.node->getNumberOfRunningActions(), 0u);

    struct Case { std::string name; ActionPtr action; std::function<void(Node&)> check; };
    // No case lasts longer than 0.5 s, so the same 30 ticks finish them all. The rotation must
    // read 350 at the end although the short way from 0 runs down to -10, and blinking must not
    // leave the node hidden.
    const std::vector<Case> cases = {
        {"scale to", ScaleTo::create(0.5, 2, 3), [](Node& n) { EXPECT_EQ(n.getScaleX(), 2); EXPECT_EQ(n.getScaleY(), 3); }},
        {"scale by", ScaleBy::create(0.5, 2), [](Node& n) { EXPECT_EQ(n.getScale(), 2); }},
        {"rotate to the short way", RotateTo::create(0.5, 350), [](Node& n) { EXPECT_EQ(n.getRotation(), 350); }},
        {"rotate by", RotateBy::create(0.5, 720), [](Node& n) { EXPECT_NEAR(n.getRotation(), 720, 1e-3); }},
        {"fade out", FadeOut::create(0.5), [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fade to", FadeTo::create(0.5, 100), [](Node& n) { EXPECT_EQ(n.getOpacity(), 100); }},
        {"tint", TintTo::create(0.5, 10, 20, 30), [](Node& n) { EXPECT_EQ(n.getColor(), Color(10, 20, 30)); }},
        {"blink restores", Blink::create(0.5, 3), [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"bezier by", BezierBy::create(0.5, {{0, 100}, {100, 100}, {100, 0}}),
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 0)); }},
        {"bezier to", BezierTo::create(0.5, {{0, 100}, {100, 100}, {40, 50}}),
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(40, 50)); }},
        {"hide", Hide::create(), [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
    };
    for (const auto& c : cases) {
        Fixture g;
        g.node->runAction(c.action);
        g.app.stepFrames(30);
        c.check(*g.node);
    }
}

TEST(ActionTiming, RotateToTakesTheShortWay) {
    Fixture f;
    f.node->setRotation(10);
    // Turning the long way, from 10 up to 350, would read 180 at the halfway point.
    f.node->runAction(RotateTo::create(1.0, 350));
    f.app.stepFrames(30);
    EXPECT_NEAR(f.node->getRotation(), 0, 1e-3);  // halfway from 10 down to -10
}

TEST(Easing, SineCurves) {
    struct Case { EaseKind kind; float t; float want; };
    // SineIn at one half is 1 - cos(45 degrees), about 0.293. SineInOut at one quarter is half of
    // that, about 0.146.
    const Case cases[] = {
        {EaseKind::SineIn, 0, 0},      {EaseKind::SineIn, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {EaseKind::SineIn, 1, 1},      {EaseKind::SineOut, 0.5f, std::sin(3.14159265f / 4)},
        {EaseKind::SineOut, 1, 1},     {EaseKind::SineInOut, 0.25f, 0.1464466f},
        {EaseKind::SineInOut, 0.5f, 0.5f}, {EaseKind::SineInOut, 1, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(Ease::curve(c.kind, c.t), c.want, 1e-5);
    Fixture f;
    f.node->runAction(EaseSineIn::create(MoveTo::create(1.0, {100, 0})));
    f.app.stepFrames(30);
    // Halfway through the time the node is at about 29.3, not 50, which shows that the curve is
    // applied to the wrapped move.
    EXPECT_NEAR(f.node->getPositionX(), 100 * (1 - std::cos(3.14159265 / 4)), 1e-2);
    f.app.stepFrames(30);
    EXPECT_EQ(f.node->getPositionX(), 100);
}

TEST(ActionControl, StopPauseResumeByNodeAndTag) {
    Fixture f;
    // Both actions change their value by 1 per tick, so position and rotation read directly as the
    // number of ticks each has run.
    auto tagged = MoveBy::create(1.0, {60, 0});
    tagged->setTag(5);
    f.node->runAction(tagged);
    f.node->runAction(RotateBy::create(1.0, 60));
    EXPECT_EQ(f.node->getActionByTag(5), tagged.get());
    f.app.stepFrames(10);
    // The tag pause holds the move alone: after 20 ticks it has run 10 and the rotation 20.
    f.node->pauseActionsByTag(5);
    f.app.stepFrames(10);
    EXPECT_NEAR(f.node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(f.node->getRotation(), 20, 1e-3);
    f.node->resumeActionsByTag(5);
    // Pausing the whole node also holds the action just resumed by its tag.
    f.node->pauseActions();
    f.app.stepFrames(10);
    EXPECT_NEAR(f.node->getRotation(), 20, 1e-3);
    f.node->resumeActions();
    f.app.stepFrames(10);
    // Continues from 10, so the ticks spent paused are not made up.
    EXPECT_NEAR(f.node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(f.node->getRotation(), 30, 1e-3);
    // Stopping leaves the node where it is, at 20, without jumping to the end of the move at 60.
    f.node->stopActionByTag(5);
    EXPECT_EQ(f.node->getActionByTag(5), nullptr);
    EXPECT_EQ(f.node->getNumberOfRunningActions(), 1u);
    f.node->stopAllActions();
    f.app.stepFrames(10);
    EXPECT_NEAR(f.node->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(f.node->getRotation(), 30, 1e-3);
}

TEST(ActionControl, StoppingASequenceMidwayRunsNothingMore) {
    Fixture f;
    int calls = 0;
    // The first call runs on tick 1 and the second is due after the half second, around tick 30.
    // Stopping at tick 10 and then stepping 60 more would expose a call that still fired.
    auto seq = Sequence::create(CallFunc::create([&] { ++calls; }), Delay::create(0.5), CallFunc::create([&] { ++calls; }));
    f.node->runAction(seq);
    f.app.stepFrames(10);
    f.node->stopAction(seq.get());
    f.app.stepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST(ActionControl, RepeatForeverKeepsGoingAndRunningTheSameActionTwiceClones) {
    Fixture f;
    int calls = 0;
    // One round is 6 ticks, so 60 ticks make 10 calls; a tick lost between rounds would lower the
    // count.
    f.node->runAction(RepeatForever::create(Sequence::create(Delay::create(0.1), CallFunc::create([&] { ++calls; }))));
    f.app.stepFrames(60);
    EXPECT_EQ(calls, 10);
    auto other = Node::create();
    f.scene->addChild(other);
    auto move = MoveBy::create(0.5, {10, 0});
    Action* a = f.node->runAction(move);
    // The same move is still running on the first node. The second gets a clone, so each keeps its
    // own progress and both reach 10.
    Action* b = other->runAction(move);
    EXPECT_NE(a, b);
    f.app.stepFrames(30);
    EXPECT_EQ(other->getPositionX(), 10);
    EXPECT_EQ(f.node->getPositionX(), 10);
}

TEST(ActionControl, ActionStartedFromAnActionWaitsForTheNextTick) {
    Fixture f;
    auto other = Node::create();
    f.scene->addChild(other);
    int ticks = 0;
    // The inner move lasts exactly one tick, so position 0 after the first step shows that it was
    // not advanced in the tick that started it.
    f.node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1.0 / 60, {1, 0})); }));
    f.app.stepFrames(1);
    EXPECT_EQ(other->getPositionX(), 0);
    ++ticks;
    f.app.stepFrames(1);
    EXPECT_EQ(other->getPositionX(), 1);
}

TEST(ActionControl, ActionsWaitUntilTheNodeRuns) {
    test::TestApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    // The action is accepted before the node has a parent, but its time starts with addChild: a
    // full 30 ticks are still needed afterwards.
    n->runAction(MoveBy::create(0.5, {30, 0}));
    app.stepFrames(10);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    app.stepFrames(30);
    EXPECT_EQ(n->getPositionX(), 30);
}

TEST(ActionControl, ProgressActions) {
    Fixture f;
    auto p = ProgressTimer::create(nullptr);
    f.scene->addChild(p);
    p->setPercentage(20);
    p->runAction(ProgressTo::create(0.5, 80));
    f.app.stepFrames(15);
    EXPECT_NEAR(p->getPercentage(), 50, 1e-3);
    f.app.stepFrames(15);
    EXPECT_EQ(p->getPercentage(), 80);
    // A percentage above 100 is clamped by the setter.
    p->setPercentage(150);
    EXPECT_EQ(p->getPercentage(), 100);
}
