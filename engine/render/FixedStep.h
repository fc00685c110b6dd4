#pragma once

namespace eng {

/// Turns wall-clock frame times into whole fixed ticks (1/60 s by default).
///
/// Time left over carries to the next frame. After a stall (a debugger, a dragged window) at most
/// `maxTicks` run in one frame and the rest of the backlog is dropped, so the game slows down
/// for a moment instead of spiralling into ever longer catch-ups.
class FixedStep {
public:
    explicit FixedStep(double tickSeconds = 1.0 / 60.0, int maxTicks = 5) : m_tick(tickSeconds), m_maxTicks(maxTicks) {}

    /// Adds `elapsedSeconds` of wall time; returns how many ticks to run now (0..maxTicks).
    int advance(double elapsedSeconds) {
        if (elapsedSeconds > 0) m_pending += elapsedSeconds;
        int ticks = 0;
        // A hair of tolerance so 1/60 s frames measured as 0.0166666 still give one tick.
        while (m_pending + 1e-6 >= m_tick && ticks < m_maxTicks) {
            m_pending -= m_tick;
            ++ticks;
        }
        if (ticks == m_maxTicks && m_pending >= m_tick) m_pending = 0;  // drop the backlog
        if (m_pending < 0) m_pending = 0;
        return ticks;
    }
    /// Seconds until the next tick is due.
    double untilNextTick() const { return m_pending >= m_tick ? 0.0 : m_tick - m_pending; }
    double tickSeconds() const { return m_tick; }

private:
    double m_tick;
    int m_maxTicks;
    double m_pending = 0;
};

}  // namespace eng
