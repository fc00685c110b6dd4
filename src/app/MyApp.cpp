#include "app/MyApp.h"

#include "config.h"
#include "update/updateFolder.h"

#include "app/looseValue.h"
#include "app/zodiac.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/scenes.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/anim/Armature.h"
#include "engine/render/SpriteFrames.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// The sign figures are animations named after the signs.
const std::vector<std::string> kZodiacAnimations(constellNames.begin(), constellNames.end());

// Pictures of the update screen's cover, no longer needed once the game itself starts.
const char* const kUpdateCoverTextures[] = {"images/cover/cover.jpg", "images/cover/logo.jpg",
                                            "images/cover/progress_bar_bg.png", "images/cover/progress_bar_f1.png",
                                            "btn_green_start.png"};
}  // namespace

const std::vector<std::string>& MyApp::zodiacAnimations() { return kZodiacAnimations; }

std::vector<std::string> MyApp::onCreateFolders() {
    return {"res/",
            "res/LevelData/",
            "res/config/",
            "res/images/map/",
            "res/bubbles/",
            "res/bubbles/bubble_9/",
            "res/bubbles/chickenball/",
            "res/bubbles/dogball/",
            "res/bubbles/eagle/",
            "res/bubbles/Ophiuchusball/",
            "res/role/",
            "res/pet/",
            "res/effect/",
            "res/sound/",
            "res/images/effect/eidolon/",
            "res/images/effect/falling_star/",
            "res/images/effect/fire_ball/",
            "res/images/effect/ice_arrow/",
            "res/images/effect/magic_wand/",
            "res/images/effect/magma_ball/",
            "res/images/effect/step_plus/"};
}

MyApp::MyApp(MyAppOptions options)
    : AppBase(*options.director),
      m_clock(options.clock),
      m_files(options.files ? options.files : &options.director->files()),
      m_textures(options.textures),
      m_frames(options.frames),
      m_store(std::move(options.store)),
      m_audio(std::move(options.audio)) {
    if (!m_clock) {
        m_ownClock = std::make_unique<eng::SystemClock>();
        m_clock = m_ownClock.get();
    }
    m_random.seed(options.seed ? options.seed : static_cast<std::uint64_t>(m_clock->now()));
    m_host.setPlatform(options.platform);
    if (options.prepareHost) options.prepareHost(m_host);
    if (!m_store) {
        m_store = std::make_unique<eng::KeyValueStore>(m_files->writableFolder() +
                                                       std::string(eng::KeyValueStore::FILE_NAME));
    }
    if (!m_audio) m_audio = std::make_unique<eng::NullAudioEngine>();

    // The services exist before onCreate, which relies on them.
    m_recordStore = std::make_unique<kvRecordStore>(*m_store);
    m_configFiles = std::make_unique<searchFolderFiles>(*m_files);
    userDataEnv env;
    env.store = m_recordStore.get();
    env.files = m_configFiles.get();
    env.bridge = &m_umengTool;
    env.now = [this] { return static_cast<long long>(m_clock->now()); };
    env.random = [this](int k) { return m_random.random(k); };
    env.isIos = m_host.isIos();
    m_userData = std::make_unique<::userData>(std::move(env));
    // The game's design screen and fit rule, before anything reads the visible size.
    director().setDesign(CONFIG_DESIGN_SIZE, CONFIG_FIT_RATIO);
    const eng::Vec2 centre = director().getVisibleCenter();
    m_userData->shooter = shooterPositions::fromCentre(centre.x, centre.y);

    m_gameSound = std::make_unique<::gameSound>(
        *m_audio, [this] { return m_userData->userInfo.music; }, [this] { return m_userData->userInfo.sound; },
        [this](int k) { return m_random.random(k); });
    countShowFull = 0;
    m_adHooks = std::make_unique<::adHooks>(m_adPlugin, *m_userData, showBanner);

    // The game server: transfers finish in the network step of every tick.
    m_serverLink = std::make_unique<::serverLink>(
        m_http, m_network, options.gameServer ? *options.gameServer : serverProtocol::resolveSettings({}));
    m_httpUtil = std::make_unique<::httpUtil>(*m_serverLink);
    m_httpHook = eng::ScopedTickHook(director(), eng::TickPhase::Network, [this] { m_http.poll(); });
    storeServerEnv server;
    server.link = m_serverLink.get();
    server.readResource = [this](const std::string& name) -> std::optional<std::string> {
        if (!m_files->exists(name)) return std::nullopt;
        auto text = m_files->readFile(name);
        if (!text) return std::nullopt;
        return *text;
    };
    // The content version the sync reports is the installed update's, when there is one.
    server.installedVersion = [this]() -> std::optional<long long> {
        auto list = updateFolder(m_files->writableFolder() + "upd/").readInstalled();
        if (!list) return std::nullopt;
        return static_cast<long long>(list->ver);
    };
    m_userData->attachServer(std::move(server));

    // Every armature's sheet goes into the renderer's frame cache before the armature is made.
    if (m_frames)
        director().animations().setSheetLoader(
            [frames = m_frames](const std::string& sheet) { frames->addSheet(sheet); });

    registerScenes(views(), *this);
    m_popups.setApp(*this);
    registerGamePopups(m_popups);
    try {
        onCreate();
    } catch (...) {
        // No destructor runs for a failed constructor: undo what points back at this object.
        unregister();
        throw;
    }
}

MyApp::~MyApp() { unregister(); }

void MyApp::unregister() {
    m_httpHook.reset();
    m_quitHook.reset();
    // Requests still under way die with the services they would call back into.
    m_http.cancelAll();
    if (m_frames) director().animations().setSheetLoader({});
}

std::shared_ptr<eng::anim::Armature> ArmatureCreate(const std::string& name) {
    return eng::anim::Armature::create(name);
}

void MyApp::onCreate() {
    // The folders of the game's own data come after those of the entry.
    for (const std::string& folder : onCreateFolders()) m_files->addSearchFolder(folder);
    // The cues live in "res/sound/", listed just now: preloading earlier finds none of them.
    m_gameSound->preloadSound();

    // The platform the host names, and the mark that the game itself is running.
    if (auto answer = m_umengTool.getPlantform(); answer && !loose::isNull(answer->value)) {
        m_userData->plantForm = loose::text(answer->value);
    }
    m_userData->enterGame = true;

    // The player record with the configuration, then the day's sign.
    m_userData->load();
    // The game's fixed data is part of the game: without it no screen can be built right.
    if (const auto& problem = m_userData->configError())
        throw std::runtime_error(fmt::format("start-up stopped: configuration table {}", *problem));
    m_userData->checkDate();

    // The figures of the twelve signs.
    for (const std::string& name : kZodiacAnimations) {
        std::string error;
        if (!director().animations().add(name, &error))
            eng::log("MyApp: animation \"{}\" not registered: {}", name, error);
    }

    // Start-up is counted, and the update screen's pictures are let go.
    m_umengTool.recordCustomId("loadGame", customEventLabel("loadGame"));
    if (m_textures)
        for (const char* name : kUpdateCoverTextures) m_textures->remove(name);

    // The game-server client starts with an empty slot.
    m_httpUtil->init();

    // The phone's ad, video, social and analytics plug-in with its listeners (Android only).
    m_adHooks->setUp();
}

void MyApp::onEnterBackground() {
    if (m_userData->back_delegate) m_userData->back_delegate();
    const ::userInfo& info = m_userData->userInfo;
    if (info.eng >= ENG_MAX) return;
    const long long seconds =
        static_cast<long long>(ENG_MAX - info.eng) * COVERENGTIME - (m_clock->now() - info.updateEngTime);
    // Not caught up first: with points already due the value is zero or negative, and the host
    // gets it as it stands.
    m_umengTool.pushNofify(std::to_string(seconds));
}

bool MyApp::addSpriteSheet(const std::string& sheet) { return m_frames && m_frames->addSheet(sheet); }

void MyApp::quitGame() {
    if (m_quitRequested) return;
    m_quitRequested = true;
    if (!m_userData->save()) eng::log("MyApp: the player record could not be stored before the game ended");
    if (auto flushed = m_store->flushAndWait(); !flushed) eng::log("MyApp: the store did not reach the disk: {}", flushed.error);
    // Never end a scene from inside a touch or a timer: wait for the end of the tick.
    m_quitHook = eng::ScopedTickHook(director(), eng::TickPhase::EndOfTick, [this] {
        m_quitHook.reset();
        director().end();
    });
}

void MyApp::runEnd(const nlohmann::json& code) {
    std::optional<int>& resType = m_userData->getResType;
    const bool two = resType && *resType == 2;
    const bool three = loose::integer(code) == 3;
    if (two && !three) {
        m_files->addSearchFolder("res/vr/");
        return;
    }
    m_files->addSearchFolder("res/kx/");
    if (two) resType = 1;
}

void MyApp::testNet() {
    m_httpUtil->init();
    if (auto error = run("ChooseLevelScene")) eng::log("{}", *error);
}

void MyApp::runMainMenuScene() {
    topLayer.reset();
    bottomLayer.reset();
    m_userData->back_delegate = nullptr;
    auto hub = ViewBase::make<MainMenuScene>(*this);
    hub->showWithScene(director());
}
