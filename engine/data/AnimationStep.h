#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

/// The players stepped in the tick's animation step, right after actions: layout timelines
/// and armatures. A player registers a callback with a life token; once the token expires (the
/// node was removed or destroyed) the callback is never called again, even within the tick
/// that removed it. Players added during a step start on the next one. Each Director owns one
/// and ticks it (Director::animationStep).
class AnimationStep {
public:
    AnimationStep() = default;
    AnimationStep(const AnimationStep&) = delete;
    AnimationStep& operator=(const AnimationStep&) = delete;

    /// Registers `step`; it runs each tick while `life` lasts.
    /// Returns an id for remove().
    int add(std::weak_ptr<const void> life, std::function<void()> step);
    void remove(int id);

    /// Runs every live player once, in registration order.
    void tick();

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        int id;
        std::weak_ptr<const void> life;
        std::function<void()> step;
        bool dead = false;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
    bool m_stepping = false;
};

}  // namespace eng
