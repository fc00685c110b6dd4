#pragma once
#include "app/MyApp.h"
#include "engine/platform/FileUtils.h"
#include "support/TestApp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class MainScene;
namespace eng {
class RenderAssets;
}

namespace test {

/// How a GameTestApp boots.
struct GameTestOptions {
    eng::Size frame{640, 1136};
    std::uint64_t seed = 1;
    hostPlatform platform = hostPlatform::desktop;
    /// Runs before the application object exists: pre-fill the store, write files into the
    /// writable folder.
    std::function<void(eng::KeyValueStore& store, eng::FileUtils& files)> beforeBoot;
    /// Runs on the application's host bridge before start-up asks it anything.
    std::function<void(hostBridge& host)> prepareHost;
    /// Boot through appentry (the road after the hot update) instead of main.
    bool throughAppentry = false;
    /// Where the game server is (a fake one's settings, say); default as the game's.
    std::optional<serverProtocol::settings> gameServer;
    /// The renderer's caches that the game loads its pictures and sheets into, as on a screen
    /// (for a test that draws the game); none by default. They are installed into the harness's
    /// Director before boot, so sprites and labels take their sizes from them.
    eng::RenderAssets* assets = nullptr;
};

/// Application-level test harness: boots MyApp headless through the entry script with a
/// temporary writable folder, an in-memory key-value store, the manual clock and seeded random
/// source of the engine harness, and the recording audio. Steps, touches and finds as TestApp.
class GameTestApp : public TestApp {
public:
    explicit GameTestApp(GameTestOptions options = {});
    ~GameTestApp();

    /// The application object; the test fails (and this aborts) when it did not boot.
    MyApp& app() { return *m_app; }
    bool booted() const { return m_app != nullptr; }
    ::userData& store() { return m_app->userData(); }
    /// The Director's files, which the application, its layouts and the renderer read through.
    eng::FileUtils& files() { return director().files(); }
    eng::KeyValueStore& keyValues() { return *m_keyValues; }
    eng::NullAudioEngine& audio() { return *m_audio; }
    /// Opens the level scene for `level` directly, as `bubble --level N` does, and steps one
    /// tick so it runs; false (the running scene stays) when the level cannot open.
    bool openLevel(int level, std::optional<std::uint64_t> seed = {});
    /// The running level scene, or null.
    MainScene* levelScene() const;
    /// Ticks, letting the sockets work for up to 20 ms before each tick, until `done` holds;
    /// false once `seconds` of wall time have gone by (a fake server that never answers).
    bool tickUntil(const std::function<bool()>& done, double seconds = 10);
    /// The writable folder, ending with '/'.
    const std::string& writable() const { return m_temp.path(); }

private:
    eng::TemporaryFolder m_temp{"game-test"};
    eng::KeyValueStore* m_keyValues = nullptr;
    eng::NullAudioEngine* m_audio = nullptr;
    std::unique_ptr<MyApp> m_app;
};

}  // namespace test
