#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generate.h"

/// The calibration run: the bot plays every level over many seeds; the shots it needed and the
/// scores of its wins become the rows' shots and star scores, levels it finds too hard are
/// built again easier, and a report and a chart show the curve.

namespace levelgen {

inline constexpr const char* kCalibrationFile = "tools/levelgen/calibration.json";
inline constexpr const char* kReportFile = "tools/levelgen/report.md";
inline constexpr const char* kChartFile = "tools/levelgen/report.png";

struct CalibrateOptions {
    int jobs = 4;
    int seeds = 50;
    int firstLevel = 1;
    int onlyUpTo = 180;
};

/// Shots the calibration lets the bot try when it measures what a level needs.
inline constexpr int kMeasureShots = 150;

/// The bot's games of one level over the seeds.
struct LevelRuns {
    int level = 0;
    std::vector<int> shotsToWin;  ///< per seed; -1 when it did not win
    std::vector<long long> scores;  ///< per seed
    int wins() const;
    double winRate() const;
};

/// Plays one level once per seed (seed i of level L is the same stream on every run).
LevelRuns playSeeds(const GeneratedLevel& g, int steps, int seeds, int jobs);

/// The win rate a level's shots are set for: high early and after hard levels, lower late.
double targetWinRate(const LevelPlan& plan);

/// The p-th percentile (0..100) of sorted values, by nearest rank.
long long percentile(std::vector<long long> values, double p);

int calibrate(const std::string& root, std::uint64_t seed, const CalibrateOptions& options);

/// The chart of win rates and shots across the map.
struct CurvePoint {
    int level;
    double winRate;
    double medianShots;
    int initStepNum;
    int type;
};
bool drawCurve(const std::vector<CurvePoint>& points, const std::string& pngPath);

}  // namespace levelgen
