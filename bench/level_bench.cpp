// The level's rules, pockets and simulator against the frame budget. Cases report "of_frame":
// the share of one 16.7 ms frame that one measured run (or the peak tick) takes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/board/levelLayout.h"
#include "app/levelSimulator.h"
#include "app/pocketWorld.h"

namespace {

using namespace board;
namespace ids = bubbleIdTable;
using Clock = std::chrono::steady_clock;
// Seconds per frame, used both as the time step handed to frame() and tickClock() and as the
// divisor that turns measured seconds into "of_frame": a mean of 2 ms gives 0.002 * 60 = 0.12.
constexpr double kFrame = 1.0 / 60;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

levelRow rowOf(LevelType t, int shots) {
    levelRow r;
    r.levelType = t;
    r.initStepNum = shots;
    r.star1Num = 1000;
    r.star2Num = 5000;
    r.star3Num = 50000;
    return r;
}

/// Full lines 0..lines-1 of one colour (or of `colourOf(row, col)`), with pieces added after.
levelLayout fullBoard(int lines, int (*colourOf)(int, int)) {
    levelLayout l;
    l.fileName = "bench.json";
    l.need = 11;
    // Here col is the line and r the slot along it, and the slot count is asked for per line.
    // colourOf's result indexes fixedList directly, so it must stay within that array.
    for (int col = 0; col < lines; ++col)
        for (int r = 0; r < slotsOfLine(col); ++r) l.fixedList[static_cast<std::size_t>(colourOf(r, col))].push_back({r, col});
    return l;
}

int oneColour(int, int) { return 0; }
int stripes(int r, int col) { return (r / 2 + col) % 3; }

// Returns null when create refuses the layout, so a case with a hand-made or loaded layout tests
// the result before calling rules().
std::unique_ptr<levelSimulator> sim(const levelLayout& l, LevelType t, int shots = 30) {
    auto s = levelSimulator::create(l, rowOf(t, shots), 7);
    return s ? std::move(s.value()) : nullptr;
}

// One physics tick with 1,000 balls falling through the pegs.
void BM_PocketsTick1000Balls(benchmark::State& state) {
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pocketWorld w({320, 568});
        // Sized in full up front and never grown, because addBall is given the address of each
        // element.
        std::vector<bubbleInfo> balls(1000);
        // Restarting from 1 gives every iteration the same balls. The first lands at (274, 474)
        // with velocity (40, -390); x spans 20 to 619 and y 300 to 999.
        unsigned n = 1;
        for (bubbleInfo& b : balls) {
            n = n * 1103515245u + 12345u;
            const double x = 20 + (n >> 8) % 600, y = 300 + (n >> 4) % 700;
            w.addBall(&b, {x, y}, {static_cast<double>(n % 100) - 50, -static_cast<double>(n % 400)}, {0, 0}, 1);
        }
        // Untimed warm-up, so the measured step is the 21st and finds the balls already under way
        // instead of at their starting places.
        for (int i = 0; i < 20; ++i) w.step();
        state.ResumeTiming();
        const auto t = Clock::now();
        w.step();
        spent += since(t);
    }
    state.counters["of_frame"] = spent / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_PocketsTick1000Balls)->Unit(benchmark::kMillisecond);

// One frame of a spinning 61-cell wheel (the god and four rings).
void BM_WheelSpinTick61(benchmark::State& state) {
    levelLayout l;
    l.fileName = "wheel.json";
    const Cell god{5, 5};
    std::vector<Cell> ring{god};
    // Breadth-first growth: ring is both the queue being walked and the result, so cells come out
    // nearest first. The size is tested again for each neighbour because one cell can add several;
    // 1 + 6 + 12 + 18 + 24 = 61 closes the fourth ring.
    for (std::size_t i = 0; i < ring.size() && ring.size() < 61; ++i)
        for (Cell c : neighbourCells(ring[i]))
            if (std::find(ring.begin(), ring.end(), c) == ring.end() && ring.size() < 61) ring.push_back(c);
    // Starts at 1 to leave out the god, which goes into specialList instead; the other 60 cells
    // are dealt evenly over five colours, 12 each.
    for (std::size_t i = 1; i < ring.size(); ++i) l.fixedList[i % 5].push_back(ring[i]);
    l.specialList.push_back({ids::CHICK, {god}});
    auto s = sim(l, LevelType::Wheel);
    if (!s) {
        state.SkipWithError("wheel layout refused");
        return;
    }
    levelRules& r = s->rules();
    double spent = 0;
    for (auto _ : state) {
        // Set again before each frame so that every sample has the same speed, whatever the
        // previous frame did to it.
        r.angSpeed = 1;
        const auto t = Clock::now();
        r.frame(kFrame);
        spent += since(t);
    }
    state.counters["cells"] = static_cast<double>(r.model().showBubbles().size());
    state.counters["of_frame"] = spent / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_WheelSpinTick61);

// One scroll step (with its line culling) of a 60-line board.
void BM_ScrollStep60Lines(benchmark::State& state) {
    auto s = sim(fullBoard(60, stripes), LevelType::TopLine);
    levelRules& r = s->rules();
    // Kept once, so each offset below is taken from the same height and does not build up over the
    // iterations.
    const double rest = r.gridPos.y;
    double spent = 0;
    int k = 0;
    for (auto _ : state) {
        r.autoScroll = true;
        // Moves one unit per iteration: k = 0 gives rest - 200, k = 200 gives rest, k = 399 gives
        // rest + 199, then it starts over.
        r.gridPos.y = rest - 200 + (k++ % 400);  // alternately below and above its rest height
        const auto t = Clock::now();
        r.frame(kFrame);
        spent += since(t);
    }
    state.counters["of_frame"] = spent / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_ScrollStep60Lines);

// The aim line's length held on a 1,000-bubble board.
void BM_AimLine1000(benchmark::State& state) {
    auto s = sim(fullBoard(95, stripes), LevelType::TopLine);
    levelRules& r = s->rules();
    const Point shooter = r.model().shooterPos();
    double spent = 0;
    int k = 0;
    for (auto _ : state) {
        // Sweeps the touch sideways at a fixed height, about 34 degrees either way from straight
        // up, so the mean covers many lines and not a single lucky one.
        const Point touch{shooter.x - 200 + (k++ % 400), shooter.y + 300};
        const auto t = Clock::now();
        benchmark::DoNotOptimize(r.model().getSightLineLength(touch, r.gridFrame()));
        spent += since(t);
    }
    state.counters["bubbles"] = static_cast<double>(r.model().showBubbles().size());
    state.counters["of_frame"] = spent / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_AimLine1000);

// The simulator's speed on the largest shipped level: simulated seconds per real second.
void BM_SimulatorSpeedLargestLevel(benchmark::State& state) {
    namespace fs = std::filesystem;
    levelLayout biggest;
    for (const auto& e : fs::directory_iterator(fs::path(GAME_RES_DIR) / "LevelData")) {
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        // The first type that parses wins and ends the search for that file, even when the level
        // is not the largest so far. The order of this list therefore decides the type of a file
        // that several would accept.
        for (LevelType t : {LevelType::TopLine, LevelType::Animals, LevelType::Wheel, LevelType::Bosses}) {
            auto l = parseLevelLayout(text.str(), e.path().filename().string(), t);
            if (l && l.value().listedCells() > biggest.listedCells()) {
                biggest = l.value();
                biggest.fileName = std::to_string(static_cast<int>(t));  // the type it parsed as
            }
            if (l) break;
        }
    }
    if (biggest.listedCells() == 0) {
        state.SkipWithError("no level files");
        return;
    }
    // Reads back the type number stored in fileName. This has to follow the check for no levels,
    // since only a layout chosen in the loop carries a number there.
    const auto type = static_cast<LevelType>(std::stoi(biggest.fileName));
    double simulated = 0, real = 0;
    for (auto _ : state) {
        auto s = sim(biggest, type, 40);
        if (!s) {
            state.SkipWithError("largest level refused");
            return;
        }
        const double before = s->seconds();
        const auto t = Clock::now();
        // Stops after 40 shots, at the end of the level or when the shots run out. The arguments
        // stay within 40 to 139 and do not repeat: 40, 77, 114, 51, 88 and so on.
        for (int i = 0; i < 40 && s->rules().running() && s->model().shootNum > 0; ++i) s->shoot(40 + (i * 37) % 100);
        real += since(t);
        simulated += s->seconds() - before;
    }
    state.counters["cells"] = static_cast<double>(biggest.listedCells());
    state.counters["x_real_time"] = simulated / real;
}
BENCHMARK(BM_SimulatorSpeedLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst single resolution: a shot that matches a whole 1,000-bubble board of one colour.
void BM_WorstResolution1000(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = sim(fullBoard(95, oneColour), LevelType::TopLine);
        levelRules& r = s->rules();
        // Both fields are forced to the board's colour 0, so the match does not depend on which
        // bubble the simulator drew.
        r.model().waitBubbles.front()->id = r.model().waitBubbles.front()->color = 0;
        r.fire({r.model().shooterPos().x, r.model().shooterPos().y + 300});
        state.ResumeTiming();
        double worst = 0;
        // Runs until nothing is in flight, with a cap of 120 frames (two simulated seconds). Only
        // the slowest tick counts, as a mean would hide the resolution among cheap flight frames.
        for (int i = 0; i < 120 && !r.model().flyBubbles.empty(); ++i) {
            const auto t = Clock::now();
            r.frame(kFrame);
            r.tickClock(kFrame);
            worst = std::max(worst, since(t));
        }
        peak = std::max(peak, worst);
        state.counters["cleared"] = r.clearedTotal;
    }
    // Not divided by the iterations: peak is already the time of one tick, the slowest of all
    // runs.
    state.counters["of_frame"] = peak / kFrame;
}
BENCHMARK(BM_WorstResolution1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The win sweep of a 600-bubble board with 30 bonus shots: frames to the result wait, and the
// peak tick.
void BM_WinSweep600(benchmark::State& state) {
    double peak = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        levelLayout l = fullBoard(57, stripes);
        l.fixedList[0].erase(l.fixedList[0].begin(), l.fixedList[0].begin() + 2);  // room for the chick
        // With stripes this cell is in list 2, but going through every list keeps the chick alone
        // on it if the colouring changes.
        for (auto& list : l.fixedList) std::erase(list, Cell{5, 0});
        l.specialList.push_back({ids::CHICK, {{5, 0}}});
        auto s = sim(l, LevelType::Animals, 31);
        if (!s) {
            state.SkipWithError("sweep layout refused");
            return;
        }
        levelRules& r = s->rules();
        // Set by hand so the sweep starts with exactly 30 shots, whatever creation made of the 31
        // it was given.
        r.model().shootNum = 30;
        bubbleInfo* chick = nullptr;
        for (bubbleInfo* b : r.model().showBubbles())
            if (b->id == ids::CHICK) chick = b;
        r.animalDead(*chick);
        state.ResumeTiming();
        double worst = 0;
        int n = 0;
        auto t = Clock::now();
        // Timed as a tick of its own, since the work done inside this call could be the peak. The
        // chick is reported dead beforehand, outside the timing.
        r.hitEnd(true, false);
        worst = since(t);
        // The cap is 3,600 frames, one simulated minute; a "frames_to_result" of 3600 means the
        // level was possibly still running.
        while (r.running() && n < 60 * 60) {
            t = Clock::now();
            r.frame(kFrame);
            r.tickClock(kFrame);
            worst = std::max(worst, since(t));
            ++n;
        }
        peak = std::max(peak, worst);
        frames = n;
    }
    state.counters["frames_to_result"] = frames;
    state.counters["of_frame"] = peak / kFrame;
}
BENCHMARK(BM_WinSweep600)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
