// Frames the window loop presents per second of game time, counted by the loop itself: at the
// idle hub (nothing moves, so nearly none) and on the demo scene, where everything moves.
// Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "demo/demoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GameLoop.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Director.h"
#include "main.h"

namespace {

constexpr int TICKS = 240;  // four seconds of the real loop

// On false the benchmark is already marked as failed with a message, so the caller only has to
// return.
bool hasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("needs a display: run the benchmarks under xvfb-run");
    return false;
}

void report(benchmark::State& state, const eng::LoopStats& stats) {
    // Ticks divided by 60 are seconds of game time: 12 frames presented in 240 ticks are 12 / 4 =
    // 3 per second.
    state.counters["presented_per_s"] = double(stats.presented) / (double(stats.ticks) / 60.0);
    state.counters["ticks"] = double(stats.ticks);
}

void BM_PresentedFramesIdleHub(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    for (auto _ : state) {
        eng::TemporaryFolder temp("bench-window");
        eng::FileUtils files;
        files.setWritableFolder(temp.path());
        eng::RenderAssets assets;
        eng::Director director;
        assets.install(director);
        eng::LoopStats stats;
        eng::LoopOptions options;
        options.ticks = TICKS;
        options.stats = &stats;
        // Declared outside the callback so that the application lives on after the callback
        // returns, for as long as the loop runs.
        std::unique_ptr<MyApp> app;
        eng::runGameLoop(director, assets, options, [&] {
            MyAppOptions o;
            // The options take plain pointers to locals of this iteration. Those are declared
            // before the application and so outlive it.
            o.director = &director;
            o.files = &files;
            o.textures = &assets.textures;
            o.frames = &assets.frames;
            o.store = std::make_unique<eng::KeyValueStore>();
            o.audio = std::make_unique<eng::NullAudioEngine>();
            app = mainEntry(std::move(o));
        });
        // The director ends while the application, the files and the assets still exist.
        director.end();
        app.reset();
        report(state, stats);
    }
}
// One pass already covers 240 ticks. Further passes would only overwrite the counters, as report()
// assigns them and does not add up.
BENCHMARK(BM_PresentedFramesIdleHub)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PresentedFramesMovingScene(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    for (auto _ : state) {
        eng::RenderAssets assets;
        // Declared before the director, so it is destroyed after the director that runs the scene
        // using it.
        eng::NullAudioEngine audio;
        eng::Director director;
        assets.install(director);
        eng::LoopStats stats;
        eng::LoopOptions options;
        options.ticks = TICKS;
        options.stats = &stats;
        eng::runGameLoop(director, assets, options, [&] { director.runScene(demoScene::create(audio)); });
        director.end();
        report(state, stats);
    }
}
BENCHMARK(BM_PresentedFramesMovingScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
