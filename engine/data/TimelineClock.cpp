/*
 * Counts blend ticks, then frames, as a small state machine that moves from Blend to Run to Idle.
 */
#include "engine/data/TimelineClock.h"

#include <algorithm>

namespace eng::data {

void TimelineClock::play(int duration, bool loop, int tweenTicks) {
    m_duration = std::max(1, duration);
    m_loop = loop;
    m_frame = 0;
    m_tweenTotal = std::max(0, tweenTicks);
    m_tweenDone = 0;
    m_phase = m_tweenTotal > 0 ? Phase::Blend : Phase::Run;
}

bool TimelineClock::tick() {
    switch (m_phase) {
        case Phase::Idle: return false;
        case Phase::Blend:
            // The last blend tick lands exactly on frame 0; frames advance from the next tick.
            if (++m_tweenDone >= m_tweenTotal) m_phase = Phase::Run;
            return false;
        case Phase::Run:
            // With duration 3 a single run shows frames 1, 2, 3 and ends on the third tick here,
            // while a loop shows 1, 2, 0, since frame 3 stands for frame 0.
            ++m_frame;
            if (m_frame >= m_duration) {
                if (m_loop) {
                    m_frame = 0;
                } else {
                    m_frame = m_duration;
                    m_phase = Phase::Idle;
                    return true;
                }
            }
            return false;
    }
    return false;
}

}  // namespace eng::data
