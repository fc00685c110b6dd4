#pragma once
#include "app/adHooks.h"
#include "app/gameSound.h"
#include "app/httpUtil.h"
#include "app/hudBridge.h"
#include "app/popupFactory.h"
#include "app/serverLink.h"
#include "app/serverProtocol.h"
#include "app/umengTool.h"
#include "app/userData/engineSeams.h"
#include "app/userData/userData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Handle.h"
#include "host/adPlugin.h"
#include "host/hostBridge.h"
#include "packages/mvc/AppBase.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Clock;
class FileUtils;
class SpriteFrameCache;
class TextureCache;
namespace anim {
class AnimationRegistry;
class Armature;
}
namespace ui {
class LayoutLibrary;
}
}  // namespace eng

class mainTopLayer;
class mainBottomLayer;

/// What the application object is started with. Everything has a default for the real
/// game; tests hand in a temporary writable folder, an in-memory store, a manual clock, a
/// seed and the recording audio.
struct MyAppOptions {
    eng::Director* director = nullptr;   ///< required
    eng::FileUtils* files = nullptr;     ///< default: the Director's FileUtils
    eng::Clock* clock = nullptr;         ///< default: the device clock
    std::unique_ptr<eng::KeyValueStore> store;  ///< default: the store file in the writable folder
    std::unique_ptr<eng::AudioEngine> audio;    ///< default: the silent recording engine
    eng::TextureCache* textures = nullptr;      ///< the renderer's caches, when there are any
    eng::SpriteFrameCache* frames = nullptr;
    hostPlatform platform = hostPlatform::desktop;
    /// Runs on the host bridge before onCreate asks it anything (tests set host answers).
    std::function<void(hostBridge&)> prepareHost;
    std::uint64_t seed = 0;  ///< 0: seeded from the clock
    /// Where the game server is; default: the build's defaults under the environment's
    /// (the entry passes the command line through serverProtocol::resolveSettings).
    std::optional<serverProtocol::settings> gameServer;
};

/// A new skeletal animation of a registered animation name; its sprite sheet (the name
/// followed by "0") is loaded into the frame cache first. An unregistered name gives an
/// empty armature whose movements end at once (logged once).
std::shared_ptr<eng::anim::Armature> ArmatureCreate(const std::string& name);

/// The one application object of the process. It owns the application-wide services
/// (`userData`, `gameSound`, `umengTool` and the host bridge), reachable by their names on it.
/// The scenes, layers and popups it builds are handed it at construction and reach the
/// services through it; tests build it with their own services and hand it to what they
/// build. Its constructor registers the services, then runs onCreate (folders, player
/// record, configuration, the day's sign, animations).
class MyApp : public AppBase, public hudBridge {
public:
    explicit MyApp(MyAppOptions options);
    ~MyApp() override;

    void onCreate() override;
    /// The host's background hook: the endless HUD's pause first, then the energy-full
    /// notification while energy is below the cap.
    void onEnterBackground();
    /// Nothing to do when the game comes back.
    void onEnterForeground() {}
    /// Drops the HUD references and the HUD's background step, then shows a new hub.
    void runMainMenuScene() override;
    /// Starts the host level scene for `level` (a map level, or ULTIMATE_LEVEL for the endless
    /// run) in place of the running scene. False (logged) when the level cannot be built; the
    /// player stays where they were.
    bool runMainScene(int level);

    // ---- the HUD bridge (hudBridge.cpp) ----
    void addUILayer() override;
    void addUILayer2() override { addUILayer(); }
    bool hasHud() const override;
    int getLevelLoseCount(int unused = 0) override;
    std::array<bool, 3> getSkillEnable() override;
    void setShootNum(int shots) override;
    void setRedShootNumVisible(bool visible) override;
    void setAimVisible(bool visible) override;
    void setAimAngle(double degrees) override;
    void rolePlay(const std::string& movement) override;
    void petPlay(const std::string& movement) override;
    void setFever(bool on) override;
    void showSpringScore(bool up) override;
    void setLastBubble(int value) override;
    void setSlience(int value) override;
    void setScore(long long score) override;
    void setLevelNeed(int need) override;
    void setLevelNeedend(int done) override;
    void setLevelType(int type) override;
    void setProgress(double percent) override;
    void setStage(int stage) override;
    void setUltimateState(int state) override;
    void playShowTime() override;
    void showStory2() override;
    void showAddStep() override;
    void angelBubbleFirstEnd() override;
    void showStory4() override;
    void touchEnd() override;
    void useSkill1() override;
    void useSkill2() override;
    void getTopStar(float x, float y) override;
    void saveGod(float x, float y) override;
    void animalDead(float x, float y, int kind) override;
    void showHits(int combo) override;
    void getStepBubble(float x, float y) override;
    void createTips(long long score, float x, float y) override;
    void runAni(int n) override;
    void showGameOver() override;
    void showGameWin() override;
    void showUltimateAward(int stage) override;
    void showUltimateWinLayer() override;
    /// Bridge functions that found no HUD since the last addUILayer (each logged once).
    const std::set<std::string>& hudMisses() const { return m_hudMissLogged; }
    /// Appends an edition's resource folder: "res/vr/" when `getResType` is 2 and `code` is not
    /// 3, else "res/kx/" (and `getResType` becomes 1 when it was 2 and `code` is 3).
    void runEnd(const nlohmann::json& code);
    /// Starts httpUtil afresh and enters the "ChooseLevelScene" view, which this game does not
    /// have, so it only reports that.
    void testNet();
    /// Loads a sprite sheet by base name into the renderer's frame cache; false when there
    /// is no renderer (headless) or no such sheet.
    bool addSpriteSheet(const std::string& sheet);

    // ---- services ----
    ::userData& userData() { return *m_userData; }
    ::gameSound& gameSound() { return *m_gameSound; }
    ::umengTool& umengTool() { return m_umengTool; }
    hostBridge& host() { return m_host; }
    /// The phone's ad and social plug-in (our stand-in; present on Android only).
    ::adPlugin& adPlugin() { return m_adPlugin; }
    /// The game's side of that plug-in: showVideo, the share, the banner, the rewards.
    ::adHooks& ads() { return *m_adHooks; }
    eng::FileUtils& files() { return *m_files; }
    /// The Director's animation registry and layout library.
    eng::anim::AnimationRegistry& animations() { return director().animations(); }
    eng::ui::LayoutLibrary& layouts() { return director().layouts(); }
    eng::Clock& clock() { return *m_clock; }
    eng::Random& random() { return m_random; }
    eng::AudioEngine& audio() { return *m_audio; }
    ::httpUtil& httpUtil() { return *m_httpUtil; }
    /// The game-server line both httpUtil and the store's server operations use.
    ::serverLink& serverLink() { return *m_serverLink; }
    eng::HttpClient& http() { return m_http; }
    eng::Network& network() { return m_network; }
    /// Where every screen opens its popups by name.
    ::popupFactory& popups() { return m_popups; }
    /// Hands web and store addresses to the system (tests record them instead).
    eng::UrlOpener& urlOpener() { return m_urlOpener; }
    /// Captures the running scene into a picture file (installed by the window's renderer;
    /// headless it writes nothing and says so).
    eng::ScreenCapture& screenCapture() { return m_screenCapture; }
    /// The renderer's caches, or null headless.
    eng::SpriteFrameCache* frames() { return m_frames; }
    eng::TextureCache* textures() { return m_textures; }

    /// Ends the game: stores the player record and waits until it is on disk, then ends the
    /// running scene at the end of this tick, so the window loop stops after a whole frame.
    void quitGame();
    /// True once quitGame has run.
    bool quitRequested() const { return m_quitRequested; }

    // ---- application-wide values ----
    int countVideo = 0;     ///< presses of the video prompt's yes button this run
    int countShowFull = 0;  ///< level starts towards the next interstitial
    bool showBanner = false;
    /// The level HUD layers while a level runs on the host level scene.
    eng::NodeRef<eng::Node> topLayer;
    eng::NodeRef<eng::Node> bottomLayer;

    /// The 21 folders onCreate appends, in order.
    static std::vector<std::string> onCreateFolders();
    /// The twelve sign animations registered at start.
    static const std::vector<std::string>& zodiacAnimations();

private:
    /// Drops every registration that points back at this object (destructor, failed start).
    void unregister();

    std::unique_ptr<eng::Clock> m_ownClock;
    eng::Clock* m_clock;
    eng::FileUtils* m_files;
    eng::TextureCache* m_textures;
    eng::SpriteFrameCache* m_frames;
    eng::Random m_random;
    hostBridge m_host;
    ::adPlugin m_adPlugin{m_host};
    ::umengTool m_umengTool{m_host};
    std::unique_ptr<eng::KeyValueStore> m_store;
    std::unique_ptr<kvRecordStore> m_recordStore;
    std::unique_ptr<searchFolderFiles> m_configFiles;
    std::unique_ptr<::userData> m_userData;
    std::unique_ptr<eng::AudioEngine> m_audio;
    std::unique_ptr<::gameSound> m_gameSound;
    std::unique_ptr<::adHooks> m_adHooks;
    eng::HttpClient m_http;
    eng::Network m_network;
    std::unique_ptr<::serverLink> m_serverLink;
    std::unique_ptr<::httpUtil> m_httpUtil;
    eng::ScopedTickHook m_httpHook;  // after m_http: goes before it
    ::popupFactory m_popups;
    eng::UrlOpener m_urlOpener;
    eng::ScreenCapture m_screenCapture;
    bool m_quitRequested = false;
    std::set<std::string> m_hudMissLogged;
    /// The top HUD while it is alive; else logs `function` once and answers null.
    mainTopLayer* topHud(const char* function);
    /// The bottom HUD while it is alive; else logs `function` once and answers null.
    mainBottomLayer* bottomHud(const char* function);
    eng::ScopedTickHook m_quitHook;
};
