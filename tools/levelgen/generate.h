#pragma once

#include <cstdint>

#include "app/board/levelLayout.h"
#include "app/board/result.h"
#include "plan.h"

/// Builds a level's layout to its plan from a seed; the same seed always gives the same file.

namespace levelgen {

/// The seed the shipped levels were generated from.
inline constexpr std::uint64_t kShippedSeed = 20261229;

/// A layout that keeps every rule (tries fresh draws until one does), or why none did.
board::Result<board::levelLayout> generateLayout(const LevelPlan& plan, std::uint64_t seed);

}  // namespace levelgen

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rows.h"

namespace levelgen {

struct GeneratedLevel {
    LevelPlan plan;
    board::levelLayout layout;
    std::string layoutText;  ///< the file's content
    Calibrated values;
    nlohmann::ordered_json row;
};

/// All 180 levels: layouts from the seed, rows from the calibration where it has the level and
/// provisional values elsewhere.
board::Result<std::vector<GeneratedLevel>> generateAll(std::uint64_t seed, const std::map<int, Calibrated>& calibration);

/// The levelConfig.json text of a generated set.
std::string configText(const std::vector<GeneratedLevel>& levels);

}  // namespace levelgen
