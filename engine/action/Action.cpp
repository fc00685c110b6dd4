/*
 * Binds an action to its node and stamps the current epoch, then lets onStop run once per start,
 * however often finish() is called.
 */
#include "engine/action/Action.h"

namespace eng {

std::uint64_t& Action::epoch() {
    static std::uint64_t value = 0;
    return value;
}

void Action::begin(Node* target, std::shared_ptr<bool> abort) {
    m_target = target;
    m_abort = std::move(abort);
    m_epoch = epoch();
    m_done = false;
    m_stopped = false;
    onStart();
}

void Action::finish() {
    m_done = true;
    if (m_stopped || !m_target) return;
    m_stopped = true;
    onStop();
}

}  // namespace eng
