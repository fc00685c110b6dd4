#pragma once
#include <string>
#include <vector>

namespace eng::anim {

/// What an armature reports about its movements.
enum class MovementEventType {
    Start,         ///< a movement began playing (reported on its first tick)
    LoopComplete,  ///< a cycle ended: every cycle of a looping movement, and the end of a one-shot
    Complete,      ///< a one-shot movement ended (after its LoopComplete); it holds its last frame
};

struct MovementEvent {
    MovementEventType type;
    std::string movement;
};

/// The timing and event rules of one armature, free of nodes so they can be tested alone.
///
/// One frame is one tick. play() shows frame 0 at once; each tick() then reports Start (first
/// tick only) and advances one frame. A movement of duration D reaches its end on the D-th
/// tick: a looping one reports LoopComplete and wraps to frame 0, a one-shot reports
/// LoopComplete then Complete and holds frame D. An unknown movement reports LoopComplete and
/// Complete on its first tick, so nothing waiting on it stalls.
class MovementClock {
public:
    /// Starts a movement from frame 0; duration in frames (at least 1).
    void play(const std::string& movement, int duration, bool loop);
    /// Starts a movement the animation does not have.
    void playUnknown(const std::string& movement);
    /// Stops advancing; a pending Start waits for resume.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    /// Stops without events and goes back to frame 0 of `movement` (not playing).
    void rewind(const std::string& movement, int duration, bool loop);

    /// One tick; returns the events in the order they happen.
    std::vector<MovementEvent> tick();

    const std::string& movement() const { return m_movement; }
    int frame() const { return m_frame; }
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    bool isUnknown() const { return m_unknown; }

private:
    std::string m_movement;
    int m_duration = 1;
    int m_frame = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_pendingStart = false;
    bool m_unknown = false;
};

}  // namespace eng::anim
