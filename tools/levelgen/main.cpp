// levelgen: the 180 levels.
//   levelgen generate [--seed N] [--root DIR]   layouts into res/LevelData/, rows into res/config/levelConfig.json
//   levelgen preview FIRST LAST out.png          a contact sheet of layouts
//   levelgen check [--root DIR]                 the shipped files against the rules
//   levelgen calibrate [-j N] [--seeds N] [--from FIRST] [--levels LAST | --level N] [--root DIR]
//                                               plays every level with the bot, writes the calibration,
//                                               the rows, the report and its chart
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calibrate.h"
#include "generate.h"
#include "preview.h"
#include "rules.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Parent folders are made first because an ofstream creates only the file, and folders that exist
// already are left alone. Binary mode keeps newlines untranslated, so the same text gives the same
// bytes on every platform.
bool writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    return bool(out);
}

// Layouts go out before the config, and the first failed write ends the run with 1, leaving the
// files written so far in place.
int generate(const fs::path& root, std::uint64_t seed) {
    // A missing calibration file yields an empty map, so generation still runs and every level
    // takes provisional values.
    auto calibration = readCalibration((root / kCalibrationFile).string());
    auto levels = generateAll(seed, calibration);
    if (!levels) {
        std::fprintf(stderr, "levelgen: %s\n", levels.error().message.c_str());
        return 1;
    }
    for (const auto& g : levels.value()) {
        if (!writeFile(root / "res/LevelData" / g.layout.fileName, g.layoutText)) return 1;
    }
    if (!writeFile(root / "res/config/levelConfig.json", configText(levels.value()))) return 1;
    std::printf("levelgen: wrote %zu layouts and rows (seed %llu, %zu calibrated)\n", levels.value().size(),
                static_cast<unsigned long long>(seed), calibration.size());
    return 0;
}

}  // namespace

// Exit codes: 2 for a usage error, 1 when generating, checking or drawing fails, 0 on success;
// calibrate supplies its own.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: levelgen generate|check|calibrate [options]\n");
        return 2;
    }
    fs::path root = LEVELGEN_SOURCE_ROOT;
    std::uint64_t seed = kShippedSeed;
    CalibrateOptions opt;
    // The preview command has three positional arguments at indexes 1 to 3, so its options start
    // at 4; the other commands take options straight after their name.
    std::size_t firstOption = args[0] == "preview" ? 4 : 1;
    for (std::size_t i = firstOption; i < args.size(); ++i) {
        // Advances the loop's own index, so an option's value is not parsed as an option in turn.
        // At the end of the list it returns an empty string instead of reading past it.
        auto next = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (args[i] == "--root") root = next();
        else if (args[i] == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (args[i] == "-j") opt.jobs = std::atoi(next().c_str());
        else if (args[i] == "--seeds") opt.seeds = std::atoi(next().c_str());
        else if (args[i] == "--levels") opt.onlyUpTo = std::atoi(next().c_str());
        else if (args[i] == "--level") opt.firstLevel = opt.onlyUpTo = std::atoi(next().c_str());
        else if (args[i] == "--from") opt.firstLevel = std::atoi(next().c_str());
        else {
            std::fprintf(stderr, "levelgen: unknown option %s\n", args[i].c_str());
            return 2;
        }
    }
    if (args[0] == "generate") return generate(root, seed);
    if (args[0] == "check") {
        int bad = 0;
        for (const auto& problem : checkShippedLevels(root.string())) {
            std::printf("%s\n", problem.c_str());
            ++bad;
        }
        std::printf("levelgen: %d problems\n", bad);
        return bad ? 1 : 0;
    }
    if (args[0] == "preview") {
        // levelgen preview FIRST LAST out.png
        auto levels = generateAll(seed, readCalibration((root / kCalibrationFile).string()));
        if (!levels || args.size() < 4) return 2;
        // Holds pointers into the vector owned by levels, so levels must outlive the drawing. Both
        // bounds are inclusive: 10 and 12 pick three levels.
        std::vector<const GeneratedLevel*> pick;
        for (const auto& g : levels.value())
            if (g.plan.level >= std::atoi(args[1].c_str()) && g.plan.level <= std::atoi(args[2].c_str())) pick.push_back(&g);
        return drawPreview(pick, args[3]) ? 0 : 1;
    }
    if (args[0] == "calibrate") return calibrate(root.string(), seed, opt);
    std::fprintf(stderr, "levelgen: unknown command %s\n", args[0].c_str());
    return 2;
}
