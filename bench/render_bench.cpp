// An offscreen frame at the design size: 1,000 bubble sprites and 100 labels drawn by the SDL
// software renderer, reported against the 16.7 ms frame budget ("budget" = fraction of it).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

void BM_OffscreenFrame(benchmark::State& state) {
    eng::Director director;
    director.files().addSearchFolder("res/images/ball/");
    director.files().addSearchFolder("res/images/ui/");
    eng::RenderAssets assets(eng::resolverFor(director.files()));
    assets.install(director);
    assets.frames.addSheet("bubble_170");

    auto scene = eng::Scene::create();
    auto backdrop = eng::Sprite::create("bg_main.png");
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(backdrop, -1);
    for (int i = 0; i < 1000; ++i) {
        auto bubble = eng::Sprite::create(fmt::format("#{}.png", i % 5));
        bubble->setPosition(float(29 + (i * 37) % 582), float(29 + (i * 53) % 1078));
        if (state.range(0)) bubble->setRotation(float(i % 360));
        scene->addChild(bubble);
    }
    for (int i = 0; i < 100; ++i) {
        auto label = eng::Label::createWithSystemFont("得分 Score " + std::to_string(i * 10), "Arial", 24);
        label->setPosition(float(80 + (i * 71) % 480), float(20 + (i * 97) % 1100));
        scene->addChild(label);
    }
    director.runScene(scene);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    {
        eng::SdlRenderer renderer(software, assets, [] { return eng::Director::DESIGN_SIZE; });
        renderer.setSoftwareTarget(target);
        renderer.render(*scene);  // uploads and text textures are made once, as in the game
        for (auto _ : state) {
            renderer.render(*scene);
            SDL_RenderFlush(software);
        }
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
    state.counters["budget"] =
        benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arg 0: upright sprites, as on most screens; arg 1: every sprite turned.
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
