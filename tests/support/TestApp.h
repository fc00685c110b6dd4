#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace test {

/// Engine-level test harness: a headless Director (no renderer) on a 640 × 1136 screen, a
/// manual clock that moves 1/60 s per tick, and a seeded random source. Touches go through the
/// real dispatcher in design coordinates. Layouts are strict while it lives (engine/ui/Strict.h):
/// a missing named node, an unbound button or an unknown timeline fails the test; a test of the
/// lenient behaviour itself holds an eng::ui::LenientScope. Game-level harnesses build on this.
class TestApp {
public:
    /// `frame` is the simulated screen in pixels (the fit rule applies to it).
    explicit TestApp(eng::Size frame = {640, 1136}, std::uint64_t seed = 1);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    eng::Director& director() { return m_director; }
    eng::ManualClock& clock() { return m_clock; }
    eng::Random& random() { return m_random; }

    /// Runs `scene` (or a new empty scene) at once; returns it.
    std::shared_ptr<eng::Scene> runScene(std::shared_ptr<eng::Scene> scene = nullptr);
    eng::Scene* runningScene() const { return m_director.getRunningScene(); }

    /// Steps `n` ticks of 1/60 s (the clock moves with them).
    void stepFrames(int n = 1);
    /// Steps until `done` holds, checking before each tick; after `maxFrames` ticks without it,
    /// fails the current test and returns false. Returns the number of ticks stepped via `ticks`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600, int* ticks = nullptr);
    /// Queues one touch event at (x, y) in design coordinates and steps one tick.
    void touch(eng::TouchPhase phase, float x, float y, int id = 0);
    /// Touches down and up at the centre of `node`'s world bounds (two ticks). Fails the test
    /// when the node is null; returns false then.
    bool tap(const eng::Node* node, int id = 0);
    bool tap(std::string_view name, int id = 0) { return tap(find(name), id); }
    /// Depth-first search of the running scene by name; nullptr (no failure) when absent.
    eng::Node* find(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }

private:
    eng::Director m_director;
    eng::ManualClock m_clock;
    eng::Random m_random;
};

}  // namespace test
