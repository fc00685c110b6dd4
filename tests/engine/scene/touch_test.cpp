/*
 * Checks which touch listeners hear a touch and in what order. A recorder adds full-screen nodes
 * whose listeners write to one shared log, so overlapping nodes compete for the same point and the
 * log shows who was asked, who claimed and who was told of the end. Began goes from the front-most
 * node to the back; later events go to the listeners that claimed it. The last two tests cover a
 * listener that does its own hit test and a scene replaced during a touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "support/TestApp.h"

using namespace eng;

namespace {

struct Recorder {
    std::vector<std::string> log;

    // A full-screen node named `name` at z `z` with a listener that claims when `claim`.
    std::shared_ptr<Node> add(Node& parent, const std::string& name, int z, bool claim, bool swallow) {
        auto n = Node::create();
        n->setName(name);
        n->setContentSize({640, 1136});
        auto l = std::make_shared<TouchListener>();
        l->swallow = swallow;
        // The lambdas copy the name but hold the recorder by raw pointer, so the recorder must
        // outlive anything that can still send an event.
        l->onBegan = [this, name, claim](const Touch&) { log.push_back(name + " began"); return claim; };
        l->onMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l->onCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        n->addTouchListener(l);
        parent.addChild(n, z);
        return n;
    }
};

}  // namespace

TEST(Touch, FrontMostFirstAndSwallowingPerListener) {
    struct Case {
        std::string name;
        bool backClaims, backSwallows, frontClaims, frontSwallows;
        std::vector<std::string> want;
    };
    // Swallowing takes effect only together with a claim: in "front declines" the front listener
    // has swallow set, but the back one is still asked. A listener that declined gets no ended
    // event.
    const std::vector<Case> cases = {
        {"front swallows", true, true, true, true, {"front began", "front ended"}},
        {"front claims without swallowing", true, false, true, false,
         {"front began", "back began", "front ended", "back ended"}},
        {"front declines", true, false, false, true, {"front began", "back began", "back ended"}},
        {"nobody claims", false, false, false, false, {"front began", "back began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        test::TestApp app;
        auto scene = app.runScene();
        // Added before the back node, so z and not order of arrival must decide who is asked
        // first.
        r.add(*scene, "front", 5, c.frontClaims, c.frontSwallows);
        r.add(*scene, "back", 1, c.backClaims, c.backSwallows);
        app.touch(TouchPhase::Began, 100, 100);
        app.touch(TouchPhase::Ended, 100, 100);
        EXPECT_EQ(r.log, c.want);
    }
}

TEST(Touch, DrawOrderDecidesNotTreeDepth) {
    Recorder r;  // outlives the app, whose shutdown cancels touches still down
    test::TestApp app;
    auto scene = app.runScene();
    // All four claim without swallowing, so each one is asked and the log shows the full order.
    // Drawing goes low.below, low, low.child, high; touches go the opposite way.
    auto low = r.add(*scene, "low", 0, true, false);
    r.add(*low, "low.child", 0, true, false);
    r.add(*low, "low.below", -1, true, false);
    r.add(*scene, "high", 1, true, false);
    app.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"high began", "low.child began", "low began", "low.below began"}));
}

TEST(Touch, HiddenPausedAndOffSceneNodesGetNothing) {
    Recorder r;  // outlives the app, whose shutdown cancels touches still down
    test::TestApp app;
    auto scene = app.runScene();
    auto hiddenParent = r.add(*scene, "hiddenParent", 0, true, false);
    r.add(*hiddenParent, "underHidden", 0, true, false);
    // Hiding the parent also silences underHidden, which is itself still set to visible.
    hiddenParent->setVisible(false);
    auto paused = r.add(*scene, "paused", 0, true, false);
    paused->pause();
    // This scene is never run, so its node must stay silent although it covers the same point.
    auto offScene = Scene::create();
    r.add(*offScene, "offScene", 0, true, false);
    auto visible = r.add(*scene, "visible", 0, true, false);
    app.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"visible began"}));
}

TEST(Touch, MovesEndsAndCancelsGoToTheClaimer) {
    Recorder r;  // outlives the app, whose shutdown cancels touches still down
    test::TestApp app;
    auto scene = app.runScene();
    r.add(*scene, "a", 0, true, true);
    std::vector<Vec2> seen;
    auto n = scene->getChildByName("a");
    // Takes the place of the recorder's own handler, so moves go to seen and no "a moved" appears
    // in the log. One move adds two entries: the current point, then the point where the touch
    // began.
    n->getTouchListeners()[0]->onMoved = [&](const Touch& t) { seen.push_back(t.location); seen.push_back(t.startLocation); };
    app.touch(TouchPhase::Began, 10, 10);
    app.touch(TouchPhase::Moved, 20, 30);
    EXPECT_EQ(seen, (std::vector<Vec2>{{20, 30}, {10, 10}}));
    app.touch(TouchPhase::Cancelled, 20, 30);
    app.touch(TouchPhase::Moved, 40, 40);  // the touch is over: nobody hears this
    EXPECT_EQ(r.log, (std::vector<std::string>{"a began", "a cancelled"}));
    // Two fingers are independent.
    r.log.clear();
    // The last argument tells the fingers apart. Both may be down on the same listener, and ending
    // the first leaves the second to get its own end.
    app.touch(TouchPhase::Began, 10, 10, 1);
    app.touch(TouchPhase::Began, 10, 10, 2);
    app.touch(TouchPhase::Ended, 10, 10, 1);
    app.touch(TouchPhase::Ended, 10, 10, 2);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a began", "a began", "a ended", "a ended"}));
}

TEST(Touch, ListenerDecidesHitsAndTapFindsTheCentre) {
    test::TestApp app;
    auto scene = app.runScene();
    auto button = Node::create();
    button->setName("button");
    button->setContentSize({100, 40});
    button->setAnchorPoint({0.5f, 0.5f});
    // Scaled, the button is 150x60 around (320, 200), so it spans x 245 to 395: 394 hits and 396
    // misses. Unscaled it would end at 370.
    button->setPosition(320, 200);
    button->setScale(1.5f);
    scene->addChild(button);
    int taps = 0;
    auto l = std::make_shared<TouchListener>();
    l->swallow = true;
    // The listener makes the hit test itself and claims by its result, so a began outside the
    // button is declined and no ended follows.
    l->onBegan = [&](const Touch& t) { return button->hitTest(t.location); };
    l->onEnded = [&](const Touch& t) { if (button->hitTest(t.location)) ++taps; };
    button->addTouchListener(l);
    EXPECT_TRUE(app.tap("button"));
    EXPECT_EQ(taps, 1);
    app.touch(TouchPhase::Began, 320 + 74, 200);  // inside only because of the scale
    app.touch(TouchPhase::Ended, 320 + 74, 200);
    EXPECT_EQ(taps, 2);
    app.touch(TouchPhase::Began, 320 + 76, 200);
    app.touch(TouchPhase::Ended, 320 + 76, 200);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(app.find<Node>("button"), button.get());
    // Looking up an unknown name returns null without failing the test, unlike tap().
    EXPECT_EQ(app.find("nothing"), nullptr);
}

TEST(Touch, ReplacingTheSceneCancelsTouchesInProgress) {
    Recorder r;  // outlives the app, whose shutdown cancels touches still down
    test::TestApp app;
    auto scene = app.runScene();
    r.add(*scene, "a", 0, true, true);
    app.touch(TouchPhase::Began, 10, 10);
    // The replacement happens at the end of the next tick, and that is when the listener is told
    // of the cancel. The ended event after it belongs to no claimed touch, so nothing more is
    // logged.
    app.director().replaceScene(Scene::create());
    app.stepFrames(1);
    app.touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a began", "a cancelled"}));
}
