/*
 * Keeps an ordered list of callbacks and runs them once per tick; entries are marked dead during
 * the walk and erased only after it, so a callback may add or remove entries.
 */
#include "engine/data/AnimationStep.h"

#include <algorithm>

namespace eng {

int AnimationStep::add(std::weak_ptr<const void> life, std::function<void()> step) {
    int id = m_nextId++;
    m_entries.push_back(Entry{id, std::move(life), std::move(step)});
    return id;
}

void AnimationStep::remove(int id) {
    for (Entry& e : m_entries)
        if (e.id == id) e.dead = true;
    // While tick() walks the list by index, erasing would shift later entries under it, so the
    // mark alone has to do until the sweep at its end.
    if (!m_stepping)
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                        m_entries.end());
}

void AnimationStep::tick() {
    m_stepping = true;
    std::size_t count = m_entries.size();  // players added now wait for the next tick
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead) continue;
        if (m_entries[i].life.expired()) {
            m_entries[i].dead = true;
            continue;
        }
        // Copy: the step may add players, which can move the vector.
        auto step = m_entries[i].step;
        step();
    }
    m_stepping = false;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.dead || e.life.expired(); }),
                    m_entries.end());
}

}  // namespace eng
