// Costs of the platform services against the frame: a save must never cost a frame, and the
// falling-bubble physics must leave most of the 16.7 ms budget to the rest of the game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;
constexpr double SAVE_TARGET_MS = 2.0;

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

// One save as the player record makes it: a 20 KB JSON text stored under its key, then flushed.
// Reported as median and p99 in milliseconds on the main thread, and p99 as a share of the 2 ms
// target. Argument 0: the game's background sync; 1: waiting for the disk (what the helper
// thread spares the frame).
void BM_StoreAndFlush20KB(benchmark::State& state) {
    eng::TemporaryFolder temp("bench-store");
    const bool wait = state.range(0) == 1;
    eng::KeyValueStore store(temp.path() + std::string(eng::KeyValueStore::FILE_NAME));
    std::string record = "{\"levelScore\":[";
    while (record.size() < 20 * 1024) record += "12345,";
    record += "0]}";
    std::vector<double> samples;
    int version = 0;
    for (auto _ : state) {
        record[record.size() - 3] = static_cast<char>('0' + (++version % 10));  // a real change each time
        auto start = std::chrono::steady_clock::now();
        store.set("userInfo", record);
        if (wait) {
            store.flushAndWait();
        } else {
            store.flush();
        }
        auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    double median = percentile(samples, 0.5);
    double p99 = percentile(samples, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["p99_of_2ms_target"] = p99 / SAVE_TARGET_MS;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_StoreAndFlush20KB)->ArgName("waitForDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(400);

// The level's pocket field (walls, pegs, pockets) with 1,000 bubbles cut loose at once from a
// packed board: they overlap, pass through each other, bounce on the walls and pegs and leave
// when they reach a pocket. One iteration is one 0.016 s step of the first four seconds; the
// counters give the mean step as a share of the frame budget, and the worst steps.
void BM_ThousandFallingBubbles(benchmark::State& state) {
    constexpr int BUBBLES = 1000;
    constexpr int STEPS_PER_WORLD = 240;
    auto material = [](eng::BodyDef def) {
        def.density = 29;
        def.restitution = 0.9f;
        def.friction = 0;
        def.mass = 10000;
        def.categoryMask = def.contactTestMask = def.collisionMask = 1;
        return def;
    };
    auto build = [&](eng::PhysicsWorld& world) {
        world.setGravity({0, -600});
        world.setAutoStep(false);
        eng::BodyDef wall;
        wall.type = eng::BodyType::Static;
        wall.shape = eng::BodyShape::Box;
        wall.size = {160, 5000};
        wall.position = {-80, 2000};
        world.createBody(material(wall));
        wall.position = {720, 2000};
        world.createBody(material(wall));
        for (float x : {140.0f, 265.0f, 380.0f, 505.0f}) {
            eng::BodyDef peg;
            peg.type = eng::BodyType::Static;
            peg.radius = 10;
            peg.position = {x, 170};
            world.createBody(material(peg));
        }
        auto pockets = std::make_shared<std::vector<eng::BodyId>>();
        for (auto [x, w] : {std::pair{70.0f, 140.0f}, {200.0f, 120.0f}, {325.0f, 112.0f}, {445.0f, 120.0f},
                            {572.0f, 140.0f}}) {
            eng::BodyDef pocket = wall;
            pocket.size = {w, 240};
            pocket.position = {x, 30};
            pockets->push_back(world.createBody(material(pocket)));
        }
        for (int i = 0; i < BUBBLES; ++i) {
            eng::BodyDef bubble;
            bubble.radius = 29;
            bubble.position = {40.0f + 58.0f * static_cast<float>(i % 10) + (i / 10 % 2 ? 29.0f : 0.0f),
                               600.0f + 50.0f * static_cast<float>(i / 10)};
            bubble.velocity = {static_cast<float>(i % 100) - 50.0f, -static_cast<float>(i * 37 % 400)};
            bubble.angularVelocity = static_cast<float>(i % 10) - 5.0f;
            bubble.speedLimit = 2000;
            world.createBody(material(bubble));
        }
        // Bubbles pass through bubbles and everything else bounces; a bubble that reaches a pocket
        // leaves the world, as in the level.
        world.setContactBeginHandler([&world, pockets](const eng::PhysicsContact& contact) {
            bool aIsPocket = std::find(pockets->begin(), pockets->end(), contact.a) != pockets->end();
            bool bIsPocket = std::find(pockets->begin(), pockets->end(), contact.b) != pockets->end();
            if (aIsPocket != bIsPocket) world.destroyBody(aIsPocket ? contact.b : contact.a);
            return !(world.isDynamic(contact.a) && world.isDynamic(contact.b));
        });
    };

    auto world = std::make_unique<eng::PhysicsWorld>();
    build(*world);
    int steps = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        world->step(0.016f);
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (++steps == STEPS_PER_WORLD) {
            state.PauseTiming();
            world = std::make_unique<eng::PhysicsWorld>();
            build(*world);
            steps = 0;
            state.ResumeTiming();
        }
    }
    double mean = 0;
    for (double ms : samples) mean += ms;
    mean /= static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    state.counters["mean_step_ms"] = mean;
    state.counters["p99_step_ms"] = percentile(samples, 0.99);
    state.counters["mean_of_frame_budget"] = mean / FRAME_BUDGET_MS;
}
BENCHMARK(BM_ThousandFallingBubbles)->Unit(benchmark::kMillisecond);

}  // namespace
