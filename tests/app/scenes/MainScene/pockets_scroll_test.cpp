#include <gtest/gtest.h>

#include <algorithm>

#include "app/levelSimulator.h"
#include "app/pocketWorld.h"
#include "levelFixtures.h"

using namespace board;
using namespace leveltest;

namespace {

/// Drops one ball straight down at x and steps until it is taken or gone.
int pocketOf(double x) {
    pocketWorld w({320, 568});
    bubbleInfo b;
    w.addBall(&b, {x, 500}, {0, 0}, {0, 0}, 0);
    for (int i = 0; i < 600; ++i) {
        w.step();
        for (int p = 0; p < 5; ++p)
            if (w.pocketPaid()[static_cast<std::size_t>(p)] > 0) return p + 1;
    }
    return 0;
}

}  // namespace

TEST(pocketWorld, BallsAreCountedOnceByThePocketTheyEnter) {
    struct Case {
        double x;
        int pocket;
    } cases[] = {{60, 1}, {200, 2}, {325, 3}, {445, 4}, {585, 5}};
    for (const Case& c : cases) EXPECT_EQ(pocketOf(c.x), c.pocket) << "dropped at x " << c.x;

    // A ball pays once: its mark turns to taken on the first pocket contact.
    pocketWorld w({320, 568});
    bubbleInfo b;
    int paid = 0;
    w.onPocketPaid = [&](int, const pocketWorld::Ball&) { ++paid; };
    w.addBall(&b, {325, 400}, {0, 0}, {0, 0}, 0);
    for (int i = 0; i < 400; ++i) w.step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(w.tag(w.balls().front()), pocketWorld::BALL_TAKEN);
    // A ball that never carried the counted mark pays nothing.
    pocketWorld v({320, 568});
    v.addBall(&b, {325, 400}, {0, 0}, {0, 0}, 0, pocketWorld::BALL_TAKEN);
    for (int i = 0; i < 400; ++i) v.step();
    EXPECT_EQ(v.pocketPaid()[2], 0);
    EXPECT_GT(v.pocketHits()[2], 0);
}

TEST(pocketWorld, TwoBallsSideBySidePassThroughEachOther) {
    pocketWorld w({320, 568});
    bubbleInfo a, b;
    w.addBall(&a, {300, 700}, {100, 0}, {0, 0}, 0);
    w.addBall(&b, {340, 700}, {-100, 0}, {0, 0}, 0);
    for (int i = 0; i < 30; ++i) w.step();
    // Each kept moving its own way: they crossed instead of bouncing apart.
    EXPECT_GT(w.position(w.balls()[0]).x, 330);
    EXPECT_LT(w.position(w.balls()[1]).x, 310);
}

TEST(levelRules, ScrollingShowsDeepLinesAndCullsThoseThatLeft) {
    // A 40-line board: lines 0..23 shown at the start; scrolling up to rest shows the deep ones
    // and hides those carried out of view at the top.
    levelLayout l;
    l.fileName = "deep.json";
    l.need = 11;
    for (int col = 0; col < 40; ++col)
        for (int r = 0; r < slotsOfLine(col); ++r) l.fixedList[static_cast<std::size_t>((r / 2 + col) % 3)].push_back({r, col});
    levelRow row = rowOf(LevelType::TopLine);
    auto made = levelSimulator::create(l, row, 3);
    ASSERT_TRUE(made);
    levelSimulator& s = *made.value();
    Board& m = s.model();
    EXPECT_TRUE(m.lineShown(39));
    EXPECT_FALSE(m.lineShown(0));
    EXPECT_FALSE(s.rules().autoScroll);
    const double target = 568 + 200 + (40 - 9.5) * 29 * 1.732;
    EXPECT_NEAR(s.rules().gridPos.y, target, 1e-6);
}

TEST(levelRules, TheWheelDropsWhatItsSpinCarriesOutOfTheWindow) {
    auto made = levelSimulator::create(fixture(LevelType::Wheel), rowOf(LevelType::Wheel), 3);
    ASSERT_TRUE(made);
    levelSimulator& s = *made.value();
    levelRules& r = s.rules();
    // Far cells sit inside the window until the wheel turns; a cell moved outside by hand is
    // dropped on the next frame while the god stays.
    const std::size_t before = r.model().showBubbles().size();
    r.gridPos.x += 250;  // the wheel slid right: its right side leaves the window
    s.stepTicks(1);
    EXPECT_LT(r.model().showBubbles().size(), before);
    bool god = false;
    for (bubbleInfo* b : r.model().showBubbles()) god = god || b->id == bubbleIdTable::GOD;
    EXPECT_TRUE(god);
    // A spin of 1 degree per frame with no friction stops after 80 frames.
    r.gridPos.x -= 250;
    r.angSpeed = 1;
    const double a0 = r.baseNodeAng;
    s.stepTicks(79);
    EXPECT_GT(r.angSpeed, 0);
    s.stepTicks(1);
    EXPECT_NEAR(r.angSpeed, 0, 1e-9);
    EXPECT_GT(r.baseNodeAng, a0 + 30);
}
