/*
 * Sends requests through httpUtil to a scripted fake server and checks what the handler is told,
 * when the wait overlay stands on the view and whether the util is busy. A test scripts a
 * cannedReply for the rank endpoint and an action number, sends a request with that action, then
 * pumps until its handler has run. utilHarness holds the shared link, scene and view, and its
 * ask() wraps that round trip where a test wants one finished outcome. Tests about overlap,
 * removal or the moment of sending call requestFromServer themselves, because they must look at
 * the state before the reply is handled.
 */
#include <gtest/gtest.h>

#include "app/httpUtil.h"
#include "app/layers/loadingLayer.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"
#include "support/serverHarness.h"

#include <optional>

namespace sp = serverProtocol;
using fake::cannedReply;
using nlohmann::json;

namespace {

constexpr const char* OVERLAY = "waitOverlay";

/// httpUtil on the real HttpClient, a scene to put views in, and a wait overlay that is a
/// named node (the real one has its own test below).
struct utilHarness : fake::serverHarness {
    // Declaration order matters from here on: scene is made by app, so app must be built first,
    // and util takes the link that the base class has already built. Destruction runs the other
    // way, so the view and scene references go before util and app.
    test::TestApp app;
    httpUtil util{link};
    std::shared_ptr<eng::Scene> scene = app.runScene();
    // Held by the harness as well as by the scene, so the layer stays alive after a test removes
    // it from its parent.
    std::shared_ptr<eng::Layer> view = eng::Layer::create();
    std::vector<std::string> overlayTexts;

    utilHarness() {
        scene->addChild(view, 5);
        // Replaces the util's own overlay factory. The third argument is ignored, so this overlay
        // never goes away by itself and must be removed by the util. Each call adds one text to
        // overlayTexts, which makes its size the number of overlays built.
        util.makeOverlay = [this](eng::Node& on, std::string_view text, double) {
            auto overlay = eng::Layer::create();
            overlay->setName(OVERLAY);
            on.addChild(overlay, 2);
            overlayTexts.emplace_back(text);
            return overlay;
        };
    }
    // Looks at direct children of view alone; an overlay placed on another node does not count.
    bool overlayShown() const { return view->getChildByName(OVERLAY) != nullptr; }

    /// One request to RANK_URL with this action; waits for its outcome.
    std::optional<httpOutcome> ask(int action, eng::Node* on = nullptr, std::optional<double> timeout = {}) {
        // Stays empty when the handler never runs, so callers check it with ASSERT_TRUE before
        // reading through it.
        std::optional<httpOutcome> got;
        int calls = 0;
        util.requestFromServer(link.urls().RANK_URL, timeout, json{{"userId", "u1"}, {"action", action}},
                               [&](const httpOutcome& o) {
                                   got = o;
                                   ++calls;
                               },
                               on);
        // The pump stops at the first call. Settling afterwards gives a wrongly repeated call time
        // to arrive, which the count of exactly 1 would then catch. Waiting here also keeps the
        // locals alive that the handler captures by reference.
        EXPECT_TRUE(pumpUntil([&] { return calls > 0; }));
        EXPECT_TRUE(settle());
        EXPECT_EQ(calls, 1);
        return got;
    }
};

}  // namespace

// The server answers ok for every action, so the difference comes from the util. The loop crosses
// both edges: 2 gives a failure, 3 and 20 succeed, and 21 fails again.
TEST(HttpUtil, OkCountsOnlyForActionsThreeToTwenty) {
    utilHarness h;
    for (int action = 1; action <= 21; ++action) {
        h.server.script(sp::endpoint::rank, action, cannedReply::ok({{"n", action}}));
        auto got = h.ask(action);
        ASSERT_TRUE(got);
        bool inRange = action >= 3 && action <= 20;
        EXPECT_EQ(got->ok, inRange) << action;
        // Outside the range the reply's data is dropped too: action 2 yields a null json, not
        // {"n": 2}. The extra parentheses keep the commas inside the braces from splitting the
        // macro's arguments.
        EXPECT_EQ(got->data, (inRange ? json{{"n", action}} : json())) << action;
        EXPECT_FALSE(got->message) << action;
    }
}

TEST(HttpUtil, EachErrorCodeGivesItsMessage) {
    utilHarness h;
    // The optional separates a code that has a message from one that has none. Codes 0 and 21 lie
    // just outside the table and must leave the message unset.
    const std::pair<long long, std::optional<std::string>> cases[] = {
        {1, "Checked in error"},
        {2, "not enough diamonds"},
        {3, "not enough stars"},
        {4, "When buying diamonds, the number of illegal purchases"},
        {5, "Signed to buy preferential packages"},
        {6, "No sign-up preferential package"},
        {7, "Seven days reward time is over"},
        {8, "Has been received before"},
        {9, "Friend reached the limit"},
        {10, "User does not exist"},
        {11, "Limitation on the number of physical gifts 20"},
        {12, ""},
        {13, "To receive physical strength has been to the ceiling"},
        {14, "Has become a friend"},
        {15, "An add request has been sent"},
        {16, "In the statistical ranking"},
        {17, "Accumulated points not reached"},
        {18, "Stage credits have been received"},
        {19, "Month card time is over"},
        {20, "Today has been received on the card"},
        {21, std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& [code, message] : cases) {
        // Action 11 lies within 3 to 20, so the failure can be put down to the error code and not
        // to the action.
        h.server.script(sp::endpoint::rank, 11, cannedReply::error(code));
        auto got = h.ask(11);
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->ok) << code;
        EXPECT_EQ(got->message, message) << code;
    }
}

TEST(HttpUtil, OverlayCoversTheViewUntilTheOutcome) {
    utilHarness h;
    h.server.script(sp::endpoint::rank, 17, cannedReply::ok({{"totalStage", 1}}));
    // Starts as true, so the later EXPECT_FALSE passes only if the handler really ran and found
    // the overlay gone.
    bool overlayDuringHandler = true;
    bool calledBack = false;
    h.util.requestFromServer(h.link.urls().RANK_URL, 10.0, json{{"action", 17}},
                             [&](const httpOutcome& o) {
                                 calledBack = o.ok;
                                 // Sampled inside the handler because the order counts: the
                                 // overlay has to be removed before the handler is called, not
                                 // after it returns.
                                 overlayDuringHandler = h.overlayShown();
                             },
                             h.view.get());
    // Nothing is pumped between the request and these checks, so the overlay and the busy state
    // must both be in place when requestFromServer returns.
    EXPECT_TRUE(h.overlayShown());
    EXPECT_TRUE(h.util.busy());
    ASSERT_EQ(h.overlayTexts, std::vector<std::string>{"Calling the Earth，Please wait a moment…"});
    ASSERT_TRUE(h.pumpUntil([&] { return calledBack; }));
    EXPECT_FALSE(overlayDuringHandler);
    EXPECT_FALSE(h.util.busy());

    // Without a view there is no overlay, and the reply removes nothing.
    h.server.script(sp::endpoint::rank, 17, cannedReply::ok());
    // ask() passes a null view here, so the overlay count below stays at the one from the first
    // request.
    EXPECT_TRUE(h.ask(17)->ok);
    EXPECT_EQ(h.overlayTexts.size(), 1u);
}

TEST(HttpUtil, OfflineAnswersFalseAtOnceAndSendsNothing) {
    utilHarness h;
    h.network.setInternetAvailable(false);
    int calls = 0;
    h.util.requestFromServer(h.link.urls().RANK_URL, {}, json{{"action", 17}},
                             [&](const httpOutcome& o) {
                                 EXPECT_FALSE(o.ok);
                                 EXPECT_FALSE(o.message);
                                 ++calls;
                             },
                             h.view.get());
    // The handler has already run before anything is pumped, so offline callers must expect it
    // inside requestFromServer itself. The second count, after settling, shows that no later
    // failure follows.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.overlayShown());
    EXPECT_FALSE(h.util.busy());
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.server.receivedCount(), 0u);
}

TEST(HttpUtil, MalformedOversizedAndFailedRepliesAreFailures) {
    struct Case {
        const char* name;
        cannedReply reply;
        std::optional<double> timeout;
    };
    // Each row breaks the reply at a different point: the HTTP status, the JSON, its shape, the
    // codeStatus, the size or the time. In the last row a good reply comes after 1500 ms against a
    // limit of 0.3 s, so the limit must win.
    const Case cases[] = {
        {"HTTP 500", cannedReply::http(500), {}},
        {"bad JSON", cannedReply::badJson(), {}},
        {"not an object", {200, "[\"codeStatus\", \"ok\"]", {}}, {}},
        {"no codeStatus", {200, "{\"data\":{}}", {}}, {}},
        {"unknown codeStatus", cannedReply::codeStatus("later", {{"x", 1}}), {}},
        {"oversized", cannedReply::oversized(sp::MAX_REPLY_BYTES), {}},
        {"time-out", cannedReply::ok().after(std::chrono::milliseconds(1500)), 0.3},
    };
    for (const auto& c : cases) {
        // A new harness for each case keeps a left-over overlay, a busy slot or a late reply from
        // reaching the next one.
        utilHarness h;
        h.server.script(sp::endpoint::rank, 13, c.reply);
        // The view is passed so that each way of failing is also checked for taking its overlay
        // down. Action 13 is in the accepted range and so cannot be the cause of the failure.
        auto got = h.ask(13, h.view.get(), c.timeout);
        ASSERT_TRUE(got) << c.name;
        EXPECT_FALSE(got->ok) << c.name;
        EXPECT_FALSE(got->message) << c.name;
        EXPECT_FALSE(h.overlayShown()) << c.name;  // no overlay left up
        EXPECT_FALSE(h.util.busy()) << c.name;
    }
}

// The util has to free its slot before it calls the handler. If it did so afterwards, the request
// started inside would be treated as a takeover or lose its slot when the outer handler returns.
TEST(HttpUtil, AHandlerMayStartTheNextRequest) {
    utilHarness h;
    h.server.script(sp::endpoint::rank, 12, cannedReply::ok({{"invitesInfo", json::array()}}));
    h.server.script(sp::endpoint::rank, 13, cannedReply::ok({{"receiveEng", json::array()}}));
    std::vector<std::string> seen;
    h.util.requestFromServer(h.link.urls().RANK_URL, 10.0, json{{"action", 12}},
                             [&](const httpOutcome& first) {
                                 seen.push_back(first.ok ? "first ok" : "first failed");
                                 EXPECT_FALSE(h.util.busy());  // the slot is free already
                                 // Sent from within the first handler. The inner handler captures
                                 // h and seen by reference; both belong to the test body, so they
                                 // outlive the first handler.
                                 h.util.requestFromServer(h.link.urls().RANK_URL, 10.0, json{{"action", 13}},
                                                          [&](const httpOutcome& second) {
                                                              seen.push_back(second.data.contains("receiveEng")
                                                                                 ? "second ok"
                                                                                 : "second wrong");
                                                          },
                                                          h.view.get());
                             },
                             h.view.get());
    ASSERT_TRUE(h.pumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first ok", "second ok"}));
    EXPECT_FALSE(h.overlayShown());
}

// The first reply is held back for 300 ms so that it is still on its way when the second request
// is made. The replaced handler is told of a failure and is not silently dropped.
TEST(HttpUtil, ASecondRequestTakesOverTheSlot) {
    utilHarness h;
    h.server.script(sp::endpoint::rank, 11, cannedReply::ok().after(std::chrono::milliseconds(300)));
    h.server.script(sp::endpoint::rank, 20, cannedReply::ok({{"cardLeftNum", 3}}));
    std::vector<std::string> seen;
    h.util.requestFromServer(h.link.urls().RANK_URL, 10.0, json{{"action", 11}},
                             [&](const httpOutcome& o) { seen.push_back(o.ok ? "first ok" : "first failed"); },
                             h.view.get());
    h.util.requestFromServer(h.link.urls().RANK_URL, 10.0, json{{"action", 20}},
                             [&](const httpOutcome& o) { seen.push_back(o.ok ? "second ok" : "second failed"); },
                             h.view.get());
    ASSERT_TRUE(h.pumpUntil([&] { return seen.size() == 2; }));
    // Leaves time for the delayed first reply. If it still reached its handler, seen would hold a
    // third entry and the comparison below would fail.
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(seen, (std::vector<std::string>{"first failed", "second ok"}));
    EXPECT_FALSE(h.overlayShown());
}

TEST(HttpUtil, AViewRemovedMeanwhileHearsNothing) {
    utilHarness h;
    h.server.script(sp::endpoint::rank, 14, cannedReply::ok().after(std::chrono::milliseconds(200)));
    bool called = false;
    h.util.requestFromServer(h.link.urls().RANK_URL, 10.0, json{{"action", 14}},
                             [&](const httpOutcome&) { called = true; }, h.view.get());
    // The harness still owns the view, so the silence must come from the view having left the
    // scene, not from its being destroyed.
    h.view->removeFromParent();
    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(called);
    // The dropped request must not keep the slot, although its handler was never called.
    EXPECT_FALSE(h.util.busy());
    // The next request is served as usual.
    h.server.script(sp::endpoint::rank, 14, cannedReply::ok());
    EXPECT_TRUE(h.ask(14)->ok);
}

TEST(HttpUtil, TheGamesOverlayIsALoadingLayerWithTheWaitText) {
    // Uses the plain serverHarness, since utilHarness would replace makeOverlay and hide the
    // overlay tested here.
    fake::serverHarness h;
    test::TestApp app;
    auto scene = app.runScene();
    httpUtil util{h.link};
    h.server.script(sp::endpoint::rank, 17, cannedReply::ok());
    bool done = false;
    util.requestFromServer(h.link.urls().RANK_URL, {}, json{{"action", 17}}, [&](const httpOutcome&) { done = true; },
                           scene.get());
    // Searched for by type. This must happen before pumping, because the reply takes the overlay
    // down again.
    loadingLayer* overlay = nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* l = dynamic_cast<loadingLayer*>(child.get())) overlay = l;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 2);
    EXPECT_EQ(overlay->loadText().getString(), "Calling the Earth，Please wait a moment…");
    // No time-out was given, so the request falls back to 10 seconds. The overlay waits
    // TIME_OUT_MARGIN longer, which lets the request's own time-out come first.
    EXPECT_DOUBLE_EQ(overlay->giveUpAfter(), 10.0 + loadingLayer::TIME_OUT_MARGIN);
    ASSERT_TRUE(h.pumpUntil([&] { return done; }));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
