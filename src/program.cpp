// The game binary: the game in a window, or a demo scene.
//   bubble [--window WxH | --scale S] [--no-vsync] [--font FILE] [--ticks N]
//          [--platform android|ios]                 (walk a phone's branches; BUBBLE_PLATFORM)
//   bubble --screenshot FILE [--ticks N]            (offscreen, no display needed)
//   bubble --demo ...                               (the renderer's demo scene)
//   bubble --demo-ui ...                            (layouts, widgets and armatures)
//   bubble --layout NAME [--play TIMELINE] ...      (one layout alone, with the game's pictures)
//   bubble --update [--update-host H --update-port N] (fetch newer content first)
//   bubble --level N ...                            (opens level N directly; progress changes
//                                                    only when the level is won)
//   bubble --host-level N ...                       (level N on the host level scene under the
//                                                    HUD; 10000 is the endless run)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "config.h"
#include "app/scenes/MainScene/MainScene.h"
#include "demo/demoScene.h"
#include "demo/layoutPreview.h"
#include "demo/uiDemoScene.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GameLoop.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Director.h"
#include "main.h"
#include "update/update.h"
#include "appentry.h"
#include "engine/base/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Network.h"

namespace {

int runDemo(const eng::LoopOptions& options, bool ui) {
    eng::Director director;
    auto& files = director.files();
    for (const char* folder : {"res/", "res/images/ball/", "res/images/fonts/", "res/images/ui/", "res/images/cover/",
                               "res/sound/"})
        files.addSearchFolder(folder);

    // The scene uses the assets and the audio: it ends before they go.
    eng::RenderAssets assets(eng::resolverFor(files));
    assets.install(director);
    assets.frames.addSheet("bubble_170");
    // Offscreen there is nobody to listen: record instead of opening a device.
    std::unique_ptr<eng::AudioEngine> audio = options.screenshot.empty()
                                                  ? eng::createAudioEngine(eng::resolverFor(files))
                                                  : std::make_unique<eng::NullAudioEngine>();
    director.animations().setSheetLoader([&assets](const std::string& sheet) { assets.frames.addSheet(sheet); });
    const int code = eng::runGameLoop(director, assets, options, [&] {
        if (ui) director.runScene(uiDemoScene::create(director));
        else director.runScene(demoScene::create(*audio));
    });
    director.end();
    director.animations().setSheetLoader({});
    return code;
}

// The value after `flag` in the rest of the command line, or empty.
std::string valueOf(const std::vector<std::string>& rest, const char* flag) {
    auto it = std::find(rest.begin(), rest.end(), flag);
    if (it == rest.end() || ++it == rest.end()) return {};
    return *it;
}

// `--level N` (or another flag of a level number): the level to open directly, if asked for.
std::optional<int> levelSwitch(const std::vector<std::string>& args, const char* flag = "--level") {
    if (std::find(args.begin(), args.end(), flag) == args.end()) return std::nullopt;
    const std::string n = valueOf(args, flag);
    try {
        return std::stoi(n);
    } catch (const std::exception&) {
        std::fprintf(stderr, "bubble: %s wants a level number, not \"%s\"\n", flag, n.c_str());
        return std::nullopt;
    }
}

// The game itself: the entry script builds the application object once the screen is known.
// With --layout the game starts as usual (folders, pictures, sheets) and then shows that layout.
// With --update the update scene runs first and starts the game through appentry.
int runGame(const eng::LoopOptions& options, const std::vector<std::string>& rest) {
    const std::string previewLayout = valueOf(rest, "--layout");
    const std::string previewTimeline = valueOf(rest, "--play");
    eng::RenderAssets assets;
    eng::Director director;
    assets.install(director);
    // The game's design, before the loop sizes the screenshot by it.
    director.setDesign(CONFIG_DESIGN_SIZE, CONFIG_FIT_RATIO);
    std::unique_ptr<MyApp> app;
    bool failed = false;
    const bool withUpdate = std::find(rest.begin(), rest.end(), "--update") != rest.end();
    // The update scene runs before the application exists, so it has services of its own.
    eng::HttpClient updateHttp;
    eng::Network network;
    eng::SystemClock clock;
    std::unique_ptr<eng::AudioEngine> audio;
    std::vector<const char*> args;
    for (const std::string& a : rest) args.push_back(a.c_str());

    auto makeOptions = [&] {
        MyAppOptions o;
        o.director = &director;
        o.textures = &assets.textures;
        o.frames = &assets.frames;
        o.gameServer = serverProtocol::resolveSettings(args);
        o.platform = hostPlatformSetting(rest, std::getenv("BUBBLE_PLATFORM"));
        if (options.screenshot.empty() && !audio) audio = eng::createAudioEngine(eng::findResource);
        o.audio = std::move(audio);
        return o;
    };
    const int code = eng::runGameLoop(director, assets, options, [&] {
        if (!withUpdate) {
            app = mainEntry(makeOptions());
            if (app) app->screenCapture().setBackend(eng::offscreenCapture(director, assets));
            if (!app) {
                failed = true;  // mainEntry printed why
                director.end();
                return;
            }
            if (std::optional<int> level = levelSwitch(rest)) {
                // A level that cannot open leaves the game where it starts; the log says why.
                MainScene::startLevel(*app, *level);
            }
            if (std::optional<int> level = levelSwitch(rest, "--host-level")) app->runMainScene(*level);
            if (!previewLayout.empty()) director.replaceScene(layoutPreview::create(previewLayout, previewTimeline));
            return;
        }
        auto& files = director.files();
        for (const std::string& folder : mainSearchFolders(files.writableFolder())) files.addSearchFolder(folder);
        if (options.screenshot.empty()) audio = eng::createAudioEngine(eng::findResource);
        updateHttp.attach(director);
        const std::string platform(hostPlatformName(hostPlatformSetting(rest, std::getenv("BUBBLE_PLATFORM"))));
        updateServices services{&files, &updateHttp, &network, &clock, audio.get()};
        update(director, resolveUpdateSettings(serverProtocol::resolveSettings(args), args, platform), services, [&] {
            updateHttp.detach();
            app = appentry(makeOptions());
        });
    });
    // The scenes may still call the application's services as they leave: end them first.
    director.end();
    app.reset();
    return failed ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) {
    eng::LoopOptions options;
    std::vector<std::string> rest;
    if (const eng::Status parsed = eng::parseLoopOptions(argc, argv, options, &rest); !parsed) {
        std::fprintf(stderr, "bubble: %s\n", parsed.error.c_str());
        return 2;
    }
    if (std::find(rest.begin(), rest.end(), "--demo") != rest.end()) return runDemo(options, false);
    if (std::find(rest.begin(), rest.end(), "--demo-ui") != rest.end()) return runDemo(options, true);
    if (std::find(rest.begin(), rest.end(), "--layout") != rest.end() && valueOf(rest, "--layout").empty()) {
        std::fprintf(stderr, "bubble: --layout wants a layout name\n");
        return 2;
    }
    return runGame(options, rest);
}
