// Buttons, lists, pages and text input driven through the real touch dispatcher.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "stage.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A 100 x 50 button centred at `at`, counting its handler calls.
std::shared_ptr<Button> button(Stage& stage, Vec2 at, int& fired, int z = 0) {
    // Registered on each call, so every helper button has its picture whatever stage it is made
    // for.
    stage.images->addTexture("b.png", {100, 50});
    auto b = Button::create("b.png");
    b->setPosition(at);
    // The counter is held by reference, so it must outlive the last touch sent to the button.
    b->setHandler([&fired](Button&) { ++fired; });
    stage.scene->addChild(b, z);
    return b;
}

}  // namespace

// Plays short touch sequences on one button. A press must begin on the button and end on it; what
// happens in between does not matter, unless the touch is cancelled.
TEST(ButtonTouch, PressAndRelease) {
    using P = TouchPhase;
    struct Step {
        P phase;
        Vec2 at;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int fired;
    };
    // The button covers x 150..250 and y 175..225, so `in` and `in2` are inside and `out` is not.
    const Vec2 in{200, 200}, in2{230, 210}, out{400, 400};
    const Case cases[] = {
        {"release inside fires", {{P::Began, in}, {P::Ended, in}}, 1},
        {"moving within still fires", {{P::Began, in}, {P::Moved, in2}, {P::Ended, in2}}, 1},
        {"release outside does nothing", {{P::Began, in}, {P::Moved, out}, {P::Ended, out}}, 0},
        {"out and back in fires", {{P::Began, in}, {P::Moved, out}, {P::Moved, in2}, {P::Ended, in2}}, 1},
        {"a cancel does nothing", {{P::Began, in}, {P::Cancelled, in}}, 0},
        {"a press that began outside does nothing", {{P::Began, out}, {P::Moved, in}, {P::Ended, in}}, 0},
    };
    for (const Case& c : cases) {
        // A new stage for each case, so no touch or press state is carried over.
        Stage stage;
        int fired = 0;
        auto b = button(stage, {200, 200}, fired);
        bool pressedAfterBegan = false;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            stage.touch(c.steps[i].phase, c.steps[i].at);
            if (i == 0) pressedAfterBegan = b->isPressed();
        }
        EXPECT_EQ(fired, c.fired) << c.what;
        // The button is pressed after the first touch exactly when that touch began on it.
        EXPECT_EQ(pressedAfterBegan, c.steps[0].at == in) << c.what;
        EXPECT_FALSE(b->isPressed()) << c.what;
    }
}

// Two buttons overlap: the back one covers x 150..250, the front one 160..260. The tap at x 205 is
// on both, and the higher z makes the front one first in line.
TEST(ButtonTouch, SwallowingAndDisabling) {
    struct Case {
        const char* what;
        bool frontSwallows;
        bool frontEnabled;
        int front, back;
    };
    const Case cases[] = {
        {"the front button swallows", true, true, 1, 0},
        {"a non-swallowing front button lets the back one press too", false, true, 1, 1},
        {"a disabled button claims nothing", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        Stage stage;
        int back = 0, front = 0;
        button(stage, {200, 200}, back, 0);
        auto f = button(stage, {210, 200}, front, 1);
        f->setSwallow(c.frontSwallows);
        f->setEnabled(c.frontEnabled);
        stage.tap({205, 200});
        EXPECT_EQ(front, c.front) << c.what;
        EXPECT_EQ(back, c.back) << c.what;
    }
}

// The press callback runs on touch down and the handler on release, so the two counters move apart
// between the two touches.
TEST(ButtonTouch, PressCallbackAndHiddenButton) {
    Stage stage;
    int fired = 0, pressed = 0;
    auto b = button(stage, {200, 200}, fired);
    b->setOnPress([&](Button&) { ++pressed; });
    stage.touch(TouchPhase::Began, {200, 200});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(fired, 0);
    stage.touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(fired, 1);
    b->setVisible(false);
    stage.tap({200, 200});
    // Hidden, the button takes neither the press nor the release, so both counters stay.
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(fired, 1);
    // Hidden between press and release: nothing fires.
    b->setVisible(true);
    stage.touch(TouchPhase::Began, {200, 200});
    b->setVisible(false);
    stage.touch(TouchPhase::Ended, {200, 200});
    // The press still counted because the button was visible then; the release was not.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(fired, 1);
}

namespace {

// A 200 x 300 list at (100, 100) with `n` rows of 200 x 100, each counting its taps.
struct ListFixture {
    Stage stage;
    std::shared_ptr<ListView> list = ListView::create({200, 300});
    std::vector<int> taps;

    // Each row carries its index as a tag, so the tap callback can check that the row number and
    // the node it is given belong together.
    explicit ListFixture(int n) {
        list->setPosition(100, 100);
        stage.scene->addChild(list);
        for (int i = 0; i < n; ++i) {
            auto row = Node::create();
            row->setContentSize({200, 100});
            row->setTag(i);
            list->pushRow(row);
        }
        // The callback keeps `this`, so the fixture has to stay where it was built.
        list->setOnRowTap([this](int row, Node& node) {
            EXPECT_EQ(node.getTag(), row);
            taps.push_back(row);
        });
    }
    // Steps until the list rests, at most 600 ticks. A failed ASSERT returns from this method but
    // not from the test that called it.
    void settle() {
        for (int i = 0; i < 600 && list->isScrolling(); ++i) stage.steps(1);
        ASSERT_FALSE(list->isScrolling());
    }
};

}  // namespace

TEST(ListViewTouch, RowTapsBeforeAndAfterAScroll) {
    ListFixture f(10);
    // Row 0 fills the top 100 of the 300-high window (screen y 300..400).
    f.stage.tap({150, 350});
    // The window's top is at screen y 400, so y 150 is 250 down: row 2.
    f.stage.tap({150, 150});
    EXPECT_EQ(f.taps, (std::vector<int>{0, 2}));
    // Drag the content up by 250, hold still so it does not fling, release.
    f.stage.drag({150, 120}, {150, 370}, 25, 30);
    f.settle();
    EXPECT_EQ(f.taps.size(), 2u) << "a drag is not a tap";
    // Ten rows are 1000 high in a window of 300, so at the top the offset is 300 - 1000 = -700,
    // and at the bottom it is 0. Dragging up by 250 gives -450.
    EXPECT_FLOAT_EQ(f.list->getContentOffset().y, -700 + 250);
    // y 350 is 250 into the window, so 1000 - (250 + 450) = 300 below the content's top: row 3.
    f.stage.tap({150, 350});
    EXPECT_EQ(f.taps, (std::vector<int>{0, 2, 3}));
    // A touch that stops a fling is not a tap.
    f.stage.drag({150, 120}, {150, 200}, 2);
    // Two moves of 40 with no hold leave the list flinging. This has to be true before the tap, or
    // the tap would count as one on a row.
    ASSERT_TRUE(f.list->isScrolling());
    f.stage.tap({150, 350});
    EXPECT_EQ(f.taps.size(), 3u);
}

TEST(ListViewTouch, BouncesBackAtTheEnds) {
    ListFixture f(10);
    Vec2 top = f.list->getContentOffset();
    // The content follows the finger down, so the offset drops below the -700 of the top until the
    // bounce brings it back.
    f.stage.drag({150, 300}, {150, 200}, 10);  // pull down past the top
    EXPECT_LT(f.list->getContentOffset().y, top.y);
    f.settle();
    EXPECT_FLOAT_EQ(f.list->getContentOffset().y, top.y);
    f.stage.drag({150, 110}, {150, 390}, 4);  // a flick upwards runs to the bottom and back
    // More flicks of 280 in 4 moves, so the end is reached wherever the first one left the list.
    for (int i = 0; i < 10; ++i) f.stage.drag({150, 110}, {150, 390}, 4);
    f.settle();
    EXPECT_FLOAT_EQ(f.list->getContentOffset().y, 0);
}

// A touch that starts on a button belongs to the button until it has moved by the slop; then the
// list takes it, the press is dropped and the handler does not run.
TEST(ListViewTouch, AButtonInARowLetsTheListScroll) {
    ListFixture f(10);
    f.stage.images->addTexture("b.png", {100, 50});
    int fired = 0;
    auto b = Button::create("b.png");
    b->setPosition(100, 50);
    b->setHandler([&](Button&) { ++fired; });
    // Row 0 covers screen x 100..300 and y 300..400 at the start, so a button at (100, 50) inside
    // it is centred at (200, 350).
    f.list->getRow(0)->addChild(b);
    Vec2 start = f.list->getContentOffset();
    // The drag starts on the button: the list takes it over and scrolls.
    f.stage.touch(TouchPhase::Began, {200, 350});
    for (int i = 1; i <= 10; ++i) f.stage.touch(TouchPhase::Moved, {200, 350 + 5.0f * i});
    // The finger went 10 x 5 = 50, but the list starts to move after the slop, so it stays that
    // much behind.
    EXPECT_FLOAT_EQ(f.list->getContentOffset().y, start.y + 50 - Button::DRAG_SLOP);
    EXPECT_FALSE(b->isPressed());
    f.stage.touch(TouchPhase::Ended, {200, 400});
    EXPECT_EQ(fired, 0);
    f.settle();
    // Back at the top, a plain tap on the button fires it and is not a row tap.
    f.list->jumpToTop();
    f.stage.tap({200, 350});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(f.taps.empty());
}

TEST(ListViewTouch, AButtonScrolledOutOfTheWindowCannotBePressed) {
    ListFixture f(10);
    f.stage.images->addTexture("b.png", {100, 50});
    int fired = 0;
    auto b = Button::create("b.png");
    b->setPosition(100, 50);
    b->setHandler([&](Button&) { ++fired; });
    f.list->getRow(0)->addChild(b);
    // Row 0 covers 900..1000 of the content. With the window at y 100 and an offset of -600 it
    // shows at 400..500, just past the window's top at 400.
    f.list->setContentOffset({0, -700 + 100});  // row 0 now lies just above the window
    // The hit test looks at the button's own area alone and still says yes. The tap below must
    // fail for another reason: the point is outside the list's window.
    EXPECT_TRUE(b->hitTest({200, 450}));
    f.stage.tap({200, 450});
    EXPECT_EQ(fired, 0);
    auto hidden = Node::create();
    hidden->setVisible(false);
    f.stage.scene->addChild(hidden);
    int hiddenFired = 0;
    auto inHidden = button(f.stage, {500, 800}, hiddenFired);
    // Removed without cleanup, because the same button is used again under its new parent.
    inHidden->removeFromParentAndCleanup(false);
    hidden->addChild(inHidden);
    // The button itself is visible; its hidden parent is enough to keep the touch away. Showing
    // the parent makes the same tap work.
    f.stage.tap({500, 800});
    EXPECT_EQ(hiddenFired, 0);
    hidden->setVisible(true);
    f.stage.tap({500, 800});
    EXPECT_EQ(hiddenFired, 1);
}

// Pages are 400 wide, and page p rests at offset -400 * p. A page turns by distance in a slow drag
// and by speed in a flick, and neither drag is reported as a tap.
TEST(PageViewTouch, SettlesOnPagesAndReportsThem) {
    Stage stage;
    auto pages = PageView::create({400, 300});
    pages->setPosition(100, 100);
    stage.scene->addChild(pages);
    for (int i = 0; i < 3; ++i) pages->addPage(Node::create());
    std::vector<int> changed;
    std::vector<std::pair<int, Vec2>> taps;
    pages->setOnPageChanged([&](int p) { changed.push_back(p); });
    pages->setOnPageTap([&](int p, Vec2 at) { taps.push_back({p, at}); });
    auto settle = [&] {
        for (int i = 0; i < 600 && pages->isScrolling(); ++i) stage.steps(1);
    };
    // 250 in steps of 5 is past half a page (200), and the hold takes away the speed, so distance
    // alone decides.
    stage.drag({450, 200}, {200, 200}, 50, 30);  // more than half a page left, then held
    settle();
    EXPECT_EQ(pages->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(pages->getContentOffset().x, -400);
    // This is 50 in two moves, far under half a page, so the speed turns it.
    stage.drag({300, 200}, {250, 200}, 2);  // a short quick flick
    settle();
    EXPECT_EQ(pages->getCurrentPage(), 2);
    stage.tap({130, 150});
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
    // An ASSERT, because the lines below read taps[0].
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, 2);
    // The tap position is given within the page: (130, 150) less the view's corner at (100, 100)
    // is (30, 50).
    EXPECT_NEAR(taps[0].second.x, 30, 0.01);
    EXPECT_NEAR(taps[0].second.y, 50, 0.01);
}

TEST(TextInputEvents, BeganChangedEndedReturn) {
    Stage stage;
    auto box = TextInput::create({300, 40});
    box->setPosition(100, 500);  // anchor (0, 0.5): spans x 100..400, y 480..520
    box->setMaxLength(4);
    stage.scene->addChild(box);
    std::vector<std::string> events;
    box->setListener([&](TextInput& t, TextInputEvent e) {
        // Indexed by the event's value, so the names must stay in the order of the enum.
        const char* names[] = {"began", "changed", "ended", "return"};
        events.push_back(std::string(names[static_cast<int>(e)]) + ":" + t.getText());
        // The text is recorded first and cleared after, so "return:123" still shows it, while the
        // next edit starts with an empty "began:".
        if (e == TextInputEvent::Return) t.setText("");
    });
    EXPECT_EQ(box->label().getString(), "");
    box->setPlaceholder("id");
    EXPECT_EQ(box->label().getString(), "id");
    stage.tap({200, 500});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->label().getString(), "|");  // the caret stands in for the placeholder
    stage.steps(30);
    EXPECT_EQ(box->label().getString(), " ");  // and blinks
    TextInput::typeIntoEditing("12");
    // The line break is dropped, which leaves "345"; added to "12" that would be five characters,
    // so it is cut to "1234".
    TextInput::typeIntoEditing("3\n45");  // no control characters, four at most
    TextInput::backspaceInEditing();
    // Return ends the edit first and then sends its own event, so "ended" comes before "return".
    TextInput::returnInEditing();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:12", "changed:1234", "changed:123",
                                                "ended:123", "return:123"}));
    events.clear();
    stage.tap({200, 500});
    // Two characters but six bytes in UTF-8. They fit the limit of four, so the limit counts
    // characters, not bytes.
    TextInput::typeIntoEditing("星座");
    // A touch elsewhere ends the edit without a "return" event and keeps the text.
    stage.tap({600, 900});  // elsewhere
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:星座", "ended:星座"}));
    EXPECT_EQ(box->label().getString(), "星座");
    TextInput::typeIntoEditing("x");  // nobody edits now
    EXPECT_EQ(box->getText(), "星座");
}
