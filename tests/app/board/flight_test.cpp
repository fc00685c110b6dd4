#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "boardText.h"

using namespace board;
using namespace boardtest;
namespace ids = bubbleIdTable;

namespace {

struct Landing {
    Cell cell{-9, -9};
    Cell touched{-9, -9};  ///< (-1,-1) for a ceiling snap
    int ticks = 0;
};

/// Fires a bubble of `colour` at `degrees` (0 = right, 90 = straight up) and flies it until it
/// attaches, with the grid node at rest.
Landing fire(Board& b, double degrees, int colour = ids::BLOCKER, int maxTicks = 400) {
    Landing out;
    b.bubbleHit = [&](bubbleInfo&, bubbleInfo* t) { out.touched = t ? t->cell() : Cell{-1, -1}; };
    bubbleInfo& w = b.createWaitBubble(colour, true);
    double a = degrees * std::numbers::pi / 180;
    b.shoot(b.shooterPos() + Point{1000 * std::cos(a), 1000 * std::sin(a)});
    b.waitBubbles.erase(b.waitBubbles.begin());
    GridFrame frame{b.gridRestPos(), 0};
    while (!b.flyBubbles.empty() && out.ticks < maxTicks) {
        b.flyTick(frame);
        ++out.ticks;
    }
    if (w.onBoard) out.cell = w.cell();
    return out;
}

const char* kBoard = R"(
R R Y Y B . G G P P R
 R . . Y B . . G P R
. . . . B . . . . . .
)";

}  // namespace

TEST(Flight, ShootSetsSpeedTowardTheTouch) {
    Fakes f;
    auto b = makeBoard("R", f);
    ASSERT_TRUE(b);
    b->createWaitBubble(1, false);
    bubbleInfo* s = b->shoot(b->shooterPos() + Point{30, 40});
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->speedx, 15);
    EXPECT_DOUBLE_EQ(s->speedy, 20);
    EXPECT_EQ(b->flyBubbles.size(), 1u);
    EXPECT_EQ(b->waitBubbles.size(), 1u);  // the scene takes it off the queue
    EXPECT_EQ(b->shooterPos(), (Point{320, 383}));
}

TEST(Flight, GoldenLandingCells) {
    struct Case {
        double degrees;
        Cell cell;
        Cell touched;
        int walls;  // wall sounds on the way
    };
    const Case cases[] = {
        {90, {5, 1}, {4, 1}, 0},     // straight up: meets the blue of line 1 from the right
        {80, {6, 1}, {7, 1}, 0},     // slightly right, into the gap of line 1
        {100, {3, 2}, {4, 2}, 0},    // slightly left, under the blue of line 2
        {60, {10, 2}, {9, 1}, 1},    // off the right wall, back under the red end
        {120, {0, 2}, {0, 1}, 1},    // off the left wall
        {20, {10, 2}, {9, 1}, 3},    // flat to the right: zigzags up
        {160, {0, 2}, {0, 1}, 3},    // flat to the left
    };
    for (const Case& c : cases) {
        Fakes f;
        auto b = makeBoard(kBoard, f);
        ASSERT_TRUE(b);
        Landing l = fire(*b, c.degrees);
        EXPECT_EQ(l.cell, c.cell) << c.degrees << " deg landed at (" << l.cell.row << "," << l.cell.col << ")";
        EXPECT_EQ(l.touched, c.touched) << c.degrees << " deg touched (" << l.touched.row << "," << l.touched.col
                                        << ")";
        EXPECT_EQ(f.cues.played["wall"], c.walls) << c.degrees;
    }
}

TEST(Flight, ThroughAGapOfLineZeroItSnapsToTheCeiling) {
    Fakes f;
    auto b = makeBoard("R R R R . . . R R R R", f);
    ASSERT_TRUE(b);
    std::vector<std::pair<bool, bool>> ends;
    b->hitEnd = [&](bool e, bool s) { ends.emplace_back(e, s); };
    bool began = false;
    b->hitBegan = [&](bubbleInfo&, bubbleInfo&) { return began = true; };
    Landing l = fire(*b, 90);
    EXPECT_EQ(l.cell, (Cell{5, 0}));
    EXPECT_EQ(l.touched, (Cell{-1, -1}));
    EXPECT_FALSE(began);  // no touched cell, no reactions
    EXPECT_EQ(ends, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(b->at({5, 0})->state, 1);
    EXPECT_EQ(b->lastBubble, b->at({5, 0}));
}

TEST(Flight, ACeilingSnapIntoATakenSlotRestsBesideIt) {
    Fakes f;
    auto b = makeBoard("R R R R R R R R R R R", f);
    ASSERT_TRUE(b);
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    // Above the ceiling over slot 3, a little to its right, still climbing.
    Point g = b->gridRestPos();
    w.pos = {320 - 291 + 3 * 58 + 10, g.y + CEILING_Y + 5};
    w.speedx = 0;
    w.speedy = 25;
    b->checkWall(g.y);
    EXPECT_TRUE(w.onBoard);
    EXPECT_EQ(w.cell(), (Cell{3, 1}));
    EXPECT_EQ(b->showBubbles().size(), 12u);
}

TEST(Flight, AShotNeverLandsInATakenCell) {
    Fakes f;
    auto b = makeBoard(R"(
R R R R R . . . . . .
 R R . R R . . . . .
. . . R R . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    Cell touched{-9, -9};
    b->bubbleHit = [&](bubbleInfo&, bubbleInfo* t) { touched = t->cell(); };
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    // Fast enough to stand in (3,1)'s cell; one step back lies in (4,2), also taken.
    Point c = b->cellCentre({3, 1});
    EXPECT_TRUE(b->checkHit(0, c.x, c.y, 0, 25));
    EXPECT_EQ(w.cell(), (Cell{2, 1}));  // the free cell beside the bubble it touched
    EXPECT_EQ(touched, (Cell{3, 1}));
    EXPECT_TRUE(b->flyBubbles.empty());
}

TEST(Flight, ManyShotsKeepEveryCellSingleAndOnTheBoard) {
    Fakes f;
    auto b = makeBoard(R"(
R Y B G P R Y B G P R
 Y . G . R . B . Y .
P . . K . . . M . . B
 . R . . . . . . G
)",
                       f);
    ASSERT_TRUE(b);
    int shots = 0;
    for (double a = 12; a <= 168 && shots < 70; a += 2.25, ++shots) {
        Landing l = fire(*b, a);
        if (l.cell.row == -9) continue;  // still flying (none expected)
        EXPECT_TRUE(isOnBoard(l.cell)) << a << " deg: (" << l.cell.row << "," << l.cell.col << ")";
        std::set<std::pair<int, int>> seen;
        for (const bubbleInfo* x : b->showBubbles()) {
            EXPECT_TRUE(seen.insert({x->row, x->col}).second) << a << " deg doubled (" << x->row << "," << x->col << ")";
        }
        if (b->maxCol() > 12) break;  // near the shooter now
    }
    EXPECT_GT(shots, 20);
}

TEST(Flight, WallsTurnOnlyAShotMovingOutward) {
    Fakes f;
    auto b = makeBoard("R", f);
    ASSERT_TRUE(b);
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    w.pos = {320 + 300, 500};
    w.speedx = 10;
    w.speedy = 20;
    b->checkWall(768);
    EXPECT_EQ(w.speedx, -10);
    b->checkWall(768);  // still beyond, already coming back: no second turn
    EXPECT_EQ(w.speedx, -10);
    w.pos = {320 - 300, 500};
    b->checkWall(768);
    EXPECT_EQ(w.speedx, 10);
    EXPECT_EQ(f.cues.played["wall"], 3);
}

TEST(Flight, OnTheWheelTheTopWallTurnsAndTheFloorLosesTheShot) {
    Fakes f;
    auto b = makeBoard(R"(
. . . . . . . . . . .
 . . . . . . . . . .
. . . . . C . . . . .
)",
                       f, LevelType::Wheel);
    ASSERT_TRUE(b);
    std::vector<std::pair<bool, bool>> ends;
    b->hitEnd = [&](bool e, bool s) { ends.emplace_back(e, s); };
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    w.pos = {100, 1050};
    w.speedx = 0;
    w.speedy = 25;
    b->checkWall(768);
    EXPECT_EQ(w.speedy, -25);
    EXPECT_FALSE(w.onBoard);  // no ceiling on the wheel
    w.pos = {100, 380};
    b->checkWall(768);
    EXPECT_TRUE(b->flyBubbles.empty());
    EXPECT_EQ(ends, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(f.view.log.back(), "lost " + std::to_string(w.serial));
}

TEST(Flight, OnATurnedWheelContactIsTestedInTheWheelsFrame) {
    Fakes f;
    auto b = makeBoard(R"(
. . . . . . . . . . .
 . . . . . . . . . .
. . . . . C . . . . .
)",
                       f, LevelType::Wheel);
    ASSERT_TRUE(b);
    // A quarter turn clockwise: a shot coming in from the god's right on screen meets it from
    // the god's upper side in the wheel's own frame.
    GridFrame frame{b->gridRestPos(), 90};
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    Point god = frame.toScreen(b->cellCentre({5, 2}));
    w.pos = god + Point{80, 0};
    w.speedx = -25;
    w.speedy = 0;
    for (int t = 0; t < 10 && !b->flyBubbles.empty(); ++t) b->flyTick(frame);
    ASSERT_TRUE(w.onBoard);
    // Screen-right of the god is grid-up after a clockwise quarter turn: line 1.
    EXPECT_EQ(w.col, 1);
    EXPECT_TRUE(areNeighbours(w.cell(), {5, 2}));
}

TEST(Flight, TwoShotsInFlightAreBothTestedInOneTick) {
    Fakes f;
    auto b = makeBoard("R . . . . . . . . . R", f);
    ASSERT_TRUE(b);
    GridFrame frame{b->gridRestPos(), 0};
    for (int slot : {0, 10}) {
        bubbleInfo& w = b->createWaitBubble(1, false);
        b->flyBubbles.push_back(&w);
        // Just under the bubble, one step from contact.
        w.pos = frame.toScreen(b->cellCentre({slot, 0}) + Point{0, -60});
        w.speedx = 0;
        w.speedy = 25;
    }
    b->flyTick(frame);
    EXPECT_TRUE(b->flyBubbles.empty());
    EXPECT_EQ(b->showBubbles().size(), 4u);
}

TEST(SightLine, EndsAtTheFirstBubbleTheCeilingOrBouncesOnce) {
    Fakes f;
    auto b = makeBoard(". . . . . R", f);
    ASSERT_TRUE(b);
    GridFrame frame{b->gridRestPos(), 0};
    Point s = b->shooterPos();
    SightLine up = b->getSightLineLength(s + Point{0, 100}, frame);  // straight up
    Point c = frame.toScreen(b->cellCentre({5, 0}));
    EXPECT_NEAR(up.sightLength, getLength(s, c), 1e-9);
    EXPECT_EQ(up.sightLength1, up.sightLength);
    EXPECT_EQ(up.sightLength2, 0);

    SightLine roof = b->getSightLineLength(s + Point{-100, 300}, frame);  // misses it
    EXPECT_NEAR(roof.sightLength, std::hypot(663.0 / 3, 663.0), 1e-9);

    SightLine side = b->getSightLineLength(s + Point{300, 100}, frame);
    EXPECT_NEAR(side.sightLength1, std::hypot(291.0, 97.0), 1e-9);
    EXPECT_EQ(side.sightLength2, 90);
    EXPECT_NEAR(side.sightLength, side.sightLength1 + 90, 1e-9);
    EXPECT_NEAR(side.sightAngle, 2 * std::atan(1.0 / 3) * 180 / std::numbers::pi, 1e-9);
    SightLine left = b->getSightLineLength(s + Point{-300, 100}, frame);
    EXPECT_NEAR(left.sightLength1, std::hypot(291.0, 97.0), 1e-9);
}

TEST(Flight, OfTwoBubblesInReachTheFirstInNeighbourOrderIsTouched) {
    Fakes f;
    auto b = makeBoard(R"(
. . . R Y . . . . . .
)",
                       f);
    ASSERT_TRUE(b);
    Cell touched{-9, -9};
    b->bubbleHit = [&](bubbleInfo&, bubbleInfo* t) { touched = t->cell(); };
    bubbleInfo& w = b->createWaitBubble(2, false);
    b->flyBubbles.push_back(&w);
    // Just under the gap between (3,0) and (4,0), climbing: both are 38.2 away.
    Point a = b->cellCentre({3, 0}), d = b->cellCentre({4, 0});
    Point q{(a.x + d.x) / 2, a.y - 24};
    EXPECT_TRUE(b->checkHit(0, q.x, q.y, 0, 25));
    EXPECT_EQ(w.cell(), (Cell{3, 1}));
    // Odd line 1: up-right (4,0) comes before up-left (3,0).
    EXPECT_EQ(touched, (Cell{4, 0}));
}

TEST(Flight, CrossingTheCeilingAtTheFarEndsLandsInTheEndSlots) {
    for (auto [x, slot] : {std::pair{320.0 - 300, 0}, std::pair{320.0 + 300, 10}}) {
        Fakes f;
        auto b = makeBoard(". . . . . R", f);
        ASSERT_TRUE(b);
        bubbleInfo& w = b->createWaitBubble(1, false);
        b->flyBubbles.push_back(&w);
        Point g = b->gridRestPos();
        w.pos = {x, g.y + CEILING_Y + 3};
        w.speedx = 0;
        w.speedy = 25;
        b->checkWall(g.y);
        EXPECT_EQ(w.cell(), (Cell{slot, 0})) << x;
    }
}

TEST(Flight, TheFirstShotsResolutionRunsBeforeTheSecondIsTested) {
    Fakes f;
    auto b = makeBoard("R R . . . . . . . . .", f);
    ASSERT_TRUE(b);
    // Like the scene: a group of three or more is taken off at once.
    b->hitEnd = [&](bool, bool) {
        if (b->linkedBubbles.size() >= 3) b->removeFromBoard(b->linkedBubbles);
    };
    GridFrame frame{b->gridRestPos(), 0};
    bubbleInfo& first = b->createWaitBubble(0, false);
    bubbleInfo& second = b->createWaitBubble(2, false);
    for (bubbleInfo* w : {&first, &second}) {
        b->flyBubbles.push_back(w);
        w->speedx = 0;
        w->speedy = 25;
    }
    first.pos = frame.toScreen(b->cellCentre({0, 0}) + Point{0, -60});
    second.pos = frame.toScreen(b->cellCentre({1, 0}) + Point{20, -60});  // would touch (1,0)
    b->flyTick(frame);
    EXPECT_FALSE(first.onBoard);  // it made three with the reds and went with them
    ASSERT_EQ(b->flyBubbles.size(), 1u);
    EXPECT_EQ(b->flyBubbles[0], &second);  // nothing left to touch: it flies on
    EXPECT_TRUE(b->showBubbles().empty());
}

namespace {

/// The free on-board cell nearest to a grid-node point, by brute force over lines 0..maxCol+1
/// (`ignore` counts as not there).
Cell nearestFreeCell(const Board& b, Point q, const bubbleInfo* ignore) {
    Cell best{-9, -9};
    double bestD = 1e18;
    for (int l = 0; l <= b.maxCol() + 1; ++l) {
        for (int s = 0; s < slotsOfLine(l); ++s) {
            const bubbleInfo* x = b.getBubbleByRowAndCol(s, l);
            if (x && x != ignore) continue;
            double d = getLength(q, b.cellCentre({s, l}));
            if (d < bestD) {
                bestD = d;
                best = {s, l};
            }
        }
    }
    return best;
}

}  // namespace

TEST(Flight, ABoxedInShotRestsInTheNearestFreeCellInsteadOfFlyingThrough) {
    Fakes f;
    auto b = makeBoard(R"(
Y Y Y Y . Y Y Y Y Y Y
 Y Y . Y . Y Y Y . .
. . Y Y Y Y . Y Y . .
 . . Y . Y . Y . . .
. . . . Y . . . . . .
 . . Y Y . . . . . .
)",
                       f, LevelType::TopLine, {}, 11);
    ASSERT_TRUE(b);
    Point at;
    b->hitBegan = [&](bubbleInfo& shot, bubbleInfo&) {
        at = GridFrame{b->gridRestPos(), 0}.toGrid(shot.pos);
        return true;
    };
    auto before = b->showBubbles();
    Landing l = fire(*b, 117.63);
    // It touches (0,0) in its 27th frame; (0,0) has no free neighbour.
    EXPECT_EQ(l.ticks, 27);
    EXPECT_EQ(l.touched, (Cell{0, 0}));
    ASSERT_NE(l.cell.row, -9);
    for (bubbleInfo* x : before) EXPECT_NE(x->cell(), l.cell);
    EXPECT_EQ(l.cell, nearestFreeCell(*b, at, b->lastBubble));
    EXPECT_LT(getLength(at, b->cellCentre(l.cell)), 2 * SLOT_PITCH);  // where it touched, not a far gap
}

TEST(Flight, ACeilingSnapWithLineZeroFullRestsInTheNearestFreeCell) {
    Fakes f;
    auto b = makeBoard(R"(
R R R R R R R R R R R
 R R R R R R R R R R
)",
                       f);
    ASSERT_TRUE(b);
    int ends = 0;
    b->hitEnd = [&](bool ended, bool) { ends += ended; };
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    Point g = b->gridRestPos();
    w.pos = {320 - 291 + 3 * 58 + 10, g.y + CEILING_Y + 5};
    w.speedx = 0;
    w.speedy = 25;
    b->checkWall(g.y);
    EXPECT_TRUE(w.onBoard);  // never thrown away
    EXPECT_EQ(w.col, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(b->showBubbles().size(), 22u);
    EXPECT_TRUE(b->flyBubbles.empty());
}

TEST(Flight, ShotsThatWouldNeverLandAreRefused) {
    Fakes f;
    auto b = makeBoard("R", f);
    ASSERT_TRUE(b);
    b->createWaitBubble(1, false);
    Point s = b->shooterPos();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        Point touch;
    } refused[] = {
        {"level right (0 degrees)", s + Point{200, 0}},
        {"level left (180 degrees)", s + Point{-200, 0}},
        {"a hair above level", s + Point{200, 200 * std::tan(1e-9 * std::numbers::pi / 180)}},
        {"below the shooter", s + Point{10, -100}},
        {"exactly 35 above", s + Point{0, 35}},
        {"not a number", {nan, 700}},
        {"infinitely far up", {320, inf}},
        {"infinitely far left", {-inf, 900}},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(b->shoot(r.touch), nullptr) << r.what;
        EXPECT_TRUE(b->flyBubbles.empty()) << r.what;
    }
    bubbleInfo* ok = b->shoot(s + Point{0, 35.5});
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ok->speedy, BUBBLE_SPEED);
}

TEST(Flight, NonFiniteGeometryTouchesNothingAndShotsStillLand) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (auto [x, y] : {std::pair{nan, 0.0}, std::pair{0.0, nan}, std::pair{inf, 0.0}, std::pair{0.0, -inf},
                        std::pair{1e300, 0.0}, std::pair{0.0, -1e300}}) {
        EXPECT_FALSE(getRowAndColByPos(x, y)) << x << "," << y;
    }
    Fakes f;
    auto b = makeBoard("R R R", f);
    ASSERT_TRUE(b);
    int ends = 0;
    b->hitEnd = [&](bool, bool) { ++ends; };
    bubbleInfo& w = b->createWaitBubble(1, false);
    b->flyBubbles.push_back(&w);
    w.pos = GridFrame{b->gridRestPos(), 0}.toScreen(b->cellCentre({1, 0}) + Point{0, -45});
    w.speedx = 0;
    w.speedy = 25;
    EXPECT_FALSE(b->checkHit(0, nan, 200, 0, 25));
    EXPECT_FALSE(b->checkHit(0, -270, 200, inf, 25));
    EXPECT_EQ(b->flyBubbles.size(), 1u);
    // A frame whose angle or origin is not finite is taken as the resting one.
    b->flyTick(GridFrame{{nan, inf}, nan});
    EXPECT_TRUE(w.onBoard);
    EXPECT_EQ(ends, 1);
    SightLine sl = b->getSightLineLength({nan, nan}, GridFrame{b->gridRestPos(), 0});
    EXPECT_TRUE(std::isfinite(sl.sightLength));

    BoardSetup bad;
    bad.centre = {nan, 568};
    auto layout = layoutFromText("R").layout;
    layout.fileName = "L9.json";
    auto r = Board::create(layout, bad, f.ports());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("L9.json"), std::string::npos);
}
