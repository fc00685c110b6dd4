/*
 * Measures levels by letting the bot play them, then turns the outcomes into shot budgets and star
 * scores and writes the shipped level files. For one level, calibrate plans and generates a
 * layout, playSeeds runs the games on several threads, and stepsFor and percentile condense the
 * results; a result off the curve changes the ease and starts another round. The finished values
 * go into the calibration map, from which generateAll then rebuilds the levels. The report and the
 * chart describe those rebuilt levels, so they come last.
 */
#include "calibrate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/board/bubble.h"
#include "rng.h"
#include "simulatorPlay.h"
#include "bot.h"
#include "rules.h"

namespace levelgen {

using board::LevelType;
namespace ids = board::bubbleIdTable;
namespace fs = std::filesystem;

// Counts the entries from 0 up, as a lost game is stored as -1.
int LevelRuns::wins() const {
    return static_cast<int>(std::count_if(shotsToWin.begin(), shotsToWin.end(), [](int s) { return s >= 0; }));
}

double LevelRuns::winRate() const { return shotsToWin.empty() ? 0 : static_cast<double>(wins()) / static_cast<double>(shotsToWin.size()); }

// Takes its own copy, so callers may pass unsorted values and keep their order. With 50 values and
// p = 85 the rank is ceil(42.5) = 43, the element at index 42. The clamp lifts rank 0 (p = 0) to
// the smallest value, and an empty list gives 0.
long long percentile(std::vector<long long> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// Falls in a straight line from 0.95 at the start to 0.70 on the last level, before the
// adjustments. A hard last level would come to 0.63 and is held at 0.66; a rest level near the
// start would come to about 1.0 and is held at 0.97. Level 1 stands outside the formula and must
// be won in each game.
double targetWinRate(const LevelPlan& p) {
    if (p.level == 1) return 1.0;
    double t = 0.95 - 0.25 * (p.level - 1) / (LEVEL_COUNT - 1);
    if (p.hard) t -= 0.07;
    if (p.rest || p.gentle) t += 0.05;
    return std::clamp(t, 0.66, 0.97);
}

// Workers, the calling thread among them, draw seed indices from one shared counter until none is
// left. An index is handed out once and names the slot the result goes to, so the threads need no
// lock and the result doesn't depend on the number of jobs.
LevelRuns playSeeds(const GeneratedLevel& g, int steps, int seeds, int jobs) {
    LevelRuns runs;
    runs.level = g.plan.level;
    // Both vectors get their full size before a thread starts, as growing them during the games
    // would move the elements under the other workers. The start values also serve a game that
    // can't be started: it stays -1 with score 0 and counts as lost.
    runs.shotsToWin.assign(static_cast<std::size_t>(seeds), -1);
    runs.scores.assign(static_cast<std::size_t>(seeds), 0);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int s; (s = next++) < seeds;) {
            // The number of shots is no part of the seed, so the open pass and the pass with the
            // real shots give game s of a level the same seed.
            std::uint64_t seed = mixSeed(0xB07, static_cast<std::uint64_t>(g.plan.level), static_cast<std::uint64_t>(s));
            auto play = simulatorPlay::start(g.layout, g.plan.type, g.plan.level, steps, fricNumOf(g.plan), seed);
            if (!play) continue;
            levelBot bot;
            GameResult r = playToEnd(*play.value(), bot);
            runs.shotsToWin[static_cast<std::size_t>(s)] = r.won ? r.shotsUsed : -1;
            runs.scores[static_cast<std::size_t>(s)] = r.score;
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: jobs = 4 adds three threads, jobs = 1 or
    // less adds none.
    for (int j = 1; j < std::max(1, jobs); ++j) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return runs;
}

namespace {

// Rounds to the nearest hundred, halves upward for scores: 1234 gives 1200, 1250 gives 1300.
long long round100(double v) { return static_cast<long long>(std::lround(v / 100.0)) * 100; }

/// Shots for a level: the smallest budget the bot wins within at the target rate, with slack.
int stepsFor(const LevelPlan& plan, const LevelRuns& measured) {
    std::vector<long long> needed;
    // A lost game enters as a number far above the measured shot limit, so it sorts behind the
    // wins. Leaving losses out would make the percentile a share of the wins instead of a share of
    // the games.
    for (int s : measured.shotsToWin) needed.push_back(s >= 0 ? s : 100000);
    if (plan.level == 1) return static_cast<int>(percentile(needed, 100)) + 4;
    // With a target of 0.9 and 50 games this is the 45th smallest count, the budget within which
    // 45 games were won. A q of 30 then becomes ceil(31.5) + 1 = 33 shots; a q of 7 would give 9
    // and is raised to 10.
    long long q = percentile(needed, targetWinRate(plan) * 100);
    // Never a handful: a level the bot wins at once still gives room to aim (the rest pays).
    return std::max(10, static_cast<int>(std::ceil(static_cast<double>(q) * 1.05)) + 1);
}

std::string kindsText(const board::levelLayout& l) {
    std::map<int, int> n;
    // Adds up the entries that share an id. Larger pieces are listed by their head cell, so each
    // counts once and not once per covered cell.
    for (const auto& s : l.specialList) n[s.id] += static_cast<int>(s.cells.size());
    const std::map<int, const char*> names = {{ids::LIGHTNING, "lightning"}, {ids::BOMB, "bomb"}, {ids::INERT, "inert"},
                                              {ids::MYSTERY, "mystery"}, {ids::MONSTER, "monster"}, {ids::EATER, "eater"},
                                              {ids::BLOCKER, "blocker"}, {ids::WANDERER, "wanderer"}, {ids::CHICK, "chick"},
                                              {ids::DOG, "dog"}, {ids::EAGLE, "eagle"}, {ids::BOSS, "boss"}};
    std::string out;
    for (const auto& [id, count] : n) {
        auto it = names.find(id);
        // An id without a name here is left out of the text, so a new kind needs an entry in the
        // table above to show in the report.
        if (it == names.end()) continue;
        if (!out.empty()) out += ", ";
        out += it->second;
        if (count > 1) out += " ×" + std::to_string(count);
    }
    return out.empty() ? "—" : out;
}

const char* typeName(LevelType t) {
    switch (t) {
        case LevelType::TopLine: return "top line";
        case LevelType::Animals: return "animals";
        case LevelType::Wheel: return "wheel";
        case LevelType::Bosses: return "bosses";
    }
    return "?";
}

struct Measured {
    LevelRuns open;  ///< with kMeasureShots
    LevelRuns real;  ///< with the row's shots
};

}  // namespace

bool writeText(const std::string& path, const std::string& text) {
    // The stream doesn't create folders, so the parents are made first. Binary mode keeps the line
    // ends as written on every platform.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// Returns 1 when a layout can't be generated, and also when levels end below the floor; in the
// second case the files have been written. A layout that fails during measuring ends the run
// before the calibration is saved, so the stored file stays as it was.
int calibrate(const std::string& root, std::uint64_t seed, const CalibrateOptions& opt) {
    // Starts from the stored results, so a run over part of the levels replaces those entries and
    // keeps the rest.
    std::map<int, Calibrated> calibration = readCalibration(root + "/" + kCalibrationFile);
    int measuredCount = 0;
    // The first level is clamped to this bound in turn, so at least one level is measured whatever
    // range is asked for.
    int last = std::clamp(opt.onlyUpTo, 1, LEVEL_COUNT);
    for (int level = std::clamp(opt.firstLevel, 1, last); level <= last; ++level) {
        Calibrated c;
        Measured m;
        // These flags keep the rounds from swinging back and forth: an eased level is not hardened
        // later, and a hardened one can only take a single step back, after which settled makes
        // the next round final.
        bool eased = false, hardened = false, settled = false;
        // A continue means the ease has changed and the layout must be planned, generated and
        // played anew; reaching the end of the body accepts the level. The fourth round skips the
        // checks that lead to a continue, so it accepts what it finds.
        for (int round = 0; round < 4; ++round) {
            LevelPlan plan = planFor(level, c.ease);
            auto layout = generateLayout(plan, seed);
            if (!layout) {
                std::fprintf(stderr, "levelgen: %s\n", layout.error().message.c_str());
                return 1;
            }
            // The empty members are not needed yet: playSeeds reads the plan and the layout.
            GeneratedLevel g{plan, layout.value(), {}, {}, {}};
            m.open = playSeeds(g, kMeasureShots, opt.seeds, opt.jobs);
            // The demand in the open pass doesn't sink below 0.7, even where the target is 0.66.
            double need = std::max(0.7, targetWinRate(plan));
            // Inside the round this name hides the level bound of the outer loop, which still
            // reads its own variable.
            bool last = round == 3 || level == 1 || settled;
            if (!last && hardened && m.open.winRate() < need) {
                // Built harder, it became too hard: go back to the easier build and keep it.
                ++c.ease;
                settled = true;
                continue;
            }
            if (!last && m.open.winRate() < need && c.ease < 3 && !hardened) {
                std::printf("level %3d: the bot wins %.0f%% with %d shots; building it easier\n", level,
                            100 * m.open.winRate(), kMeasureShots);
                ++c.ease;
                eased = true;
                continue;
            }
            // Keep the curve smooth: a level far longer than its neighbours is built easier, one
            // far shorter (past the first levels and the introductions) harder.
            std::vector<long long> used;
            for (int s : m.open.shotsToWin)
                if (s >= 0) used.push_back(s);
            int steps = stepsFor(plan, m.open);
            // At level 100 the cap is 52 shots, or 65 for a hard level, and the lower bound is 12.
            // The cap is compared with the budget including its slack, the lower bound with the
            // median of the wins.
            double cap = (22 + 0.3 * level) * (plan.hard ? 1.25 : 1.0);
            double floor = 2 + 0.1 * level;
            if (!last && steps > cap && c.ease < 3 && !hardened) {
                std::printf("level %3d: %d shots is long for its place; building it easier\n", level, steps);
                ++c.ease;
                eased = true;
                continue;
            }
            if (!last && level > 10 && !plan.gentle && static_cast<double>(percentile(used, 50)) < floor && c.ease > -2 && !eased) {
                std::printf("level %3d: won in %lld shots, short for its place; building it harder\n", level, percentile(used, 50));
                --c.ease;
                hardened = true;
                continue;
            }
            c.initStepNum = stepsFor(plan, m.open);
            // Play again with the real shots (their bonus balls count in the score); raise the
            // shots until the bot's wins meet the level's rate.
            for (int tries = 0; tries < 4; ++tries) {
                m.real = playSeeds(g, c.initStepNum, opt.seeds, opt.jobs);
                double floor = level == 1 ? 1.0 : std::max(0.6, targetWinRate(plan) - 0.05);
                // The small tolerance lets a rate that equals the floor pass in spite of rounding
                // in the subtraction.
                if (m.real.winRate() + 1e-9 >= floor) break;
                // Raises by about an eighth and at least one shot: 30 becomes ceil(33.6) + 1 = 35.
                c.initStepNum = static_cast<int>(std::ceil(c.initStepNum * 1.12)) + 1;
            }
            std::vector<long long> winScores;
            for (std::size_t i = 0; i < m.real.scores.size(); ++i)
                if (m.real.shotsToWin[i] >= 0) winScores.push_back(m.real.scores[i]);
            // A tenth percentile of 12340 gives 10489 and so 10500. The lower limits keep the
            // three thresholds rising by at least 100 each, also when the wins score nearly alike;
            // without a single win they come out as 100, 200 and 300.
            c.star1Num = std::max(100ll, round100(0.85 * static_cast<double>(percentile(winScores, 10))));
            c.star2Num = std::max(c.star1Num + 100, round100(static_cast<double>(percentile(winScores, 50))));
            c.star3Num = std::max(c.star2Num + 100, round100(static_cast<double>(percentile(winScores, 85))));
            // Judged by the games with the level's own shots, not by the plan's hard flag. The
            // reset before the test leaves no tip on a level that isn't hard.
            bool hard = m.real.winRate() < 0.8;
            c.easyNum = hard ? 3 : 5;
            c.tipPropId.reset();
            if (hard) c.tipPropId = tipItemFor(plan.type);
            std::vector<long long> realUsed, realScores;
            for (std::size_t i = 0; i < m.real.shotsToWin.size(); ++i) {
                if (m.real.shotsToWin[i] < 0) continue;
                realUsed.push_back(m.real.shotsToWin[i]);
                realScores.push_back(m.real.scores[i]);
            }
            // The values are matched by position, so their order must follow the fields of
            // Calibrated::Stats.
            c.stats = {m.open.winRate(), m.real.winRate(), percentile(realUsed, 50), percentile(realUsed, 90),
                       percentile(realScores, 10), percentile(realScores, 50), percentile(realScores, 90)};
            std::printf("level %3d %-8s shots %3d  wins %3.0f%% (open %3.0f%%)  stars %lld/%lld/%lld%s\n", level,
                        typeName(plan.type), c.initStepNum, 100 * m.real.winRate(), 100 * m.open.winRate(), c.star1Num,
                        c.star2Num, c.star3Num, c.ease ? " (eased)" : "");
            // Shows progress level by level even when the output goes to a pipe or a file.
            std::fflush(stdout);
            break;
        }
        calibration[level] = c;
        ++measuredCount;
    }
    writeCalibration(root + "/" + kCalibrationFile, calibration);

    // The shipped files follow from the seed and the calibration.
    auto levels = generateAll(seed, calibration);
    if (!levels) {
        std::fprintf(stderr, "levelgen: %s\n", levels.error().message.c_str());
        return 1;
    }
    // Rewrites the files of the whole map, not just the range measured in this run.
    for (const auto& g : levels.value()) writeText(root + "/res/LevelData/" + g.layout.fileName, g.layoutText);
    writeText(root + "/res/config/levelConfig.json", configText(levels.value()));

    // The report: one line per calibrated level.
    std::ostringstream md;
    md << "# Level calibration\n\n"
       << "Written by `levelgen calibrate` (seed " << seed << ", " << opt.seeds
       << " bot games per level and pass). The bot plays on the game's own headless level "
          "simulator (`src/app/levelSimulator`: the board core, the level rules and the Box2D pockets of the level scene).\n\n"
       << "- *open*: the bot's win rate with " << kMeasureShots << " shots, from which the level's shots are set;\n"
       << "- *wins*: its win rate within the level's own shots (the shipped `initStepNum`);\n"
       << "- *shots used*: median and 90th percentile of the shots of its wins;\n"
       << "- *score*: 10th, 50th and 90th percentile of its winning scores (bonus balls and pockets included);\n"
       << "- *stars*: the shipped thresholds; *ease*: steps the layout was built easier after a first try.\n\n"
       << "![win rate and shots](report.png)\n\n"
       << "| level | type | bubbles | colours | kinds | shots | open | wins | shots used | score p10/p50/p90 | stars | ease |\n"
       << "|---:|---|---:|---:|---|---:|---:|---:|---|---|---|---:|\n";
    std::vector<CurvePoint> curve;
    int below = 0;
    double sumWins = 0;
    for (const auto& g : levels.value()) {
        // Levels without a calibration carry provisional values and no measured rates, so they
        // would distort the mean and the chart.
        if (!calibration.count(g.plan.level)) continue;
        const Calibrated::Stats& st = g.values.stats;
        double wr = st.wins;
        sumWins += wr;
        // Also counts levels calibrated by earlier runs, so one of those can make a short run
        // return 1.
        if (wr < 0.6 || (g.plan.level == 1 && wr < 1)) ++below;
        char line[512];
        std::snprintf(line, sizeof line, "| %d | %s | %d | %d | %s | %d | %.0f%% | %.0f%% | %lld / %lld | %lld / %lld / %lld | %lld / %lld / %lld | %d |\n",
                      g.plan.level, typeName(g.plan.type), bubbleCount(g.layout), g.plan.colours, kindsText(g.layout).c_str(),
                      g.values.initStepNum, 100 * st.open, 100 * wr, st.used50, st.used90, st.score10, st.score50,
                      st.score90, g.values.star1Num,
                      g.values.star2Num, g.values.star3Num, g.values.ease);
        md << line;
        curve.push_back({g.plan.level, wr, static_cast<double>(st.used50), g.values.initStepNum,
                         static_cast<int>(g.plan.type)});
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "\n%zu levels measured; mean win rate %.1f %%; %d below the floor (60 %%, level 1: every game).\n",
                  curve.size(), curve.empty() ? 0.0 : 100 * sumWins / static_cast<double>(curve.size()), below);
    md << summary;
    writeText(root + "/" + kReportFile, md.str());
    // A missing chart is reported but leaves the return value alone, as the level files don't
    // depend on it.
    if (!drawCurve(curve, root + "/" + kChartFile)) std::fprintf(stderr, "levelgen: could not draw the chart\n");
    std::printf("levelgen: calibrated %d levels, %d below the floor\n", measuredCount, below);
    return below ? 1 : 0;
}

}  // namespace levelgen
