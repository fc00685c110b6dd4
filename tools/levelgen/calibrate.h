#pragma once

#include <cstdint>
#include <string>

/// The calibration run: the bot plays every level over many seeds; the shots it needed and the
/// scores of its wins become the rows' shots and star scores, and a report and a chart show the
/// curve.

namespace levelgen {

inline constexpr const char* kCalibrationFile = "tools/levelgen/calibration.json";
inline constexpr const char* kReportFile = "tools/levelgen/report.md";
inline constexpr const char* kChartFile = "tools/levelgen/report.png";

struct CalibrateOptions {
    int jobs = 4;
    int seeds = 50;
    int onlyUpTo = 180;
};

int calibrate(const std::string& root, std::uint64_t seed, const CalibrateOptions& options);

}  // namespace levelgen
