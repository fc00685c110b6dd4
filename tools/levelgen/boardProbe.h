#pragma once

#include <cstdint>

#include "app/board/board.h"

namespace levelgen {

/// Where a shot at `angle` degrees from the board's shooter would first touch the board, as a
/// key: the board core's own flight and contact rules, followed without attaching anything.
/// Angles with equal keys give equal shots, so the bot tries one of each run. `frame` places
/// the grid in the scene (it moves with the scroll and turns with the wheel).
std::uint64_t flightKey(board::Board& b, board::GridFrame frame, double angle);

/// A hint of progress on an animal level that the goal count does not show yet: minus the
/// bubbles that still hold the animals up (higher is nearer). 0 on other levels.
int animalHint(const board::Board& b);

}  // namespace levelgen
