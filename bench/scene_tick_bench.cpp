#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One tick of a busy screen: 5,000 nodes in a tree of 50 groups, 2,000 of them running an
// endless move-and-fade loop, plus a few update callbacks.
void BM_TickFiveThousandNodesTwoThousandActions(benchmark::State& state) {
    eng::Director director;
    auto scene = eng::Scene::create();
    director.runScene(scene);
    int actions = 0;
    for (int g = 0; g < 50; ++g) {
        auto group = eng::Node::create();
        scene->addChild(group, g % 3);
        group->scheduleUpdate([](double) {});
        for (int i = 0; i < 99; ++i) {
            auto s = eng::Sprite::create();
            s->setPosition(static_cast<float>(i * 6), static_cast<float>(g * 20));
            group->addChild(s, i % 5);
            if (actions < 2000 && (i % 5 < 2 || g < 10)) {
                s->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::Spawn::create(eng::MoveBy::create(0.5, {10, 0}), eng::FadeTo::create(0.5, 100)),
                    eng::EaseSineInOut::create(eng::MoveBy::create(0.5, {-10, 0})), eng::FadeIn::create(0.1))));
                ++actions;
            }
        }
    }
    int nodes = 1;
    std::vector<const eng::Node*> stack{scene.get()};
    while (!stack.empty()) {
        const eng::Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->getChildren()) { ++nodes; stack.push_back(c.get()); }
    }
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        director.step();
        seconds += threadSeconds() - t0;
    }
    state.counters["nodes"] = nodes;
    state.counters["actions"] = actions;
    // Mean CPU time of one tick (this thread; steadier than wall time on a shared machine) as a fraction of the 16.7 ms frame budget.
    state.counters["budget_fraction"] =
        seconds / static_cast<double>(state.iterations()) / (FRAME_BUDGET_MS / 1000.0);
}
BENCHMARK(BM_TickFiveThousandNodesTwoThousandActions)->Unit(benchmark::kMicrosecond);

// Touch dispatch on the same tree: one began/ended pair hit-tested against 500 listeners.
void BM_TouchDispatchFiveHundredListeners(benchmark::State& state) {
    eng::Director director;
    auto scene = eng::Scene::create();
    director.runScene(scene);
    for (int i = 0; i < 500; ++i) {
        auto n = eng::Node::create();
        n->setContentSize({40, 40});
        n->setPosition(static_cast<float>(i % 16 * 40), static_cast<float>(i / 16 * 40));
        auto l = std::make_shared<eng::TouchListener>();
        eng::Node* raw = n.get();
        l->onBegan = [raw](const eng::Touch& t) { return raw->hitTest(t.location); };
        l->swallow = true;
        n->addTouchListener(l);
        scene->addChild(n);
    }
    for (auto _ : state) {
        director.queueTouch(eng::TouchPhase::Began, 0, {5, 5});
        director.queueTouch(eng::TouchPhase::Ended, 0, {5, 5});
        director.step();
    }
}
BENCHMARK(BM_TouchDispatchFiveHundredListeners)->Unit(benchmark::kMicrosecond);

}  // namespace
