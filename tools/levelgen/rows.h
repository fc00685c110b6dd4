#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/board/levelLayout.h"
#include "plan.h"

/// The level rows of levelConfig.json: what the plan decides, and what the bot's calibration
/// measured (shots, star scores, easy mode and the tip item of hard levels).

namespace levelgen {

struct Calibrated {
    int initStepNum = 0;
    long long star1Num = 0, star2Num = 0, star3Num = 0;
    int easyNum = 0;
    std::optional<int> tipPropId;
};

/// Reads the committed calibration (level -> values); empty when the file is missing.
std::map<int, Calibrated> readCalibration(const std::string& path);
void writeCalibration(const std::string& path, const std::map<int, Calibrated>& values);

/// Bubbles a layout starts with, pieces counted once.
int bubbleCount(const board::levelLayout& layout);

/// Shots and scores before any calibration: generous, from the size of the board.
Calibrated provisional(const LevelPlan& plan, const board::levelLayout& layout);

/// The row, in the order and shapes the loader reads ("null" for an absent value).
nlohmann::ordered_json levelRow(const LevelPlan& plan, const Calibrated& values);

/// The tip item of a hard level, by goal type.
int tipItemFor(board::LevelType type);

}  // namespace levelgen
