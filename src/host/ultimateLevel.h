#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/board/levelLayout.h"

namespace eng {
class Random;
}

/// One palace of the endless run, a row of "ultimateLevel.json": the board it is played on,
/// how many bubbles clear it and how fast its board comes down. The host level scene builds
/// each palace's board from this row; the top HUD only counts the rows.
struct ultimateLevel {
    int stage = 1;             ///< 1..12, the palace's place in the run
    std::string name;          ///< the palace's name, shown in the log
    int colours = 3;           ///< the board draws from colours 0 .. colours-1 (3..5)
    std::vector<int> kinds;    ///< special kinds scattered over the board (lightning 8, bomb 9, ...)
    int kindCount = 0;         ///< how many special bubbles in all
    int lines = 20;            ///< lines of the board (only the lowest ones start on the screen)
    int clear = 60;            ///< bubbles to clear (popped and dropped) for the palace
    int descend = 6;           ///< shots in a row without a clear before the board moves down a line
};

/// Palaces in a run.
inline constexpr int ULTIMATE_STAGES = 12;

/// The twelve palaces of the run from the text of "ultimateLevel.json". Always twelve rows,
/// stage 1..12 in order: a missing or undecodable file gives the built-in twelve; a row that is
/// missing or out of range is replaced by the built-in row of its stage, and rows past the
/// twelfth are dropped. Each fault is described in `problem` (empty when the file was good).
std::vector<ultimateLevel> readUltimateLevels(std::string_view text, std::string* problem = nullptr);
/// The built-in twelve palaces (the same rows the shipped file holds).
std::vector<ultimateLevel> defaultUltimateLevels();
/// `stage` kept within 1..12.
int clampUltimateStage(int stage);
/// A palace's starting board: every cell of its lines filled, colours drawn from its colours in
/// small same-colour clumps, its special kinds scattered over the lower half. A top-line layout
/// (the host turns the top-line goal off). Deterministic for a given random state.
board::levelLayout makeUltimateLayout(const ultimateLevel& palace, eng::Random& random);
