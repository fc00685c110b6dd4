// The popup base, the wait overlay and the message dialog on the headless engine.
#include <gtest/gtest.h>

#include "support/TestApp.h"
#include "app/layers/BaseLayer.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/tipsLayer.h"
#include "engine/scene/Label.h"

namespace {

using eng::TouchPhase;

// Something under a popup that counts the touches reaching it.
struct underlay {
    std::shared_ptr<eng::Layer> layer = eng::Layer::create();
    int touches = 0;

    // The listener captures this, so the struct has to stay at the address where it was built; the
    // fixture keeps it as a member for the whole test. onBegan returns true to claim the touch,
    // and Ended touches are not counted.
    underlay() {
        auto l = std::make_shared<eng::TouchListener>();
        l->onBegan = [this](const eng::Touch&) {
            ++touches;
            return true;
        };
        l->swallow = true;
        layer->addTouchListener(l);
    }
};

// Members are built in this order because scene comes from app.runScene(). The underlay goes in
// first at z 0, so popups added later, even at the same z, are expected to get touches before it.
struct popupFixture : testing::Test {
    test::TestApp app;
    std::shared_ptr<eng::Scene> scene = app.runScene();
    underlay below;

    popupFixture() { scene->addChild(below.layer, 0); }

    bool inScene(eng::Node* node) const { return node && node->getScene() == scene.get(); }
    // Ticks until the node leaves the scene (at most `cap`), or -1.
    int ticksUntilGone(eng::Node* node, int cap) {
        // The check comes before the step, so 0 means the node was already gone. The -1 after the
        // cap fails the lower bound the callers test. Callers hold a shared_ptr, which keeps the
        // raw pointer valid once the node has left the scene.
        for (int t = 0; t <= cap; ++t) {
            if (!inScene(node)) return t;
            app.stepFrames(1);
        }
        return -1;
    }
};

TEST_F(popupFixture, BlockerTakesEveryTouchAndThePlainBaseTakesNone) {
    struct blockCase {
        popupTouch touch;
        bool reachesBelow;
    };
    for (auto c : {blockCase{popupTouch::blocker, false}, blockCase{popupTouch::none, true}}) {
        below.touches = 0;
        auto popup = BaseLayer::create(c.touch);
        scene->addChild(popup, 10);
        EXPECT_EQ(popup->listener() != nullptr, c.touch == popupTouch::blocker);
        // Two points near opposite corners and one in the middle, so a blocker that covers only
        // part of the screen is noticed. Only Began counts below, hence 3 and not 6 for the plain
        // base.
        for (auto [x, y] : {std::pair{10.f, 10.f}, std::pair{320.f, 568.f}, std::pair{630.f, 1130.f}}) {
            app.touch(TouchPhase::Began, x, y);
            app.touch(TouchPhase::Ended, x, y);
        }
        EXPECT_EQ(below.touches, c.reachesBelow ? 3 : 0);
        popup->removeFromParent();
    }
}

TEST_F(popupFixture, BlockerCanLetTouchesOnWhenSwallowingIsOff) {
    auto popup = BaseLayer::create();
    scene->addChild(popup, 10);
    // Swallowing is turned off after the popup has joined the scene, so the change has to act on a
    // listener that is already in use.
    popup->setSwallow(false);
    app.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(below.touches, 1);
}

TEST_F(popupFixture, OverlayClosesTheGivenSecondsAfterItsText) {
    struct closeCase {
        double seconds;  // < 0: the default
        int ticks;
    };
    // Ticks are seconds at 60 frames each: 0.5 s is 30, 3 s is 180, and the default of 120 means 2
    // s. The bounds below allow one extra frame for rounding in the summed frame times.
    for (auto c : {closeCase{-1, 120}, closeCase{0.5, 30}, closeCase{3, 180}}) {
        SCOPED_TRACE(c.seconds);
        auto overlay = loadingLayer::create();
        scene->addChild(overlay, 10);
        if (c.seconds < 0) {
            overlay->setLabelText("x");
        } else {
            overlay->setLabelText("x", c.seconds);
        }
        EXPECT_EQ(overlay->loadText().getString(), "x");
        const int gone = ticksUntilGone(overlay.get(), 400);
        EXPECT_GE(gone, c.ticks);
        EXPECT_LE(gone, c.ticks + 1);
    }
}

TEST_F(popupFixture, LayoutsLoadWithTheirNamedNodes) {
    auto overlay = loadingLayer::create();
    EXPECT_FALSE(overlay->ui_loading.getError().has_value());
    // The dynamic_cast checks two things at once: it gives null both when the name is absent from
    // the layout and when the node is of another type.
    EXPECT_NE(dynamic_cast<eng::Label*>(overlay->ui_loading.find("load_text")), nullptr);
    auto dialog = tipsLayer::create();
    EXPECT_FALSE(dialog->ui_w_window.getError().has_value());
    for (const char* name : {"trip_tip_text", "content_text"}) {
        EXPECT_NE(dynamic_cast<eng::Label*>(dialog->ui_w_window.find(name)), nullptr) << name;
    }
    for (const char* name : {"but_buy", "but_close"}) {
        EXPECT_NE(dynamic_cast<eng::ui::Button*>(dialog->ui_w_window.find(name)), nullptr) << name;
    }
}

TEST_F(popupFixture, OverlayVeilCoversAWiderScreen) {
    // A 4:3 tablet: the fit rule keeps the height, so the visible design screen is wider.
    app.director().setFrameSize({768, 1024});
    const eng::Size visible = app.director().getVisibleSize();
    // Stops the test if the resize had no effect, since a veil of ordinary width would then pass
    // the size checks and prove nothing. It also puts the touch below at an x beyond 690.
    ASSERT_GT(visible.width, 700);
    auto overlay = loadingLayer::create();
    scene->addChild(overlay, 10);
    const eng::Node* veil = overlay->ui_loading.find("veil");
    ASSERT_NE(veil, nullptr);
    EXPECT_GE(veil->getContentSize().width, visible.width);
    EXPECT_GE(veil->getContentSize().height, visible.height);
    app.touch(TouchPhase::Began, visible.width - 10, 568);  // beside the design screen
    EXPECT_EQ(below.touches, 0);
}

TEST_F(popupFixture, OverlayTakesEveryTouchWhileShown) {
    auto overlay = loadingLayer::create();
    scene->addChild(overlay, 10);
    app.touch(TouchPhase::Began, 320, 568);
    app.touch(TouchPhase::Ended, 320, 568);
    EXPECT_EQ(below.touches, 0);
    // No frame is stepped between onClose() and the check, so the overlay has to leave the scene
    // within the call and its touch blocking has to end with it.
    overlay->onClose();
    EXPECT_FALSE(inScene(overlay.get()));
    app.touch(TouchPhase::Began, 320, 568);
    EXPECT_EQ(below.touches, 1);
}

TEST_F(popupFixture, FirstDelayToRunOutClosesTheOverlay) {
    auto overlay = loadingLayer::create();
    scene->addChild(overlay, 10);
    overlay->setLabelText("first", 2);
    app.stepFrames(30);
    // The second text replaces the first, but the first delay keeps running. Of its 120 ticks 30
    // are spent, so about 90 remain; a restarted delay of 5 s would take 300.
    overlay->setLabelText("second", 5);
    EXPECT_EQ(overlay->loadText().getString(), "second");
    const int gone = ticksUntilGone(overlay.get(), 400);
    EXPECT_GE(gone, 89);
    EXPECT_LE(gone, 91);
}

TEST_F(popupFixture, OverlayGivesUpAfterTheRequestTimeOutAndAMargin) {
    auto overlay = loadingLayer::create(1.0);
    scene->addChild(overlay, 10);
    EXPECT_DOUBLE_EQ(overlay->giveUpAfter(), 1.0 + loadingLayer::TIME_OUT_MARGIN);
    const int showsAt = static_cast<int>(overlay->giveUpAfter() * 60);
    // The margin is 5 s, so a 1 s request gives up at 6 s, or 360 frames. The test looks at frame
    // 358, before the text changes, and at 362, after it. The text then closes like any other
    // after the default 120 ticks, about two of which have already passed.
    app.stepFrames(showsAt - 2);
    ASSERT_TRUE(inScene(overlay.get()));
    EXPECT_NE(overlay->loadText().getString(), loadingLayer::DEFAULT_TIME_OUT_TEXT);
    app.stepFrames(4);
    ASSERT_TRUE(inScene(overlay.get()));
    EXPECT_EQ(overlay->loadText().getString(), loadingLayer::DEFAULT_TIME_OUT_TEXT);
    const int gone = ticksUntilGone(overlay.get(), 400);
    EXPECT_GE(gone, 115);
    EXPECT_LE(gone, 121);
}

TEST_F(popupFixture, OverlayWithAnOutcomeDoesNotGiveUp) {
    auto overlay = loadingLayer::create(1.0);
    overlay->setTimeOutText("lost");
    scene->addChild(overlay, 10);
    overlay->setLabelText("done", 20);
    // Ten seconds is well past the 6 s at which this overlay would have given up and still short
    // of the 20 s its text asks for, so it must be both present and unchanged.
    app.stepFrames(60 * 10);
    ASSERT_TRUE(inScene(overlay.get()));
    EXPECT_EQ(overlay->loadText().getString(), "done");
    // Without an outcome the default 10 s request gives up after 15 s, showing its own text.
    auto waiting = loadingLayer::create();
    waiting->setTimeOutText("lost");
    scene->addChild(waiting, 10);
    app.stepFrames(60 * 15 + 2);
    EXPECT_EQ(waiting->loadText().getString(), "lost");
}

TEST_F(popupFixture, DialogButtonsRunTheirCallbackThenRemoveTheDialog) {
    struct buttonCase {
        const char* button;
        bool withCallbacks;
        int oks, cancels;
    };
    const buttonCase cases[] = {
        {"but_buy", true, 1, 0},
        {"but_close", true, 0, 1},
        {"but_buy", false, 0, 0},
        {"but_close", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.withCallbacks ? " with" : " without"));
        auto dialog = tipsLayer::create();
        dialog->setTile("No internet connection");
        dialog->setContent("text");
        int oks = 0, cancels = 0;
        tipsLayer* seen = nullptr;
        bool aliveInCallback = false;
        if (c.withCallbacks) {
            // Builds one recorder per button. The counter comes in by reference, so a tap on
            // but_buy raises oks and leaves cancels at 0. Whether the dialog is in the scene is
            // noted while the callback runs, which is the only moment that can show that removal
            // comes afterwards.
            auto record = [&](int& count) {
                return [&](tipsLayer* d) {
                    ++count;
                    seen = d;
                    aliveInCallback = inScene(d);
                };
            };
            dialog->setOkCallBack(record(oks));
            dialog->setCancelCallBack(record(cancels));
        }
        scene->addChild(dialog, 0);
        EXPECT_EQ(dialog->ui_w_window.get<eng::Label>("trip_tip_text").getString(), "No internet connection");
        EXPECT_EQ(dialog->ui_w_window.get<eng::Label>("content_text").getString(), "text");
        ASSERT_TRUE(app.tap(dialog->ui_w_window.find(c.button)));
        EXPECT_EQ(oks, c.oks);
        EXPECT_EQ(cancels, c.cancels);
        if (c.withCallbacks) {
            EXPECT_EQ(seen, dialog.get());
            EXPECT_TRUE(aliveInCallback);
        }
        EXPECT_FALSE(inScene(dialog.get()));
    }
    EXPECT_EQ(below.touches, 0);  // the buttons swallowed their taps
}

TEST_F(popupFixture, DialogCallbackMayOpenTheNextDialog) {
    auto first = tipsLayer::create();
    std::shared_ptr<tipsLayer> second;
    // The new dialog joins the scene while the first is still inside its button callback. Removing
    // the first afterwards must not take the second with it.
    first->setOkCallBack([&](tipsLayer*) {
        second = tipsLayer::create();
        scene->addChild(second, 0);
    });
    scene->addChild(first, 0);
    ASSERT_TRUE(app.tap(first->ui_w_window.find("but_buy")));
    EXPECT_FALSE(inScene(first.get()));
    ASSERT_TRUE(second);
    EXPECT_TRUE(inScene(second.get()));
}

TEST_F(popupFixture, TouchesBesideADialogReachThePopupBelow) {
    auto dialog = tipsLayer::create();
    scene->addChild(dialog, 0);
    // This point lies outside the dialog's buttons. Unlike the blocking popup base, the dialog
    // lets such a touch through and does not close on it.
    app.touch(TouchPhase::Began, 20, 20);
    app.touch(TouchPhase::Ended, 20, 20);
    EXPECT_EQ(below.touches, 1);
    EXPECT_TRUE(inScene(dialog.get()));
}

}  // namespace
