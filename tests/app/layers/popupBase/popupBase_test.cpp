// The popup base: opening, "in"/"out", the slots, the lifetime token and the store's status hook.
#include <gtest/gtest.h>

#include "app/layers/loadingLayer.h"
#include "app/layers/popupBase.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutOwner.h"
#include "support/GameTestApp.h"

#include <nlohmann/json.hpp>

namespace {

using test::GameTestApp;

// A small popup: a panel with a close and an OK button, "in" of 10 frames and "out" of 20.
constexpr const char* TEST_LAYOUT = R"({
  "timelines": [{"name": "in", "duration": 10}, {"name": "out", "duration": 20}],
  "root": {"type": "node", "name": "root", "size": [640, 1136], "children": [
    {"type": "colorlayer", "name": "panel", "pos": [170, 418], "size": [300, 300], "color": [200, 200, 200],
     "keys": {"in": [{"frame": 0, "opacity": 0}, {"frame": 10, "opacity": 255}],
              "out": [{"frame": 0, "opacity": 255}, {"frame": 20, "opacity": 0}]},
     "children": [
      {"type": "button", "name": "but_close", "normal": "btn_close.png", "pos": [250, 250], "anchor": [0.5, 0.5]},
      {"type": "button", "name": "but_ok", "normal": "btn_green.png", "pos": [150, 60], "anchor": [0.5, 0.5]}
    ]}
  ]}
})";

// Has no timelines, so a popup with this layout has no "out" to wait for. It also lacks but_ok,
// which testPopup binds all the same: loadLayout has to accept a handler without a button.
constexpr const char* PLAIN_LAYOUT = R"({
  "root": {"type": "node", "name": "root", "size": [640, 1136], "children": [
    {"type": "button", "name": "but_close", "normal": "btn_close.png", "pos": [320, 568], "anchor": [0.5, 0.5]}
  ]}
})";

// The smallest popup with two ways to close, one slot per button. The handlers read the slot when
// the button is tapped, not when it is bound, so a test can set close or the OK callback after
// construction.
struct testPopup : popupBase {
    explicit testPopup(MyApp& app, const char* layout = "test_popup")
        : popupBase(app, {.controller = "test_popup", .touch = popupTouch::none}) {
        bindButton("but_close", [this] { closeWith(close); });
        bindButton("but_ok", [this] { closeWith(okCallBack); });
        loadLayout(layout);
    }
};

// Registers both layouts by name before a test builds a popup, since testPopup loads its layout in
// its constructor. optionsFor is static because the app is built from its result in the
// initialiser list, and because popupVeil uses it without a fixture.
struct popupBaseFixture : testing::Test {
    explicit popupBaseFixture(eng::Size frame = {640, 1136}) : t(optionsFor(frame)) {
        t.director().layouts().addText("test_popup", TEST_LAYOUT);
        t.director().layouts().addText("test_plain", PLAIN_LAYOUT);
        scene = t.runScene();
        t.stepFrames(1);
    }
    static test::GameTestOptions optionsFor(eng::Size frame) {
        test::GameTestOptions o;
        o.frame = frame;
        return o;
    }
    // A null node counts as not in the scene, and so does one whose popup has been taken out of
    // it.
    bool inScene(eng::Node* n) const { return n && n->getScene() == scene.get(); }
    // The overlay may go while the test still looks at it.
    static std::shared_ptr<eng::Node> keep(eng::Node* n) { return n ? n->shared_from_this() : nullptr; }
    // Number of times the file was played since the audio calls were last cleared.
    int cue(const char* file) { return t.audio().count("playEffect", file); }

    // Declared before scene, so it is built first and destroyed last: the scene is released while
    // the app still exists.
    GameTestApp t;
    std::shared_ptr<eng::Scene> scene;
};

TEST_F(popupBaseFixture, OpensWithInAndItsCueThenClosesAfterOut) {
    // Drops the calls made during start-up, so that the counts of 1 below belong to this popup
    // alone.
    t.audio().clearCalls();
    auto popup = std::make_shared<testPopup>(t.app());
    int closes = 0;
    popup->close = [&] { ++closes; };
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    EXPECT_EQ(popup->getLocalZOrder(), zOrder::FEATURE_DIALOG);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(cue("kaijm.mp3"), 1);
    EXPECT_EQ(popup->ui.timelines().current(), "in");
    // Two frames more than "in" lasts, so the panel has reached its last key, opacity 255.
    t.stepFrames(12);
    EXPECT_EQ(popup->ui.node("panel").getOpacity(), 255);

    ASSERT_TRUE(t.tap(popup->ui.find("but_close")));
    // The slot runs with the tap itself and not after "out"; the popup is still in the scene at
    // this point.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(cue("guanjm.mp3"), 1);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(popup->ui.timelines().current(), "out");
    // A second tap while it plays out reaches nothing on the popup.
    t.touch(eng::TouchPhase::Began, 420, 668);
    // (420, 668) is the centre of the close button: the panel's corner (170, 418) plus the
    // button's position (250, 250). Raw touches are sent to that point because the button is no
    // longer expected to react.
    t.touch(eng::TouchPhase::Ended, 420, 668);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(inScene(popup.get()));
    int ticks = 0;
    ASSERT_TRUE(t.stepUntil([&] { return !inScene(popup.get()); }, 60, &ticks));
    // "out" lasts 20 frames. The range 15 to 22 leaves some slack but still fails if the popup
    // vanishes at once or lingers.
    EXPECT_GE(ticks, 15);
    EXPECT_LE(ticks, 22);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(cue("guanjm.mp3"), 1);
}

TEST_F(popupBaseFixture, EachSlotRunsAtMostOncePerClose) {
    // Whatever asks for the close, and however often, the popup closes once with one slot.
    struct slotCase {
        const char* name;
        std::function<void(testPopup&)> closeTwice;
    };
    const slotCase cases[] = {
        {"close by its button, then again by code",
         [&](testPopup& p) {
             t.tap(p.ui.find("but_close"));
             p.closeWith(p.close);
         }},
        {"ok twice", [&](testPopup& p) {
             t.tap(p.ui.find("but_ok"));
             t.tap(p.ui.find("but_ok"));
         }},
        {"retry then func", [](testPopup& p) {
             // The first request wins: retry runs, and func is dropped because the popup is
             // already closing.
             p.closeWith(p.retry);
             p.closeWith(p.func);
         }},
        {"closed, then close from inside the slot", [](testPopup& p) {
             // Asks for a close while closeWith is still running the slot. The closing state must
             // already be set by then, or the popup would start a second close from inside the
             // first.
             p.closed = [&p] { p.closePopup(); };
             p.closeWith(p.closed);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = std::make_shared<testPopup>(t.app());
        // Popup and counts are new for each case, so a run in one case can't hide or add to a run
        // in another.
        std::map<std::string, int> runs;
        popup->close = [&] { ++runs["close"]; };
        popup->retry = [&] { ++runs["retry"]; };
        popup->func = [&] { ++runs["func"]; };
        // Unlike the other slots, this one is handed the popup that was closed.
        popup->setOkCallBack([&](popupBase* p) {
            ++runs["ok"];
            EXPECT_EQ(p, popup.get());
        });
        popup->openOn(*scene, zOrder::FEATURE_DIALOG);
        t.stepFrames(12);
        c.closeTwice(*popup);
        // Outlasts the 20 frames of "out", so the popup must have left the scene.
        t.stepFrames(30);
        EXPECT_FALSE(inScene(popup.get()));
        int total = 0;
        for (auto& [name, n] : runs) {
            EXPECT_LE(n, 1) << name;
            total += n;
        }
        // At most one, not exactly one: the last case closes through closed, which isn't counted
        // in runs, so its total is 0.
        EXPECT_LE(total, 1);
    }
}

TEST_F(popupBaseFixture, WithoutOutItGoesAtOnceAndRefreshesMayRunOften) {
    auto popup = std::make_shared<testPopup>(t.app(), "test_plain");
    int refreshes = 0;
    popup->setUpdateUICallBack([&] { ++refreshes; });
    popup->openOn(*scene, zOrder::NOTICE);
    // Refreshing is not tied to closing: two calls while the popup is open give two runs, whereas
    // a closing slot runs once at most.
    popup->refreshOpener();
    popup->refreshOpener();
    EXPECT_EQ(refreshes, 2);
    ASSERT_TRUE(t.tap(popup->ui.find("but_close")));
    // Checked without stepping a frame in between, so the removal has to happen during the tap.
    EXPECT_FALSE(inScene(popup.get()));
}

TEST_F(popupBaseFixture, LateTimersAndRepliesAfterCloseDoNothing) {
    auto popup = std::make_shared<testPopup>(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    int timer = 0, reply = 0, action = 0;
    popup->after("late", 0.5, [&] { ++timer; });
    // guard wraps a callable so that it runs only while the popup is open. The wrapper may be kept
    // longer than the popup, as a server reply would be.
    auto lateReply = popup->guard([&](int) { ++reply; });
    auto lateAction = popup->guard([&] { ++action; });
    popup->closePopup();  // "out" still plays: the popup is there, its work is not
    // Long enough for both the 0.5 s timer, due after about 30 frames, and the 20 frames of "out".
    // A timer that survived the close would have fired by now.
    t.stepFrames(40);
    lateReply(1);
    lateAction();
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(reply, 0);
    EXPECT_EQ(action, 0);
    // After the popup has gone too.
    popup.reset();
    // The test has given up its own reference, so the wrapper has to notice that the popup is gone
    // without reaching into it.
    lateReply(1);
    EXPECT_EQ(reply, 0);
}

TEST_F(popupBaseFixture, GuardedWorkRunsWhileOpen) {
    auto popup = std::make_shared<testPopup>(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    int timer = 0, reply = 0;
    popup->after("soon", 0.5, [&] { ++timer; });
    // The wrapper passes its argument on: called with 3, it leaves reply at 3.
    popup->guard([&](int v) { reply += v; })(3);
    // One frame more than 0.5 s at 60 frames a second. This is the counterpart to the closed case:
    // the same timer and wrapper do run when nothing closes the popup.
    t.stepFrames(31);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(reply, 3);
}

TEST_F(popupBaseFixture, StoreWaitInstallsTheHookAndOverlayAndClearsThemOnReply) {
    auto popup = std::make_shared<testPopup>(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    userData& store = t.store();
    int replies = 0;
    // waitForStore does its set-up at once and returns the callback to give to a store request.
    // Calling that callback by hand plays the part of the reply.
    auto callback = popup->waitForStore([&](int result) {
        ++replies;
        EXPECT_EQ(result, 1);
    });
    ASSERT_TRUE(store.requestURLING);
    ASSERT_NE(popup->waitOverlay(), nullptr);
    auto overlay = keep(popup->waitOverlay());
    EXPECT_EQ(overlay->getParent(), popup.get());
    EXPECT_EQ(overlay->getLocalZOrder(), zOrder::WAIT_OVERLAY);
    EXPECT_NE(dynamic_cast<loadingLayer*>(overlay.get()), nullptr);
    callback(1);
    EXPECT_EQ(replies, 1);
    // The reply ends the wait: hook and overlay are both gone as soon as the callback returns,
    // with no frame stepped.
    EXPECT_FALSE(store.requestURLING);
    EXPECT_FALSE(inScene(overlay.get()));
    EXPECT_EQ(popup->waitOverlay(), nullptr);
}

TEST_F(popupBaseFixture, AReplyThatShowsAnOutcomeKeepsTheOverlayForIt) {
    auto popup = std::make_shared<testPopup>(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    // The outcome is shown from inside the reply. The clean-up that belongs to the reply must then
    // leave the overlay standing, or the text would never be seen.
    auto callback = popup->waitForStore([&](int) { popup->showWaitOutcome("Purchase success"); });
    auto overlay = keep(popup->waitOverlay());
    callback(1);
    ASSERT_TRUE(inScene(overlay.get()));
    EXPECT_EQ(static_cast<loadingLayer&>(*overlay).loadText().getString(), "Purchase success");
    // The outcome goes away by itself, here within 121 frames, just over two seconds.
    t.stepFrames(121);
    EXPECT_FALSE(inScene(overlay.get()));
}

TEST_F(popupBaseFixture, AStatusReportShowsItsTextClearsTheHookAndStillLetsAReplyIn) {
    auto popup = std::make_shared<testPopup>(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    userData& store = t.store();
    int replies = 0;
    std::vector<int> statuses;
    // The second handler is optional and receives status reports, while the first receives the
    // reply. The two are counted apart because a status doesn't stand in for a reply.
    auto callback = popup->waitForStore([&](int) { ++replies; },
                                        [&](int status, const std::string&) { statuses.push_back(status); });
    auto overlay = keep(popup->waitOverlay());
    store.updateRequerstStatus(2);
    EXPECT_EQ(statuses, std::vector<int>{2});
    // A report uses the hook up. That is why the later report of status 1 leaves statuses with its
    // single entry.
    EXPECT_FALSE(store.requestURLING);
    ASSERT_TRUE(inScene(overlay.get()));
    EXPECT_EQ(static_cast<loadingLayer&>(*overlay).loadText().getString(), store.tipWord(serverProtocol::statusTipWord(serverProtocol::requestStatus(2))));
    t.stepFrames(121);
    EXPECT_FALSE(inScene(overlay.get()));
    // A second report finds no hook; a reply while the popup is open still runs.
    store.updateRequerstStatus(1);
    EXPECT_EQ(statuses.size(), 1u);
    // Clearing the hook doesn't cancel the reply: the callback depends on the popup being open,
    // and a failed result such as -1 gets through like any other.
    callback(-1);
    EXPECT_EQ(replies, 1);
    EXPECT_TRUE(inScene(popup.get()));
}

TEST_F(popupBaseFixture, ClosingClearsTheHookAndLateRepliesDoNothing) {
    auto popup = std::make_shared<testPopup>(t.app());
    popup->openOn(*scene, zOrder::FEATURE_DIALOG);
    userData& store = t.store();
    int replies = 0, statuses = 0;
    auto callback = popup->waitForStore([&](int) { ++replies; }, [&](int, const std::string&) { ++statuses; });
    auto overlay = keep(popup->waitOverlay());
    popup->closePopup();
    // Hook and overlay go when the close begins, not when "out" ends. Otherwise a report could
    // still reach a popup that is playing out.
    EXPECT_FALSE(store.requestURLING);
    EXPECT_FALSE(inScene(overlay.get()));
    // Called twice on purpose: here while "out" is playing, and again after 40 frames, when the
    // popup has left the scene.
    callback(1);
    t.stepFrames(40);
    callback(1);
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(statuses, 0);
}

TEST_F(popupBaseFixture, ClosingLeavesAnotherPopupsHookAlone) {
    auto first = std::make_shared<testPopup>(t.app());
    auto second = std::make_shared<testPopup>(t.app());
    first->openOn(*scene, zOrder::FEATURE_DIALOG);
    second->openOn(*scene, zOrder::FEATURE_DIALOG);
    auto a = first->waitForStore([](int) {});
    auto b = second->waitForStore([](int) {});  // the store has one hook: now the second's
    // The hook now belongs to second, so first may clear it only if it is still its own. Clearing
    // it blindly would cut second off from its status reports.
    first->closePopup();
    EXPECT_TRUE(t.store().requestURLING);
    // Skips closePopup altogether, so the clean-up can't depend on the normal close: leaving the
    // scene must release the hook too.
    second->removeFromParent();  // gone by its opener: the hook goes too
    EXPECT_FALSE(t.store().requestURLING);
}

// The veil covers the whole visible screen and the layout stands in its middle.
struct veilCase {
    const char* name;
    eng::Size frame;
};

// Doesn't use popupBaseFixture, whose frame is fixed when it is built; each case makes its own app
// with the screen size under test.
class popupVeil : public testing::TestWithParam<veilCase> {};

TEST_P(popupVeil, CoversTheVisibleScreen) {
    GameTestApp t(popupBaseFixture::optionsFor(GetParam().frame));
    t.director().layouts().addText("test_popup", TEST_LAYOUT);
    auto scene = t.runScene();
    t.stepFrames(1);
    const eng::Size visible = t.director().getVisibleSize();
    // The veil must cover the screen whether or not the popup blocks touches, so both modes are
    // measured.
    for (popupTouch touch : {popupTouch::none, popupTouch::blocker}) {
        auto popup = std::make_shared<popupBase>(popupLook{.controller = "veil", .touch = touch});
        // Empty handlers for the two buttons of the layout, bound before loadLayout just as
        // testPopup does.
        popup->bindButton("but_close", [] {});
        popup->bindButton("but_ok", [] {});
        popup->loadLayout("test_popup");
        popup->openOn(*scene, zOrder::FEATURE_DIALOG);
        const eng::Node* veil = popup->getChildByName("veil");
        ASSERT_NE(veil, nullptr);
        // The veil's own corners, (0, 0) and its full size, are turned into world coordinates, so
        // any scaling or offset of the popup is included. Half a unit of tolerance absorbs
        // rounding.
        const eng::Vec2 low = veil->convertToWorldSpace({0, 0});
        const eng::Vec2 high = veil->convertToWorldSpace({veil->getContentSize().width, veil->getContentSize().height});
        EXPECT_LE(low.x, 0.5f);
        EXPECT_LE(low.y, 0.5f);
        EXPECT_GE(high.x, visible.width - 0.5f);
        EXPECT_GE(high.y, visible.height - 0.5f);
        // The panel (300 wide in the middle of the design screen) is in the middle of the screen.
        const eng::Vec2 panel = popup->ui.node("panel").convertToWorldSpace({150, 150});
        // On the design screen the panel's centre is 170 + 150 = 320 across and 418 + 150 = 568
        // up, half of 640 and 1136. Other sizes must keep it in the middle to within one unit.
        EXPECT_NEAR(panel.x, visible.width / 2, 1);
        EXPECT_NEAR(panel.y, visible.height / 2, 1);
        // Taken out so that the next mode is measured without this popup in the scene.
        popup->removeFromParent();
    }
}

// One screen of the design shape, one relatively wider (768 / 1024 = 0.75 against 0.56) and one
// narrower (720 / 1560 = 0.46), so spare room appears at the sides in one case and above and below
// in the other. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(aspects, popupVeil,
                         testing::Values(veilCase{"design", {640, 1136}}, veilCase{"three_by_four", {768, 1024}},
                                         veilCase{"nine_by_nineteen_and_a_half", {720, 1560}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
