/*
 * Boots the whole application on top of the engine harness: the constructor fills a MyAppOptions
 * from the test's options, lets beforeBoot prepare the store and files, then starts the game
 * through one of its two entry functions. The application owns the store and the audio, while the
 * harness keeps raw pointers to them.
 */
#include "support/GameTestApp.h"

#include "app/scenes/MainScene/MainScene.h"
#include "appentry.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/RenderAssets.h"
#include "main.h"

#include <gtest/gtest.h>

#include <chrono>

namespace test {

GameTestApp::GameTestApp(GameTestOptions options) : TestApp(options.frame, options.seed) {
    // Must come before beforeBoot and the boot, so that what they write lands in the temporary
    // folder.
    files().setWritableFolder(m_temp.path());
    auto store = std::make_unique<eng::KeyValueStore>();
    auto audio = std::make_unique<eng::NullAudioEngine>();
    audio->setResolver([this](std::string_view name) -> std::optional<std::string> {
        std::string path = files().fullPath(name);
        if (path.empty()) return std::nullopt;
        return path;
    });
    // Taken before the unique_ptrs are moved into the options below; the pointers are valid only
    // while their owner lives.
    m_keyValues = store.get();
    m_audio = audio.get();

    MyAppOptions app;
    app.director = &director();
    app.files = &files();
    app.clock = &clock();
    app.store = std::move(store);
    app.audio = std::move(audio);
    app.platform = options.platform;
    app.seed = options.seed;
    app.prepareHost = std::move(options.prepareHost);
    app.gameServer = options.gameServer;
    if (options.assets) {
        options.assets->install(director());
        app.textures = &options.assets->textures;
        app.frames = &options.assets->frames;
    }
    if (options.beforeBoot) options.beforeBoot(*m_keyValues, files());
    m_app = options.throughAppentry ? appentry(std::move(app)) : mainEntry(std::move(app));
    // ADD_FAILURE records the failure and carries on, so m_app can be null afterwards; booted()
    // tells.
    if (!m_app) ADD_FAILURE() << "the application did not boot";
}

GameTestApp::~GameTestApp() {
    // The director ends first, while the application its scenes may refer to still exists.
    director().end();
    m_app.reset();
}

bool GameTestApp::openLevel(int level, std::optional<std::uint64_t> seed) {
    MainScene::Options o;
    o.seed = seed;
    if (!MainScene::startLevel(app(), level, nullptr, o)) return false;
    stepFrames(1);
    return levelScene() != nullptr;
}

MainScene* GameTestApp::levelScene() const { return dynamic_cast<MainScene*>(runningScene()); }

bool GameTestApp::tickUntil(const std::function<bool()>& done, double seconds) {
    // Real time, not the manual clock, because sockets make progress independently of simulated
    // ticks.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app().http().wait(20);
        stepFrames(1);
    }
    return true;
}

}  // namespace test
