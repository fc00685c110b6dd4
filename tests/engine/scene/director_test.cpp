/*
 * Drives a director through frame sizes, ticks and scene changes, and checks what is seen at each
 * point. The fit test uses a bare director, as it needs no scene. The others run a scene in a test
 * application and record events from callbacks while stepping frames. Their shared subject is
 * timing: scene replacement and delayed removal are requested first and take effect at the end of
 * a tick, so hooks earlier in that tick still see the old state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

using eng::Director;
using eng::FitMode;
using eng::Size;

TEST(Director, FitRule) {
    struct Case { Size frame; FitMode fit; float visibleW, visibleH; };
    const Case cases[] = {
        {{640, 1136}, FitMode::FixedWidth, 640, 1136},       // the design proportion, 0.5634
        {{1080, 1920}, FitMode::FixedWidth, 640, 1137.7778f},  // 9:16 = 0.5625
        {{564, 1000}, FitMode::FixedWidth, 640, 1134.7518f},   // exactly 0.564
        {{640, 960}, FitMode::FixedHeight, 757.3333f, 1136},   // 2:3 = 0.667
        {{768, 1024}, FitMode::FixedHeight, 852, 1136},        // 3:4 = 0.75
        {{1125, 2436}, FitMode::FixedWidth, 640, 1385.8133f},  // a tall phone
    };
    for (const auto& c : cases) {
        Director d;
        // One side stays at its design length and the other follows from the frame's proportion.
        // For 1080 x 1920 the width is 640 and the height 640 * 1920 / 1080 = 1137.78; for 640 x
        // 960 the height is 1136 and the width 1136 * 640 / 960 = 757.33. A proportion of exactly
        // 0.564 still keeps the width.
        d.setFrameSize(c.frame);
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_EQ(d.getFitMode(), c.fit);
        EXPECT_NEAR(d.getVisibleSize().width, c.visibleW, 1e-2);
        EXPECT_NEAR(d.getVisibleSize().height, c.visibleH, 1e-2);
        EXPECT_NEAR(d.getVisibleCenter().x, c.visibleW / 2, 1e-2);
        EXPECT_NEAR(d.getVisibleCenter().y, c.visibleH / 2, 1e-2);
        EXPECT_EQ(d.getVisibleOrigin(), eng::Vec2(0, 0));
        // The screen's corners map to the visible area's corners.
        const eng::Vec2 topRight = d.screenToDesign({c.frame.width, 0});
        // Screen coordinates start at the top left, so y 0 has to become the full visible height.
        EXPECT_NEAR(topRight.x, c.visibleW, 1e-2);
        EXPECT_NEAR(topRight.y, c.visibleH, 1e-2);
    }
}

TEST(Director, TickOrder) {
    test::TestApp app;
    auto scene = app.runScene();
    std::vector<std::string> order;
    auto node = eng::Node::create();
    scene->addChild(node);
    auto listener = std::make_shared<eng::TouchListener>();
    listener->onBegan = [&](const eng::Touch&) { order.push_back("touch"); return true; };
    // The node is made large enough to contain the touch at (10, 10), as otherwise the touch entry
    // would be missing.
    node->setContentSize({2000, 2000});
    node->addTouchListener(listener);
    app.director().addTickHook(eng::TickPhase::Network, [&] { order.push_back("network"); });
    app.director().addTickHook(eng::TickPhase::Animation, [&] { order.push_back("animation"); });
    app.director().addTickHook(eng::TickPhase::LateUpdate, [&] { order.push_back("late"); });
    app.director().addTickHook(eng::TickPhase::EndOfTick, [&] { order.push_back("end"); });
    // The action, update and timer are added after the hooks, yet are expected between them. The
    // order therefore comes from the tick's phases and not from the order of registration.
    node->runAction(eng::CallFunc::create([&] { order.push_back("action"); }));
    node->scheduleUpdate([&](double) { order.push_back("update"); });
    // A delay of 0 fires in the very first tick, but still after that tick's update.
    node->scheduleOnce("t", [&](double) { order.push_back("timer"); }, 0);
    app.director().queueTouch(eng::TouchPhase::Began, 0, {10, 10});
    app.stepFrames(1);
    const std::vector<std::string> want{"touch", "network", "action", "animation", "update", "timer", "late", "end"};
    EXPECT_EQ(order, want);
}

TEST(Director, ReplaceSceneAtEndOfTickNeverStacks) {
    test::TestApp app;
    std::vector<std::string> log;
    auto first = app.runScene();
    first->setOnExitCallback([&] { log.push_back("first exit"); });
    auto second = eng::Scene::create();
    second->setOnEnterCallback([&] { log.push_back("second enter"); });
    auto third = eng::Scene::create();
    eng::NodeRef<eng::Node> ref(first);
    app.director().replaceScene(second);
    // The request alone changes nothing, and the old scene keeps running until the tick ends.
    EXPECT_EQ(app.runningScene(), first.get());
    app.director().addTickHook(eng::TickPhase::LateUpdate, [&] { log.push_back("late"); });
    app.stepFrames(1);
    EXPECT_EQ(app.runningScene(), second.get());
    // The old scene leaves before the new one enters, so the two are not running together.
    EXPECT_EQ((std::vector<std::string>{"late", "first exit", "second enter"}), log);
    EXPECT_FALSE(first->isRunning());
    // The local pointer still holds the first scene, so the reference turns empty because of the
    // cleanup and not because the object is gone.
    EXPECT_FALSE(ref);  // the old scene was cleaned up
    // Two requests in one tick: the last wins, the other never enters.
    app.director().replaceScene(first);
    app.director().replaceScene(third);
    app.stepFrames(1);
    EXPECT_EQ(app.runningScene(), third.get());
    EXPECT_FALSE(first->isRunning());
}

TEST(Director, HooksCanBeRemovedFromInsideAHook) {
    test::TestApp app;
    app.runScene();
    int a = 0, b = 0;
    int idB = 0;
    // Both ids are captured by reference, so the hook reads them when it runs, after both have
    // been assigned.
    int idA = app.director().addTickHook(eng::TickPhase::Network, [&] {
        ++a;
        app.director().removeTickHook(idA);
        app.director().removeTickHook(idB);
    });
    idB = app.director().addTickHook(eng::TickPhase::Network, [&] { ++b; });
    app.stepFrames(3);
    EXPECT_EQ(a, 1);
    // The second hook belongs to the same phase and comes later in it. It must be skipped even in
    // the tick that removes it, so its count stays 0 instead of 1.
    EXPECT_EQ(b, 0);
}

TEST(Director, RemoveLaterWaitsForEndOfTick) {
    test::TestApp app;
    auto scene = app.runScene();
    auto n = eng::Node::create();
    scene->addChild(n);
    bool seenInLate = false;
    // This hook runs after the removal was requested but before the tick ends, so the node must
    // still have its parent.
    app.director().addTickHook(eng::TickPhase::LateUpdate, [&] { seenInLate = n->getParent() != nullptr; });
    app.director().removeLater(n);
    app.stepFrames(1);
    EXPECT_TRUE(seenInLate);
    EXPECT_EQ(n->getParent(), nullptr);
    // The test's own pointer keeps the node alive, so its state can be read after it has left the
    // scene.
    EXPECT_FALSE(n->isRunning());
}
