// The level-start, story and tutorial popups through the touch dispatcher: who takes which
// touch, and which slot each way out runs.
#include <gtest/gtest.h>

#include "app/layers/goalInfoLayer.h"
#include "app/layers/guideLayer.h"
#include "app/layers/itemHelpLayer.h"
#include "app/layers/levelRewardLayer.h"
#include "app/layers/popupPicture.h"
#include "app/layers/startGiftLayer.h"
#include "app/layers/startHelpLayer.h"
#include "app/layers/talkLayer.h"
#include "app/layers/useSkillLayer.h"
#include "app/popupFactory.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "app/layers/levelpopups/popupFixture.h"

namespace {

using levelpop::stage;

// A press and a release at one spot, with no move between. It aims at a place on the screen,
// whatever lies there, while s.t.tap() aims at a given node.
void tapAt(stage& s, float x, float y) {
    s.t.touch(eng::TouchPhase::Began, x, y);
    s.t.touch(eng::TouchPhase::Ended, x, y);
}

// A touch target under the popups, standing for the level's bar or board.
struct below {
    // Counts the presses that got through to this layer. Zero after a tap means that something
    // above took the touch.
    int touches = 0;
    // The listener keeps a pointer to this object, so a below must stay where it was built,
    // uncopied and unmoved, and no touch may be sent once it is gone.
    explicit below(stage& s) {
        auto layer = eng::Layer::create();
        s.scene->addChild(layer, 1);
        auto l = std::make_shared<eng::TouchListener>();
        // The comma counts the press first and then returns true, which claims the touch.
        l->onBegan = [this](const eng::Touch&) { return ++touches, true; };
        layer->addTouchListener(l);
    }
};

TEST(goalInfoLayer, EachGoalTypeHasItsLayoutAndATapAnywhereCloses) {
    for (int goal = 1; goal <= 4; ++goal) {
        SCOPED_TRACE(goal);
        stage s;
        below under(s);
        int closes = 0;
        // Held by the test as well as by the scene, so the popup can still be asked about after it
        // has closed.
        auto popup = s.show(goalInfoLayer::create(s.t.app(), goal), 15);
        popup->close = [&] { ++closes; };
        popup->setContent("goal text");
        EXPECT_EQ(popup->ui.get<eng::Label>("text_info").getString(), "goal text");
        tapAt(s, 600, 40);
        // The second tap comes before the popup has settled. It must neither run close again nor
        // fall through to the layer below, hence one close and zero touches.
        tapAt(s, 600, 40);
        s.settle();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(under.touches, 0);
        EXPECT_FALSE(s.shown(*popup));
    }
}

TEST(guideLayer, OnlyATapWithinFortyFiveOfTheHandClosesItEverythingElseIsSwallowed) {
    struct row {
        float dx, dy;
        bool closes;
    };
    // The area is a square with its edge included, not a circle: (45, 0) closes and (46, 0) does
    // not, yet (-45, 45), about 64 from the hand, closes too.
    for (const row& r : {row{46, 0, false}, row{0, -46, false}, row{45, 0, true}, row{-45, 45, true}, row{0, 0, true}}) {
        // Folds both offsets into one number that tells the rows apart: (46, 0) gives 46000 and
        // (-45, 45) gives -44955.
        SCOPED_TRACE(r.dx * 1000 + r.dy);
        stage s;
        below under(s);
        popupBase* passed = nullptr;
        auto popup = s.show(guideLayer::create(s.t.app(), 200, 300), 15);
        popup->close = [&](popupBase* p) { passed = p; };
        tapAt(s, 200 + r.dx, 300 + r.dy);
        s.settle();
        // Checks two things at once: that close ran just for the rows that should close, and that
        // it was handed this very popup. Without a close, passed stays null.
        EXPECT_EQ(passed == popup.get(), r.closes);
        EXPECT_EQ(s.shown(*popup), !r.closes);
        EXPECT_EQ(under.touches, 0);
    }
}

TEST(talkLayer, EachTapShowsTheNextLineAndTheLastOneCloses) {
    for (int lines : {1, 3}) {
        SCOPED_TRACE(lines);
        stage s;
        below under(s);
        std::vector<storyLine> story;
        for (int i = 1; i <= lines; ++i) story.push_back({"line " + std::to_string(i), 0});
        int closes = 0;
        auto popup = s.show(talkLayer::create(s.t.app(), story), 15);
        popup->close = [&] { ++closes; };
        EXPECT_EQ(popup->ui.get<eng::Label>("label").getString(), "line 1");
        for (int i = 2; i <= lines; ++i) {
            tapAt(s, 320, 600);
            EXPECT_EQ(popup->ui.get<eng::Label>("label").getString(), "line " + std::to_string(i));
            EXPECT_EQ(closes, 0);
        }
        tapAt(s, 320, 600);
        s.settle();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(under.touches, 0);
        ASSERT_TRUE(popup->bg);
    }
}

TEST(talkLayer, NoLinesClosesAtOnce) {
    stage s;
    int closes = 0;
    auto popup = talkLayer::create(s.t.app(), {});
    // The slot is set before show(), unlike in the other tests: with no lines the popup closes
    // without a tap, and a slot set later could miss it.
    popup->close = [&] { ++closes; };
    s.show(popup, 15);
    s.settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(s.shown(*popup));
}

TEST(useSkillLayer, OkAndCloseCallTheirCallbackWithTheStripAndTheBoardStaysTouchable) {
    for (const char* button : {"trip_button", "but_close"}) {
        SCOPED_TRACE(button);
        stage s;
        below under(s);
        popupBase *ok = nullptr, *cancel = nullptr;
        auto strip = s.show(useSkillLayer::create(s.t.app()), 10);
        strip->setOkCallBack([&](popupBase* p) { ok = p; });
        strip->setCancelCallBack([&](popupBase* p) { cancel = p; });
        tapAt(s, 320, 900);  // the board above the strip
        EXPECT_EQ(under.touches, 1);
        ASSERT_TRUE(s.t.tap(strip->ui.find(button)));
        s.settle();
        // Turned into a std::string because == on two char pointers would compare addresses, not
        // text.
        const bool isOk = std::string(button) == "trip_button";
        // Each pass checks both callbacks: the tapped button's got the strip itself, and the other
        // one's pointer is still null.
        EXPECT_EQ(ok == strip.get(), isOk);
        EXPECT_EQ(cancel == strip.get(), !isOk);
        EXPECT_FALSE(s.shown(*strip));
    }
}

TEST(startHelpLayer, EitherButtonContinuesTheSameWay) {
    for (const char* button : {"but_sys_close", "but_start"}) {
        SCOPED_TRACE(button);
        stage s;
        int closes = 0;
        auto popup = s.show(startHelpLayer::create(s.t.app()), 15);
        // One slot serves both buttons, so the same count is expected whichever of the two was
        // tapped.
        popup->close = [&] { ++closes; };
        popup->setString("help");
        popup->setImage("help_img_14.png");
        popup->setImage("../../etc/passwd");  // a name from data that is not a bare name: the placeholder
        ASSERT_TRUE(s.t.tap(popup->ui.find(button)));
        s.settle();
        EXPECT_EQ(closes, 1);
    }
}

TEST(popupPicture, OnlyBareNamesAreLookedUp) {
    // Empty and ".." names, either kind of slash, an absolute path, a drive colon and a control
    // character: each of them alone is enough to refuse the name.
    for (const char* bad : {"", "..", "../x.png", "a/b.png", "a\\b.png", "/abs.png", "c:x.png", "x\n.png"})
        EXPECT_FALSE(popupPicture::isBareName(bad)) << bad;
    for (const char* good : {"help_img_8.png", "icon_skill_10.png", "star12_star3.png"}) EXPECT_TRUE(popupPicture::isBareName(good)) << good;
}

TEST(levelRewardLayer, TheChestIsItsOwnPictureAndOkRunsTheCallbackOnce) {
    stage s;
    int oks = 0;
    auto popup = s.show(levelRewardLayer::create(s.t.app()));
    popup->setOkCallBack([&] { ++oks; });
    popup->setTile("Ice Arrow");
    popup->setPic("icon_skill_10.png");
    ASSERT_TRUE(s.t.tap(popup->ui.find("but_buy")));
    // The result is left unchecked on purpose: the popup is already closing, so the button may or
    // may not take this tap. What counts is that oks stays at 1.
    s.t.tap(popup->ui.find("but_buy"));
    s.settle();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(s.shown(*popup));
}

TEST(startGiftLayer, TheFallingStarDayShowsItsPictureAndATapCloses) {
    stage s;
    // Set before create(), so that the popup is built for award 3.
    s.store().curConsetellAward = 3;
    int closes = 0;
    auto popup = s.show(startGiftLayer::create(s.t.app()), 15);
    popup->close = [&] { ++closes; };
    auto* pic = dynamic_cast<eng::Sprite*>(popup->ui.find("pic"));
    ASSERT_TRUE(pic);
    // Looks for the name anywhere in the path, so a folder in front of it does not matter; the
    // real path is printed on failure.
    EXPECT_NE(pic->getTextureFile().find("icon_skill_04.png"), std::string::npos) << pic->getTextureFile();
    // A corner of the screen, to show that the tap need not hit the picture.
    tapAt(s, 10, 10);
    s.settle();
    EXPECT_EQ(closes, 1);
}

TEST(itemHelpLayer, SixRowsAndTheCloseButton) {
    stage s;
    int closes = 0;
    auto popup = s.show(itemHelpLayer::create(s.t.app()), 5);
    popup->close = [&] { ++closes; };
    // Stops the test here if there is no list, since the next line goes through the pointer.
    ASSERT_TRUE(popup->list);
    EXPECT_EQ(popup->list->getRowCount(), 6u);
    ASSERT_TRUE(s.t.tap(popup->ui.find("but_sys_close")));
    s.settle();
    EXPECT_EQ(closes, 1);
}

TEST(levelPopupFactory, EveryLevelPopupIsBuiltByName) {
    stage s;
    for (const char* name : {"goalInfoLayer", "guideLayer", "itemHelpLayer", "levelRewardLayer", "startGiftLayer", "startHelpLayer",
                             "talkLayer", "useSkillLayer", "loseRetryLayer", "loseBuyLayer", "loseStepLayer"}) {
        SCOPED_TRACE(name);
        // Asks only whether the name is known to the factory; nothing is opened in this loop.
        EXPECT_TRUE(s.popups().isBuilt(name));
    }
    int closes = 0;
    popupSlots slots;
    slots.close = [&] { ++closes; };
    // One popup is then opened for real, with its lines passed as data and its close slot given at
    // opening and not set afterwards.
    auto talk = s.popups().open("talkLayer", *s.scene, zOrder::STORY_DIALOG, {{"lines", {{{"tipText", "hello"}, {"propId", 0}}}}}, slots);
    ASSERT_TRUE(talk);
    // The popup did not come through s.show(), so the test steps the frames itself before it taps.
    s.t.stepFrames(20);
    // The story has a single line, so one tap is enough to close it.
    tapAt(s, 320, 600);
    s.settle();
    EXPECT_EQ(closes, 1);
}

}  // namespace
