// The game binary. Until the application object lands it runs the renderer's demo scene.
//   bubble --demo [--window WxH | --scale S] [--no-vsync] [--font FILE]
//   bubble --demo --screenshot FILE [--ticks N]     (offscreen, no display needed)
//   bubble --demo-ui ...                             (layouts, widgets and armatures)
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/demoScene.h"
#include "demo/uiDemoScene.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GameLoop.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Director.h"

namespace {

int runDemo(const eng::LoopOptions& options, bool ui) {
    auto& files = eng::FileUtils::shared();
    for (const char* folder : {"res/", "res/images/ball/", "res/images/fonts/", "res/images/ui/", "res/images/cover/",
                               "res/sound/"})
        files.addSearchFolder(folder);

    // The scene uses the assets and the audio, so both outlive the Director that owns it.
    eng::RenderAssets assets;
    assets.install();
    assets.frames.addSheet("bubble_170");
    eng::anim::AnimationRegistry::shared().setSheetLoader(
        [&assets](const std::string& sheet) { assets.frames.addSheet(sheet); });
    // Offscreen there is nobody to listen: record instead of opening a device.
    std::unique_ptr<eng::AudioEngine> audio = options.screenshot.empty()
                                                  ? eng::createAudioEngine(eng::findResource)
                                                  : std::make_unique<eng::NullAudioEngine>();
    eng::Director director;
    return eng::runGameLoop(director, assets, options, [&] {
        if (ui) director.runScene(uiDemoScene::create());
        else director.runScene(demoScene::create(*audio));
    });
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
    eng::log("bubble: the game is still being built; run `bubble --demo` to see the renderer");
    return 0;
}
