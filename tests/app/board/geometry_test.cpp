/*
 * Checks the board's plane geometry: where a cell's centre lies, which cell a point falls in,
 * which six cells touch a cell, and how grid points turn with the wheel. Cells are {row, col},
 * where row is the slot along a line and col is the line, and y falls as col grows. Odd lines sit
 * half a slot to the right, and that stagger decides the neighbours as well as the centres.
 */
#include <gtest/gtest.h>

#include "app/board/board.h"

using namespace board;

TEST(Geometry, CellCentresFollowTheStagger) {
    EXPECT_EQ(getPosByRowAndCol(0, 0), (Point{-320, 251}));
    EXPECT_EQ(getPosByRowAndCol(0, 1), (Point{-291, 251 - LINE_PITCH}));
    EXPECT_EQ(getPosByRowAndCol(10, 0), (Point{260, 251}));
    EXPECT_EQ(getPosByRowAndCol(5, 5, 3, -2), (Point{290 - 320 + 29 - 3, 251 - 5 * LINE_PITCH + 2}));
    // Screen placement at rest: even slot s at cx - 291 + 58 s, line c at cy + 451 - 50.228 c.
    GridFrame f{{320 + 29, 568 + 200}, 0};
    Point p = f.toScreen(getPosByRowAndCol(3, 0));
    EXPECT_DOUBLE_EQ(p.x, 320 - 291 + 58 * 3);
    EXPECT_DOUBLE_EQ(p.y, 568 + 451);
    Point q = f.toScreen(getPosByRowAndCol(3, 7));
    EXPECT_DOUBLE_EQ(q.x, 320 - 262 + 58 * 3);
    EXPECT_NEAR(q.y, 568 + 451 - 50.228 * 7, 1e-9);
}

TEST(Geometry, PointsRoundTripToTheirCell) {
    struct Case {
        Cell c;
        double offx, offy;
    };
    const Case cases[] = {
        {{0, 0}, 0, 0},   {{10, 0}, 0, 0},  {{0, 1}, 0, 0},   {{9, 1}, 0, 0},     {{5, 2}, 0, 0},
        {{4, 37}, 0, 0},  {{9, 99}, 0, 0},  {{-3, -1}, 0, 0}, {{-8, -4}, 12, -7}, {{18, 13}, -40, 9.5},
        {{6, 5}, 29, 50.228},
    };
    // Offsets inside the cell, well within the band (half a slot is 29, half a line 25.1).
    const Point nudges[] = {{0, 0}, {20, 0}, {-20, 0}, {0, 20}, {0, -20}, {-27, 24}, {27, -24}};
    for (const Case& k : cases) {
        for (Point n : nudges) {
            Point p = getPosByRowAndCol(k.c.row, k.c.col, k.offx, k.offy) + n;
            Cell got = getRowAndColByPos(p.x, p.y, k.offx, k.offy).value();
            EXPECT_EQ(got, k.c) << "cell (" << k.c.row << "," << k.c.col << ") nudged by (" << n.x << "," << n.y
                                << ") came back as (" << got.row << "," << got.col << ")";
        }
    }
}

TEST(Geometry, LineZeroBandMapsToLineZeroAndAboveToMinusOne) {
    // Rounding down: the whole band of line 0 is line 0 (truncating put it on line 1).
    EXPECT_EQ(getRowAndColByPos(-320, 251)->col, 0);
    EXPECT_EQ(getRowAndColByPos(-320, 251 + 25)->col, 0);
    EXPECT_EQ(getRowAndColByPos(-320, 251 - 25)->col, 0);
    EXPECT_EQ(getRowAndColByPos(-320, 251 + 26)->col, -1);
    EXPECT_EQ(getRowAndColByPos(-320, 251 - 26)->col, 1);
    // Left of slot 0's band is slot -1, not slot 0.
    EXPECT_EQ(getRowAndColByPos(-320 - 30, 251)->row, -1);
    EXPECT_EQ(getRowAndColByPos(-320 - 28, 251)->row, 0);
}

TEST(Geometry, NeighboursInFixedOrderPerParity) {
    // The diagonals of an even line lie at row - 1 and row, those of an odd line at row and row +
    // 1. Order is compared too, because the match search visits neighbours in this order.
    const std::array<Cell, 6> even = {{{4, 5}, {4, 3}, {6, 4}, {4, 4}, {5, 5}, {5, 3}}};
    EXPECT_EQ(neighbourCells({5, 4}), even);
    const std::array<Cell, 6> odd = {{{6, 4}, {6, 2}, {6, 3}, {4, 3}, {5, 4}, {5, 2}}};
    EXPECT_EQ(neighbourCells({5, 3}), odd);
    // Line -1 is odd.
    EXPECT_TRUE(isOddLine(-1));
    EXPECT_FALSE(isOddLine(-2));
    const std::array<Cell, 6> minusOne = {{{3, 0}, {3, -2}, {3, -1}, {1, -1}, {2, 0}, {2, -2}}};
    EXPECT_EQ(neighbourCells({2, -1}), minusOne);
}

TEST(Geometry, NeighbourCentresAreOneBubbleApart) {
    for (int col = -3; col < 6; ++col) {
        for (int row = -2; row < 12; ++row) {
            Cell c{row, col};
            Point pc = getPosByRowAndCol(row, col);
            for (Cell n : neighbourCells(c)) {
                // Neighbours on the same line are exactly 58 apart; diagonal ones are sqrt(29² +
                // 50.228²), about 57.999, hence the tolerance.
                EXPECT_NEAR(getLength(pc, getPosByRowAndCol(n.row, n.col)), 58, 0.02);
                EXPECT_TRUE(areNeighbours(n, c));
            }
        }
    }
}

TEST(Geometry, AnglesRunCounterClockwiseFromZeroTo360) {
    struct Case {
        Point p;
        double deg;
    };
    const Case cases[] = {{{1, 0}, 0},    {{0, 1}, 90},   {{-1, 0}, 180}, {{0, -1}, 270},
                          {{1, -1}, 315}, {{-1, 1}, 135}, {{-1, -1}, 225}, {{3, 3}, 45}};
    for (const Case& k : cases) EXPECT_NEAR(ccpToAngle(k.p), k.deg, 1e-9) << k.p.x << "," << k.p.y;
    // The first argument is subtracted from the second, giving the vector from the first point to
    // the second.
    EXPECT_EQ(ccpSub({1, 2}, {4, 6}), (Point{3, 4}));
    EXPECT_DOUBLE_EQ(getLength({1, 2}, {4, 6}), 5);
}

TEST(Geometry, GridFrameUndoesTheWheelTurn) {
    GridFrame f{{349, 768}, 30};
    Point g{57, -12};
    Point back = f.toGrid(f.toScreen(g));
    EXPECT_NEAR(back.x, g.x, 1e-9);
    EXPECT_NEAR(back.y, g.y, 1e-9);
    // A clockwise node turn of 90 degrees carries grid +x to screen -y.
    GridFrame q{{0, 0}, 90};
    Point s = q.toScreen({10, 0});
    // The cosine of 90 degrees is not exactly 0 in doubles, so the comparison needs a tolerance.
    EXPECT_NEAR(s.x, 0, 1e-9);
    EXPECT_NEAR(s.y, -10, 1e-9);
}
