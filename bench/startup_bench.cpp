// Start-up to the hub, and saving the player record, against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include "app/scenes/MainMenuScene.h"
#include "app/userData/engineSeams.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "main.h"

// Both are read against one frame of 16.7 ms: a save must cost well under a frame, start-up
// may take a few.
namespace {

std::unique_ptr<MyApp> boot(eng::Director& director, eng::FileUtils& files, eng::ManualClock& clock) {
    MyAppOptions o;
    o.director = &director;
    o.files = &files;
    o.clock = &clock;
    o.store = std::make_unique<eng::KeyValueStore>();
    o.audio = std::make_unique<eng::NullAudioEngine>();
    o.seed = 1;
    return mainEntry(std::move(o));
}

// Creating the application object (record, every configuration table) and ticking until the
// hub has replaced the cover.
void BM_StartUpToHub(benchmark::State& state) {
    for (auto _ : state) {
        eng::TemporaryFolder temp("bench-startup");
        eng::FileUtils files;
        files.setWritableFolder(temp.path());
        eng::ManualClock clock;
        eng::Director director;
        auto app = boot(director, files, clock);
        int ticks = 0;
        while (director.getRunningScene() && !director.getRunningScene()->findByName("MainMenuScene") && ticks < 60) {
            clock.advance(eng::Director::FRAME_DT);
            director.tick();
            ++ticks;
        }
        director.end();
        app.reset();
    }
}
BENCHMARK(BM_StartUpToHub)->Unit(benchmark::kMillisecond);

// Finding every copy of one configuration table through the game's 37 search folders, as the
// table reader does for each of its fifteen files.
void BM_FindConfigTable(benchmark::State& state) {
    eng::TemporaryFolder temp("bench-find");
    eng::FileUtils files;
    files.setWritableFolder(temp.path());
    for (const std::string& folder : mainSearchFolders(files.writableFolder())) files.addSearchFolder(folder);
    for (const std::string& folder : MyApp::onCreateFolders()) files.addSearchFolder(folder);
    searchFolderFiles tables(files);
    for (auto _ : state) benchmark::DoNotOptimize(tables.candidates("levelConfig.json"));
}
BENCHMARK(BM_FindConfigTable)->Unit(benchmark::kMicrosecond);

// One store of the whole player record (180-level arrays and the inventory) with its flush.
void BM_SavePlayerRecord(benchmark::State& state) {
    eng::TemporaryFolder temp("bench-save");
    eng::FileUtils files;
    files.setWritableFolder(temp.path());
    eng::ManualClock clock;
    eng::Director director;
    auto app = boot(director, files, clock);
    ::userData& store = app->userData();
    for (long long id = 10001; id <= 10007; ++id) store.userInfo.userProp[std::to_string(id)] = {id, 3};
    for (auto _ : state) {
        store.userInfo.coin += 1;
        benchmark::DoNotOptimize(store.save());
    }
    director.end();
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond);
}  // namespace
