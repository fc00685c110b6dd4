// Layouts and armatures against the frame budget. "of_frame" is the share of one 16.7 ms frame
// one run takes. Goals: building a hub-sized layout (about 200 nodes, 40 buttons, two
// timelines) well under a frame (< 0.3, it happens once per screen), and one tick of 200
// playing armatures plus a running timeline under 0.05.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/ImageSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

namespace {

// Seconds per frame, the unit that benchmark rates are measured in.
constexpr double FRAME = 1.0 / 60;

// Headless pictures, so no missing-picture lines get in the way.
void pictures(eng::Director& director) {
    auto images = std::make_shared<eng::ImageRegistry>();
    images->addTexture("bg_panel.png", {120, 120});
    images->addTexture("btn_green.png", {240, 96});
    // The names icon0.png to icon39.png match the "#icon" pictures that hubLayout() writes, one
    // for each of its 40 groups.
    for (int g = 0; g < 40; ++g) images->addSpriteFrame(fmt::format("icon{}.png", g), eng::SpriteFrame{"sheet.png", {0, 0, 50, 50}, false, {}, {50, 50}});
    director.setImageSource(images);
}

// Each group is a node with four children, so 40 groups and the root make 40 * 5 + 1 = 201 nodes.
std::string hubLayout() {
    std::string children;
    for (int g = 0; g < 40; ++g) {
        // JSON allows no trailing comma, so the separator goes before each group except the first.
        if (g) children += ",";
        // Braces are doubled because fmt reads single ones as placeholders. The position is a grid
        // five columns wide: group 7 is in column 2 of row 1, at 20 + 240 = 260 and 100 + 120 =
        // 220.
        children += fmt::format(
            R"({{"type": "node", "name": "group{0}", "pos": [{1}, {2}], "keys": {{"in": [{{"frame": 0, "scale": 0}}, {{"frame": 20, "scale": 1}}]}},
               "children": [
                 {{"type": "sprite", "picture": "#icon{0}.png"}},
                 {{"type": "nineslice", "picture": "bg_panel.png", "size": [120, 60]}},
                 {{"type": "label", "name": "text{0}", "text": "12345", "font": "Helvetica", "fontSize": 24}},
                 {{"type": "button", "name": "but{0}", "normal": "btn_green.png",
                   "keys": {{"loop": [{{"frame": 0, "scale": 1}}, {{"frame": 30, "scale": 1.1}}, {{"frame": 60, "scale": 1}}]}}}}
               ]}})",
            g, 20 + (g % 5) * 120, 100 + (g / 5) * 120);
    }
    // These pieces do not pass through fmt, so their braces stay single. The tail closes the
    // children list, the root and the document.
    return R"({"timelines": [{"name": "in"}, {"name": "loop", "loop": true}], "root": {"type": "node", "children": [)" +
           children + "]}}";
}

void BM_BuildHubLayout(benchmark::State& state) {
    eng::Director director;
    pictures(director);
    // Registered once ahead of the loop, so a run times only the owner's construction, the load
    // and the destruction of both.
    director.layouts().addText("bench_hub", hubLayout());
    for (auto _ : state) {
        eng::ui::LayoutOwner owner("bench");
        auto root = owner.load("bench_hub");
        benchmark::DoNotOptimize(root.get());
    }
    // The flags give time / (iterations * FRAME), the frames spent per run. A build of 5 ms reads
    // 0.005 / 0.01667 = 0.3.
    state.counters["of_frame"] = benchmark::Counter(FRAME, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
// Real time also becomes the base of the rate counter above.
BENCHMARK(BM_BuildHubLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TickArmaturesAndTimeline(benchmark::State& state) {
    eng::Director director;
    pictures(director);
    auto scene = eng::Scene::create();
    director.runScene(scene);
    eng::anim::AnimationRegistry registry;
    registry.addText("bench_fig", R"({
      "bones": [{"name": "a"}, {"name": "b", "parent": "a"}, {"name": "c", "parent": "b"}, {"name": "d"}],
      "movements": [{"name": "stand", "duration": 60, "loop": true, "bones": {
        "a": [{"frame": 0, "pos": [0, 0]}, {"frame": 60, "pos": [0, 10]}],
        "b": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": 20}, {"frame": 60, "rotation": 0}],
        "c": [{"frame": 0, "scale": 1}, {"frame": 60, "scale": 2}],
        "d": [{"frame": 0, "opacity": 0}, {"frame": 60, "opacity": 255}]}}]})");
    // 200 figures of four bones each make 800 animated bones per tick.
    for (int i = 0; i < 200; ++i) {
        auto a = eng::anim::Armature::create("bench_fig", registry);
        a->play("stand");
        scene->addChild(a);
    }
    director.layouts().addText("bench_hub", hubLayout());
    eng::ui::LayoutOwner owner("bench");
    scene->addChild(owner.load("bench_hub"));
    // This timeline is marked as looping, so the 40 buttons keep scaling however many iterations
    // the library picks.
    owner.timelines().play("loop");
    for (auto _ : state) director.step();
    state.counters["of_frame"] = benchmark::Counter(FRAME, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickArmaturesAndTimeline)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
