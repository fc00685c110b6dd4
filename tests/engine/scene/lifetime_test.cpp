/*
 * Checks when work attached to a node runs, pauses and ends: actions, updates, timers, touch
 * listeners and bound callbacks. Removal with cleanup must stop all of it at once, even when asked
 * for from inside one of those callbacks, while a detach without cleanup must only pause it. The
 * tests attach counting or logging callbacks, advance the app by whole ticks of 1/60 s, and
 * compare the totals, so the expected numbers depend on exactly how many ticks have run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "support/TestApp.h"

using namespace eng;

namespace {

// A parent with one child, both running everything a node can run; counts what fires.
struct Busy {
    std::shared_ptr<Node> parent = Node::create();
    std::shared_ptr<Node> child = Node::create();
    int fired = 0;
    int cleanups = 0;
    std::function<void()> later;  // a bound callback, as async work would hold it

    // The callbacks capture this, so a Busy must stay at one address and outlive the nodes'
    // activity. Parent and child are in the scene before any work is attached to them.
    explicit Busy(Scene& scene) {
        parent->addChild(child);
        scene.addChild(parent);
        for (auto* n : {parent.get(), child.get()}) {
            n->setContentSize({640, 1136});
            n->runAction(RepeatForever::create(CallFunc::create([this] { ++fired; })));
            n->scheduleUpdate([this](double) { ++fired; });
            n->schedule("timer", [this](double) { ++fired; });
            auto l = std::make_shared<TouchListener>();
            // Counts into the same total as the rest, so a touch that still reached a removed node
            // would show up in fired.
            l->onBegan = [this](const Touch&) { ++fired; return true; };
            n->addTouchListener(l);
            n->addCleanupHook([this] { ++cleanups; });
        }
        // Bound to the child, not the parent, so the test also shows that removing the parent
        // disarms callbacks of its descendants.
        later = child->bind([this] { ++fired; });
    }
};

}  // namespace

TEST(Lifetime, RemovalStopsEverythingForTheNodeAndItsChildren) {
    struct Case { std::string name; std::function<void(Busy&, test::TestApp&)> remove; };
    const std::vector<Case> cases = {
        {"removeFromParent", [](Busy& b, test::TestApp&) { b.parent->removeFromParent(); }},
        {"removeChild", [](Busy& b, test::TestApp&) { b.parent->getParent()->removeChild(b.parent.get()); }},
        {"removeAllChildren", [](Busy& b, test::TestApp&) { b.parent->getParent()->removeAllChildren(); }},
        {"scene replaced", [](Busy&, test::TestApp& app) { app.director().replaceScene(Scene::create()); }},
        {"removeLater", [](Busy& b, test::TestApp& app) { app.director().removeLater(b.parent); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        auto scene = app.runScene();
        Busy b(*scene);
        // Busy keeps owning the child throughout, so the reference going empty below shows that
        // NodeRef follows removal from the scene and not just destruction.
        NodeRef<Node> ref(b.child);
        app.stepFrames(1);
        EXPECT_EQ(b.fired, 6);  // two actions, two updates, two timers
        c.remove(b, app);
        app.stepFrames(1);  // a replaced scene or a late removal goes at the end of this tick
        // The baseline is taken after the extra tick because with the two deferred removals the
        // callbacks may still fire during it. From here on the count must not move.
        const int before = b.fired;
        app.touch(TouchPhase::Began, 100, 100);
        app.touch(TouchPhase::Ended, 100, 100);
        app.stepFrames(5);
        b.later();
        EXPECT_EQ(b.fired, before);
        // One hook on the parent and one on the child: a cleanup run twice for the same node would
        // give more than 2.
        EXPECT_EQ(b.cleanups, 2);
        EXPECT_FALSE(ref);
        EXPECT_EQ(b.child->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(b.child->isUpdateScheduled());
        EXPECT_FALSE(b.child->isScheduled("timer"));
    }
}

TEST(Lifetime, RemovalFromInsideCallbacks) {
    // arm attaches work to the node that will call the given function, which removes that node.
    // The RemoveSelf case ignores the function because the action does the removing.
    struct Case { std::string name; std::function<void(Node&, std::function<void()>)> arm; };
    const std::vector<Case> cases = {
        {"action call", [](Node& n, std::function<void()> rm) { n.runAction(CallFunc::create(rm)); }},
        {"sequence then more", [](Node& n, std::function<void()> rm) {
             n.runAction(Sequence::create(CallFunc::create(rm), CallFunc::create([] { ADD_FAILURE() << "ran after removal"; })));
         }},
        {"remove self action", [](Node& n, std::function<void()>) {
             n.runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([] { ADD_FAILURE() << "ran after removal"; })));
         }},
        {"update", [](Node& n, std::function<void()> rm) { n.scheduleUpdate([rm](double) { rm(); }); }},
        {"timer", [](Node& n, std::function<void()> rm) {
             n.schedule("a", [rm](double) { rm(); });
             // Due in the same tick as "a", so the node's remaining timers must be dropped in the
             // middle of the tick, not at its end.
             n.schedule("b", [](double) { ADD_FAILURE() << "timer ran after removal"; });
         }},
        {"touch", [](Node& n, std::function<void()> rm) {
             auto l = std::make_shared<TouchListener>();
             // Claims the touch after removing the node; the claim must not bring the ended event
             // to it.
             l->onBegan = [rm](const Touch&) { rm(); return true; };
             l->onEnded = [](const Touch&) { ADD_FAILURE() << "ended after removal"; };
             n.addTouchListener(l);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        auto scene = app.runScene();
        auto victim = Node::create();
        victim->setContentSize({640, 1136});
        auto sibling = Node::create();
        scene->addChild(victim);
        scene->addChild(sibling);
        int siblingTicks = 0;
        // The sibling shows that a removal in the middle of a tick does not make the scene skip or
        // repeat its other nodes.
        sibling->scheduleUpdate([&](double) { ++siblingTicks; });
        // Watches for destruction without prolonging the node's life. The removing callback holds
        // a raw pointer for the same reason: a shared one, stored in the node's own action or
        // listener, would keep the node alive.
        std::weak_ptr<Node> weak = victim;
        // Drop our own reference: the parent's is the last one, so removal destroys it.
        c.arm(*victim, [raw = victim.get()] { raw->removeFromParent(); });
        victim.reset();
        app.touch(TouchPhase::Began, 10, 10);
        app.touch(TouchPhase::Ended, 10, 10);
        app.stepFrames(2);
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        // Two ticks come from stepFrames and one from each of the two touch calls.
        EXPECT_EQ(siblingTicks, 4);
    }
}

TEST(Lifetime, DetachWithoutCleanupKeepsActionsForTheNewParent) {
    test::TestApp app;
    auto scene = app.runScene();
    auto a = Node::create(), b = Node::create(), n = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->addChild(n);
    // 30 units in 0.5 s is 1 unit per tick. Ten ticks reach x = 10, the ten while detached add
    // nothing, and the last twenty finish at 30.
    n->runAction(MoveBy::create(0.5, {30, 0}));
    NodeRef<Node> ref(n);
    app.stepFrames(10);
    n->removeFromParentAndCleanup(false);
    app.stepFrames(10);  // not in the scene: paused
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    b->addChild(n);
    app.stepFrames(20);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    // Without cleanup the reference stays valid across the change of parent.
    EXPECT_TRUE(ref);
}

TEST(Lifetime, UpdateCallbackSetReplacedStoppedRestarted) {
    test::TestApp app;
    auto scene = app.runScene();
    std::string log;
    scene->scheduleUpdate([&](double) { log += "a"; });
    app.stepFrames(2);
    scene->scheduleUpdate([&](double) { log += "b"; });
    app.stepFrames(1);
    scene->unscheduleUpdate();
    app.stepFrames(2);
    // With no argument the last callback is resumed, which gives the second "b" in the log.
    scene->scheduleUpdate();
    app.stepFrames(1);
    // Replaced from inside itself: the new one runs from the next tick.
    scene->scheduleUpdate([&](double) {
        log += "c";
        scene->scheduleUpdate([&](double) { log += "d"; });
    });
    app.stepFrames(2);
    EXPECT_EQ(log, "aabbcd");
    // Actions are independent of the update.
    scene->unscheduleUpdate();
    // A duration of one tick, so a single step completes the move.
    scene->runAction(MoveBy::create(1.0 / 60, {1, 0}));
    app.stepFrames(1);
    EXPECT_EQ(scene->getPositionX(), 1);
}

TEST(Timers, IntervalDelayRepeatAndOnce) {
    test::TestApp app;
    auto scene = app.runScene();
    std::vector<std::uint64_t> every, once, limited;
    // 0.1 s is 6 ticks, so it fires on ticks 6, 12 and so on up to 60, ten times in all.
    scene->schedule("every", [&](double) { every.push_back(app.director().getFrameCount()); }, 0.1);
    scene->scheduleOnce("once", [&](double) { once.push_back(app.director().getFrameCount()); }, 0.25);
    // The arguments are interval, repeat and delay. The first call comes after the 0.5 s delay, on
    // tick 30, with no interval added; a repeat of 2 means two further calls, 3 ticks apart, on
    // ticks 33 and 36.
    scene->schedule("limited", [&](double) { limited.push_back(app.director().getFrameCount()); }, 0.05, 2, 0.5);
    app.stepFrames(60);
    // Frame counts are taken during the tick, before it is counted: tick n sees n - 1.
    EXPECT_EQ(every, (std::vector<std::uint64_t>{5, 11, 17, 23, 29, 35, 41, 47, 53, 59}));
    EXPECT_EQ(once, (std::vector<std::uint64_t>{14}));  // 0.25 s = 15 ticks
    EXPECT_EQ(limited, (std::vector<std::uint64_t>{29, 32, 35}));
    // A one-shot timer drops its own entry after firing, while a repeating one stays until
    // unscheduled.
    EXPECT_FALSE(scene->isScheduled("once"));
    EXPECT_TRUE(scene->isScheduled("every"));
    scene->unschedule("every");
    app.stepFrames(10);
    EXPECT_EQ(every.size(), 10u);
}

TEST(Lifetime, NodeRefOfANodeNeverOwnedIsEmpty) {
    // No shared_ptr owns this node, so there is no lifetime to follow: the reference starts empty
    // and a callback bound to it does nothing.
    Node stack;
    NodeRef<Node> ref(&stack);
    EXPECT_FALSE(ref);
    int calls = 0;
    stack.bind([&] { ++calls; })();
    EXPECT_EQ(calls, 0);
}

TEST(Lifetime, BoundCallbacksTakeArgumentsAndMayKeepState) {
    test::TestApp app;
    auto scene = app.runScene();
    auto n = Node::create();
    scene->addChild(n);
    int sum = 0;
    // The counter lives inside the bound callback and survives between calls: 10 * 1 + 10 * 2 =
    // 30. After the removal a further call would add 10 * 3 if it still ran.
    auto add = n->bind([&sum, calls = 0](int v) mutable { sum += v * ++calls; });
    add(10);
    add(10);
    EXPECT_EQ(sum, 30);
    n->removeFromParent();
    add(10);
    EXPECT_EQ(sum, 30);
}
