/*
 * Runs the HTTP client and the physics world attached to a Director and checks what they do within
 * its tick. A small local server answers the requests, and the tests alternate between waiting on
 * the sockets and stepping frames, since replies are delivered by the tick. Covered are the order
 * of touches, replies and actions, the silencing of requests whose owner left the scene, and
 * bodies that move with the tick and end with their scene.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TestApp.h"
#include "engine/action/Actions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace std::chrono_literals;

class QuickServer {
public:
    QuickServer() {
        m_server.Get("/hello", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content("hello", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known here, and a free port
        // avoids clashes between runs. The constructor returns once the server is running, so a
        // test can send at once.
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    // stop() makes the listening call return, which lets join() finish. Destroying a thread that
    // is still joinable would end the process.
    ~QuickServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/hello"; }

    std::atomic<int> hits{0};
    int port = 0;

private:
    httplib::Server m_server;
    std::thread m_thread;
};

// Ticks until the condition holds, letting the sockets catch up between ticks (bounded).
template <class Done>
bool tickUntil(test::TestApp& app, eng::HttpClient& client, Done done) {
    // Gives up after 2000 ticks, so a reply that never comes fails the test instead of hanging it.
    // The condition is asked once more at the end, because the loop can stop for either reason.
    for (int i = 0; i < 2000 && !done(); ++i) {
        client.wait(5);
        app.stepFrames(1);
    }
    return done();
}

TEST(HttpOnTheTick, RepliesArriveAfterTouchesAndBeforeActions) {
    QuickServer server;
    test::TestApp app;
    auto scene = app.runScene();
    eng::HttpClient client;
    client.attach(app.director());

    std::vector<std::string> log;
    auto pad = eng::Node::create();
    pad->setContentSize({640, 1136});
    scene->addChild(pad);
    auto listener = std::make_shared<eng::TouchListener>();
    listener->onBegan = [&](const eng::Touch&) {
        log.push_back("touch");
        return false;
    };
    pad->addTouchListener(listener);
    pad->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { log.push_back("action"); })));

    bool delivered = false;
    client.get(server.url(), 10, [&](const eng::HttpResponse& response) {
        EXPECT_EQ(response.body, "hello");
        log.push_back("http");
        delivered = true;
    });
    for (int i = 0; i < 2000 && !delivered; ++i) {
        client.wait(5);
        // Clearing before each tick leaves only the entries of the tick that delivered the reply,
        // however many ticks passed while waiting.
        log.clear();
        app.director().queueTouch(eng::TouchPhase::Began, 1, {320, 568});
        app.stepFrames(1);
        // The touch is ended after the step, so the next round can begin a new one with the same
        // id.
        app.director().queueTouch(eng::TouchPhase::Ended, 1, {320, 568});
    }
    ASSERT_TRUE(delivered);
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "http", "action"}));

    client.detach();
    bool late = false;
    client.get(server.url(), 10, [&](const eng::HttpResponse&) { late = true; });
    for (int i = 0; i < 50; ++i) {
        client.wait(5);
        app.stepFrames(1);
    }
    // wait() moves the sockets along but does not run the callback; that takes a poll.
    EXPECT_FALSE(late);  // detached: the tick no longer polls
    client.poll();
    client.wait(100);
    client.poll();
}

TEST(HttpOnTheTick, RequestsOfARemovedOwnerNeverCallBack) {
    QuickServer server;
    test::TestApp app;
    auto scene = app.runScene();
    eng::HttpClient client;
    client.attach(app.director());

    auto popup = eng::Node::create();
    auto keeper = eng::Node::create();
    scene->addChild(popup);
    scene->addChild(keeper);
    auto child = eng::Node::create();
    popup->addChild(child);  // bound to a child: removing the parent is enough

    int orphanCalls = 0, keptCalls = 0;
    eng::HttpRequest request;
    request.url = server.url();
    request.owner = child;
    client.send(request, [&](const eng::HttpResponse&) { ++orphanCalls; });
    request.owner = keeper;
    client.send(request, [&](const eng::HttpResponse&) { ++keptCalls; });

    // Removed before the first tick, so neither reply can have been delivered yet. The test still
    // holds both nodes, so it is leaving the scene, not being destroyed, that must silence the
    // request.
    popup->removeFromParent();
    ASSERT_TRUE(tickUntil(app, client, [&] { return keptCalls > 0; }));
    ASSERT_TRUE(tickUntil(app, client, [&] { return client.pendingCount() == 0; }));
    // The kept reply proves that the server answers, and these extra ticks give a wrong callback
    // time to show up.
    app.stepFrames(5);
    EXPECT_EQ(orphanCalls, 0);
    EXPECT_EQ(keptCalls, 1);
}

TEST(PhysicsOnTheTick, AutomaticSteppingFollowsTheTickUntilSwitchedOff) {
    test::TestApp app;
    auto scene = app.runScene();
    eng::PhysicsWorld world;
    world.setGravity({0, -600});
    world.attach(app.director());

    auto bubble = eng::Node::create();
    scene->addChild(bubble);
    eng::BodyDef def;
    def.radius = 29;
    def.position = {320, 900};
    eng::BodyId body = world.createBody(def, bubble.get());

    app.stepFrames(30);
    // Half a second of free fall: y = 900 - 600 t^2 / 2, give or take the integrator.
    EXPECT_NEAR(bubble->getPositionY(), 900 - 300 * 0.25f, 3.0f);
    // The formula gives 825 with a tolerance of 3, but the node must match its body exactly.
    EXPECT_EQ(bubble->getPosition(), world.position(body));

    world.setAutoStep(false);
    float stopped = bubble->getPositionY();
    app.stepFrames(10);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), stopped);
    // The body was paused, not reset: it still falls at about 300 per second, so this step moves
    // it down by roughly 5.
    world.step(0.016f);  // the game's own step
    EXPECT_LT(bubble->getPositionY(), stopped);

    // A replaced scene cleans its nodes up, and with them their bodies.
    app.runScene();
    // The test still holds `bubble`, so the body must end through the scene's cleanup rather than
    // the node's destruction.
    app.stepFrames(1);
    EXPECT_FALSE(world.isAlive(body));
    world.detach();
}

}  // namespace
