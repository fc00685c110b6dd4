/*
 * Maps cells of the staggered grid to points and back, lists a cell's neighbours, and works out
 * distances, angles and rotations. getRowAndColByPos undoes getPosByRowAndCol, so a shift changed
 * in one must be changed in the other. The functions keep no state between calls.
 */
#include "app/board/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

Point getPosByRowAndCol(int row, int col, double offx, double offy) {
    double x = row * SLOT_PITCH + GRID_LEFT_X - offx;
    if (isOddLine(col)) x += BUBBLE_RADIUS;
    double y = GRID_TOP_Y - col * LINE_PITCH - offy;
    return {x, y};
}

namespace {
// Bands further out than this are no cell; converting them to int would overflow.
constexpr double kFarthestBand = 1e6;

std::optional<int> band(double v) {
    double f = std::floor(v);
    if (!std::isfinite(f) || std::fabs(f) > kFarthestBand) return std::nullopt;
    return static_cast<int>(f);
}
}  // namespace

std::optional<Cell> getRowAndColByPos(double x, double y, double offx, double offy) {
    // Floor, not truncation: truncating toward zero put line 0's whole band on line 1.
    auto col = band((GRID_TOP_Y - y - offy + HALF_LINE_PITCH) / LINE_PITCH);
    if (!col) return std::nullopt;
    // An odd line's centre already carries one radius from getPosByRowAndCol and an even line's
    // gets it here, so either centre falls inside its own slot's band before the floor.
    double left = isOddLine(*col) ? -GRID_LEFT_X : -GRID_LEFT_X + BUBBLE_RADIUS;
    auto row = band((x + offx + left) / SLOT_PITCH);
    if (!row) return std::nullopt;
    return Cell{*row, *col};
}

std::array<Cell, 6> neighbourCells(Cell c) {
    int r = c.row, l = c.col;
    if (isOddLine(l)) {
        return {{{r + 1, l + 1}, {r + 1, l - 1}, {r + 1, l}, {r - 1, l}, {r, l + 1}, {r, l - 1}}};
    }
    return {{{r - 1, l + 1}, {r - 1, l - 1}, {r + 1, l}, {r - 1, l}, {r, l + 1}, {r, l - 1}}};
}

bool areNeighbours(Cell a, Cell b) {
    for (Cell n : neighbourCells(a)) {
        if (n == b) return true;
    }
    return false;
}

double getLength(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

Point ccpSub(Point a, Point b) { return {b.x - a.x, b.y - a.y}; }

// asin covers -90 to 90, so the left half is mirrored: (-1, -1) gives a = -45 and returns 225.
double ccpToAngle(Point p) {
    double len = std::hypot(p.x, p.y);
    if (len == 0) return 0;
    double a = std::asin(std::clamp(p.y / len, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    if (p.x >= 0 && p.y < 0) return 360.0 + a;  // straight down is 270, not -90
    if (p.x < 0) return 180.0 - a;
    return a;
}

Point rotateCcw(Point p, double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace board
