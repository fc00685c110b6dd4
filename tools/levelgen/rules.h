#pragma once

#include <string>
#include <vector>

#include "app/board/levelLayout.h"

/// The rules every shipped layout keeps, beyond what the game's own loader checks (which runs
/// first, so the two never disagree about a file): nothing hangs loose at the first shot, a
/// top line can be emptied, a wheel turns inside its window about one god, a boss can be hit,
/// and no board starts too deep.

namespace levelgen {

/// Screen centre the wheel window is measured against (the design screen).
inline constexpr double kCentreX = 320.0;
inline constexpr double kCentreY = 568.0;

/// Ids a top line may hold in the slots counted toward its goal: they can be emptied.
bool emptiableOnLine0(int id);

/// Largest distance from the god at which a cell stays inside the wheel's window at any turn.
double wheelReach(const board::levelLayout& layout);

/// Every broken rule, in words; empty when the layout keeps them all.
std::vector<std::string> checkLevelRules(const board::levelLayout& layout, board::LevelType type);

}  // namespace levelgen

namespace levelgen {

/// Reads the shipped rows and their layout files under a source root and checks each with the
/// game's loader and the rules above; one line per problem.
std::vector<std::string> checkShippedLevels(const std::string& root);

}  // namespace levelgen
