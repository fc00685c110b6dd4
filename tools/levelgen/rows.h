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
    int ease = 0;  ///< steps easier than the plan, set when the bot found the level too hard
    /// What the calibration measured, kept so the report can be written again from the file.
    struct Stats {
        double open = 0;  ///< win rate with the calibration's open shot budget
        double wins = 0;  ///< win rate within initStepNum
        long long used50 = 0, used90 = 0;  ///< shots of the wins
        long long score10 = 0, score50 = 0, score90 = 0;  ///< scores of the wins
    } stats;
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

/// Spin friction of a wheel level (0 elsewhere).
int fricNumOf(const LevelPlan& plan);

/// The tip item of a hard level, by goal type.
int tipItemFor(board::LevelType type);

}  // namespace levelgen
