#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng::ui {

/// The layouts' strict mode, for tests: a screen that asks for a named node its layout lacks
/// (or of another type), a button that nobody handles, or a timeline its layout does not have
/// is reported to the handler (which fails the test) instead of only being logged. Off (no
/// handler) in the game.
void setStrictHandler(std::function<void(const std::string& problem)> handler);
/// True while a handler is set.
bool isStrict();
/// Passes `problem` to the handler when strict; returns whether it did.
bool reportStrict(std::string_view problem);

/// Turns strict mode off for a scope (a test of the lenient behaviour itself) and back on after.
class LenientScope {
public:
    LenientScope();
    ~LenientScope();
    LenientScope(const LenientScope&) = delete;
    LenientScope& operator=(const LenientScope&) = delete;

private:
    std::function<void(const std::string&)> m_saved;
};

}  // namespace eng::ui
