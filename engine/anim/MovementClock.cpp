/*
 * Advances one armature's movement a frame per tick and returns the resulting events by value, so
 * the caller dispatches them. The starting calls only set state; tick() does the reporting, and
 * the flags they leave decide which branch it takes.
 */
#include "engine/anim/MovementClock.h"

#include <algorithm>

namespace eng::anim {

void MovementClock::play(const std::string& movement, int duration, bool loop) {
    m_movement = movement;
    m_duration = std::max(1, duration);
    m_loop = loop;
    m_frame = 0;
    m_playing = true;
    m_paused = false;
    m_pendingStart = true;
    m_unknown = false;
}

void MovementClock::playUnknown(const std::string& movement) {
    // play() has to come first: it arms the pending start and clears the unknown mark, both of
    // which are then overridden.
    play(movement, 1, false);
    m_pendingStart = false;
    m_unknown = true;
}

void MovementClock::rewind(const std::string& movement, int duration, bool loop) {
    m_movement = movement;
    m_duration = std::max(1, duration);
    m_loop = loop;
    m_frame = 0;
    m_playing = false;
    m_pendingStart = false;
    m_unknown = false;
}

std::vector<MovementEvent> MovementClock::tick() {
    std::vector<MovementEvent> events;
    if (!m_playing || m_paused) return events;
    if (m_unknown) {
        m_playing = false;
        events.push_back({MovementEventType::LoopComplete, m_movement});
        events.push_back({MovementEventType::Complete, m_movement});
        return events;
    }
    if (m_pendingStart) {
        m_pendingStart = false;
        events.push_back({MovementEventType::Start, m_movement});
    }
    // With duration 3, a looping movement shows 1, 2, then wraps to 0 on the third tick.
    ++m_frame;
    if (m_frame >= m_duration) {
        events.push_back({MovementEventType::LoopComplete, m_movement});
        if (m_loop) {
            m_frame = 0;
        } else {
            m_frame = m_duration;
            m_playing = false;
            events.push_back({MovementEventType::Complete, m_movement});
        }
    }
    return events;
}

}  // namespace eng::anim
