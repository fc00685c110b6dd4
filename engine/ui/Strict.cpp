/*
 * Keeps one process-wide handler whose presence is what turns strict mode on; LenientScope takes
 * it away for its own lifetime and then restores it.
 */
#include "engine/ui/Strict.h"

namespace eng::ui {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void setStrictHandler(std::function<void(const std::string& problem)> h) { handler() = std::move(h); }

bool isStrict() { return static_cast<bool>(handler()); }

bool reportStrict(std::string_view problem) {
    if (!handler()) return false;
    // The copy lets the handler replace or clear itself while running.
    auto h = handler();
    h(std::string(problem));
    return true;
}

LenientScope::LenientScope() : m_saved(handler()) { handler() = nullptr; }

LenientScope::~LenientScope() { handler() = std::move(m_saved); }

}  // namespace eng::ui
