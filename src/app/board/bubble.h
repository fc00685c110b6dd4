#pragma once

#include <cstdint>
#include <vector>

#include "app/board/geometry.h"

/// The bubble record and the kinds table. Records are owned by the board's pool and keep their
/// address for the whole level, so timers and lists may hold plain pointers to them.

namespace board {

/// Bubble kinds by id.
namespace bubbleIdTable {
inline constexpr int COLOUR_COUNT = 5;  ///< ids 0..4: red, yellow, blue, green, purple
inline constexpr int LIGHTNING = 8;
inline constexpr int BOMB = 9;
inline constexpr int INERT = 10;
inline constexpr int MYSTERY = 11;
inline constexpr int MONSTER = 12;
inline constexpr int EATER = 14;
inline constexpr int BLOCKER = 16;
inline constexpr int WANDERER = 17;
inline constexpr int CHICK = 20;
inline constexpr int DOG = 21;
inline constexpr int EAGLE = 22;
inline constexpr int BOSS = 23;
inline constexpr int GOD = 24;
inline constexpr int RAINBOW = 51;
inline constexpr int LAVA = 52;

constexpr bool isColour(int id) { return id >= 0 && id < COLOUR_COUNT; }
constexpr bool isAnimal(int id) { return id >= CHICK && id <= EAGLE; }
constexpr bool isPiece(int id) { return id >= CHICK && id <= BOSS; }
/// Ids a layout's "specialList" may use (colours 0..4 too). The god is written as 20 on a wheel
/// level; the rainbow and lava only come from the shooter.
constexpr bool isLayoutId(int id) {
    return isColour(id) || id == LIGHTNING || id == BOMB || id == INERT || id == MYSTERY ||
           id == MONSTER || id == EATER || id == BLOCKER || id == WANDERER || isPiece(id);
}
}  // namespace bubbleIdTable

/// One bubble: on the board, in the shooter queue or in flight.
struct bubbleInfo {
    int id = 0;
    int row = -1;  ///< slot across; -1 while queued or flying
    int col = -1;  ///< line; -1 while queued or flying
    int color = 0;  ///< match colour 0..4; a copy of id for kinds that never match; -1 for pieces
    double speedx = 0;  ///< px per tick while flying
    double speedy = 0;
    int state = 0;  ///< 1 when anchored (valid right after the anchor or fall test)
    int check = 0;  ///< visited mark of the neighbour searches
    int delay = 0;  ///< depth in the last match search (1 at the start)
    int eye = 0;  ///< monster stage 0..2
    int hp = 0;  ///< eater lives
    int group = 0;  ///< pieces: 1-based index into collection and the piece lists
    int bossColor = -1;  ///< boss cells: -1 until active, then the defeating colour
    bool shadow = false;  ///< extra cell of a multi-cell piece (no sprite)
    bool mustFall = false;  ///< never anchors, skipped by plain searches, falls at the next test
    int aimRow = 0;  ///< a returning wanderer's target cell
    int aimCol = 0;

    /// Screen position while queued or flying (design px); the frame loop moves it.
    Point pos;
    /// Opaque handles the view binding may keep for the picture and the ice overlay.
    std::uint64_t sprite = 0;
    std::uint64_t effect = 0;

    /// Set once a lightning or bomb has fired or is about to; it never fires twice.
    bool fired = false;
    /// True while the record is in the board list (and so in the grid index).
    bool onBoard = false;
    /// Creation serial, unique within a board.
    std::uint32_t serial = 0;

    Cell cell() const { return {row, col}; }
};

using BubbleList = std::vector<bubbleInfo*>;

}  // namespace board
