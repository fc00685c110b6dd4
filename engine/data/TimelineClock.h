#pragma once

namespace eng::data {

/// The timing of one timeline player, free of nodes so it can be tested alone.
///
/// play() without tween stands on frame 0 at once; each tick() advances one frame. A
/// non-looping timeline finishes on its last frame (the tick that reaches `duration`); a looping
/// one wraps back to frame 0 there. With a tween of T ticks the first T ticks blend (blend()
/// rising 1/T per tick up to 1, which is frame 0), then frames advance as above.
class TimelineClock {
public:
    enum class Phase { Idle, Blend, Run };

    /// Starts a timeline of `duration` frames (at least 1), blending over `tweenTicks` first.
    void play(int duration, bool loop, int tweenTicks);
    /// Stops where it stands.
    void stop() { m_phase = Phase::Idle; }

    /// One tick. Returns true on the tick a non-looping timeline finishes.
    bool tick();

    Phase phase() const { return m_phase; }
    bool isPlaying() const { return m_phase != Phase::Idle; }
    /// The frame to show while running, or after it finished.
    int frame() const { return m_frame; }
    /// While blending: the share of the way from the starting values to frame 0 (0..1].
    double blend() const { return m_tweenTotal > 0 ? static_cast<double>(m_tweenDone) / m_tweenTotal : 1.0; }

private:
    Phase m_phase = Phase::Idle;
    int m_duration = 1;
    bool m_loop = false;
    int m_frame = 0;
    int m_tweenTotal = 0;
    int m_tweenDone = 0;
};

}  // namespace eng::data

// Layouts and screens have long spelt these as eng::ui names.
namespace eng::ui {
using namespace eng::data;
}  // namespace eng::ui
