// The world map: building it on entering the hub, and one frame of it while it glides, against
// the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "app/layers/levelNewLayer.h"
#include "app/userData/userData.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "main.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A booted game whose player has won 89 levels (so every kind of point is on the map) and
// whose map stands alone in a scene, drawn from the real pictures.
struct mapWorld {
    eng::TemporaryFolder temp{"bench-map"};
    eng::FileUtils files;
    eng::ManualClock clock;
    eng::Director director;
    std::unique_ptr<eng::RenderAssets> assets;
    std::unique_ptr<MyApp> app;

    mapWorld() {
        files.setWritableFolder(temp.path());
        MyAppOptions o;
        o.director = &director;
        o.files = &files;
        o.clock = &clock;
        o.store = std::make_unique<eng::KeyValueStore>();
        o.audio = std::make_unique<eng::NullAudioEngine>();
        o.seed = 1;
        app = mainEntry(std::move(o));
        assets = std::make_unique<eng::RenderAssets>([this](std::string_view n) -> std::optional<std::string> {
            std::string p = files.fullPath(n);
            if (p.empty()) return std::nullopt;
            return p;
        });
        assets->install(director);
        ::userInfo& info = app->userData().getUserInfo();
        for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = l < 90 ? l % 4 : l == 90 ? -1 : -2;
        info.headPos = 90;
        app->userData().curLevel = 90;
        app->userData().enterGame = false;
    }
    ~mapWorld() {
        director.end();
        app.reset();
    }
    void tick() {
        clock.advance(eng::Director::FRAME_DT);
        director.tick();
    }
};

void BM_MapBuild(benchmark::State& state) {
    mapWorld w;
    double spent = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        auto map = levelNewLayer::create(*w.app);
        spent += threadSeconds() - t0;
        benchmark::DoNotOptimize(map.get());
    }
    state.counters["of_frame"] = spent * 1000.0 / FRAME_MS / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond);

// One tick while the map glides: touches, the glide, the my-position check, every beacon's and
// glow's endless actions on all 180 points; and the frame drawn offscreen at the design size.
void BM_MapGlidingFrame(benchmark::State& state) {
    mapWorld w;
    auto scene = eng::Scene::create();
    auto map = levelNewLayer::create(*w.app);
    map->processorClock = [&w] { return w.clock.monotonic(); };
    scene->addChild(map);
    w.director.runScene(scene);
    w.tick();
    auto fling = [&] {
        map->scrollToLevel(45);
        w.director.queueTouch(eng::TouchPhase::Began, 0, {320, 300});
        w.tick();
        w.director.queueTouch(eng::TouchPhase::Moved, 0, {320, 500});
        w.tick();
        w.director.queueTouch(eng::TouchPhase::Ended, 0, {320, 520});
        w.tick();
    };
    fling();
    double tickSpent = 0, drawSpent = 0;
    for (auto _ : state) {
        if (!map->isGliding()) {
            state.PauseTiming();
            fling();
            state.ResumeTiming();
        }
        const double t0 = threadSeconds();
        w.tick();
        const double t1 = threadSeconds();
        SDL_Surface* frame = eng::renderOffscreen(*scene, *w.assets, w.director.getVisibleSize(), 640, 1136);
        drawSpent += threadSeconds() - t1;
        tickSpent += t1 - t0;
        SDL_FreeSurface(frame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tick_of_frame"] = tickSpent * 1000.0 / FRAME_MS / n;
    state.counters["draw_of_frame"] = drawSpent * 1000.0 / FRAME_MS / n;
}
BENCHMARK(BM_MapGlidingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
