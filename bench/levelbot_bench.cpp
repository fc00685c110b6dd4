// The level bot on the game's level simulator: trial shots the bot evaluates per second, and how
// fast the simulation runs against the clock on the largest shipped level (goal: 500x).

#include <benchmark/benchmark.h>

#include <chrono>

#include "simulatorPlay.h"
#include "bot.h"
#include "generate.h"
#include "rows.h"

namespace {

using namespace levelgen;

const std::vector<GeneratedLevel>& shippedLevels() {
    static const auto levels = [] {
        auto all = generateAll(kShippedSeed, readCalibration(std::string(LEVELGEN_SOURCE_ROOT) + "/tools/levelgen/calibration.json"));
        return all.ok() ? all.value() : std::vector<GeneratedLevel>{};
    }();
    return levels;
}

const GeneratedLevel& largest() {
    const auto& all = shippedLevels();
    std::size_t best = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (bubbleCount(all[i].layout) > bubbleCount(all[best].layout)) best = i;
    return all[best];
}

void BM_BotTrialShots(benchmark::State& state) {
    const GeneratedLevel& g = shippedLevels().at(59);  // a mid-map level
    auto play = simulatorPlay::start(g.layout, g.plan.type, g.plan.level, g.values.initStepNum, fricNumOf(g.plan), 1);
    levelBot bot;
    for (auto _ : state) {
        BotChoice c = bot.choose(*play.value());
        benchmark::DoNotOptimize(c);
    }
    state.counters["trials_per_s"] = benchmark::Counter(static_cast<double>(bot.shotsEvaluated()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotTrialShots)->Unit(benchmark::kMillisecond);

void BM_SimulatorLargestLevel(benchmark::State& state) {
    const GeneratedLevel& g = largest();
    double simulated = 0, real = 0;
    for (auto _ : state) {
        auto play = simulatorPlay::start(g.layout, g.plan.type, g.plan.level, 400, fricNumOf(g.plan), 3);
        auto t0 = std::chrono::steady_clock::now();
        // A fan of shots across the board until the level ends.
        for (int i = 0; !play.value()->over() && i < 400; ++i) play.value()->shoot(20 + (i * 37) % 140);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += play.value()->seconds();
    }
    state.counters["times_real_time"] = real > 0 ? simulated / real : 0;
    state.counters["bubbles"] = bubbleCount(g.layout);
}
BENCHMARK(BM_SimulatorLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
