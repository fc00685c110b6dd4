#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "app/board/constants.h"

/// Grid geometry of the staggered board: cell centres, point-to-cell, neighbours, and the small
/// vector helpers the level uses. `row` is the slot across a line and `col` the line counted down
/// from the ceiling; odd lines sit one radius to the right, and line -1 counts as odd.

namespace board {

struct Point {
    double x = 0;
    double y = 0;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Point a, Point b) = default;
};

struct Cell {
    int row = 0;  ///< slot across the line
    int col = 0;  ///< line, 0 at the ceiling
    friend bool operator==(Cell a, Cell b) = default;
};

/// True on odd lines; the remainder is taken non-negative so line -1 is odd.
constexpr bool isOddLine(int col) { return ((col % 2) + 2) % 2 == 1; }

/// Number of slots of a line (11 even, 10 odd).
constexpr int slotsOfLine(int col) { return isOddLine(col) ? ODD_SLOTS : EVEN_SLOTS; }

/// True when the cell is a playable cell of a normal (not wheel) board: line >= 0 and a slot of
/// that line.
constexpr bool isOnBoard(Cell c) { return c.col >= 0 && c.row >= 0 && c.row < slotsOfLine(c.col); }

/// True when the grid index can hold the cell (slots -8..18; any line).
constexpr bool isIndexable(Cell c) { return c.row >= INDEX_MIN_SLOT && c.row <= INDEX_MAX_SLOT; }

/// Centre of a cell in grid-node space (design px, y up), shifted by the wheel offsets.
Point getPosByRowAndCol(int row, int col, double offx = 0, double offy = 0);

/// Cell whose band holds a point of grid-node space. Rounds down, so every point of line 0's
/// band (up to 25.114 px above or below its centre) maps to line 0, and a point left of slot 0's
/// band maps to slot -1. Nothing for a point that is not finite or lies a million pixels away.
std::optional<Cell> getRowAndColByPos(double x, double y, double offx = 0, double offy = 0);

/// True when both coordinates are finite.
constexpr bool isFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

/// The six neighbours of a cell in the board's fixed order, which also orders every search:
/// even line: down-left, up-left, right, left, down-right, up-right;
/// odd line:  down-right, up-right, right, left, down-left, up-left.
std::array<Cell, 6> neighbourCells(Cell c);

/// True when two cells touch.
bool areNeighbours(Cell a, Cell b);

/// Distance between two points.
double getLength(Point p, Point q);
/// The point b - a.
Point ccpSub(Point a, Point b);
/// Direction of p in degrees, 0 to 360 (0 along +x, counter-clockwise, y up).
double ccpToAngle(Point p);

/// Rotates p by `degrees` counter-clockwise.
Point rotateCcw(Point p, double degrees);

}  // namespace board
