/*
 * Takes both answers from environment variables, read once at construction; an unset variable or a
 * word outside the list counts as yes.
 */
#include "engine/platform/Network.h"

#include <cstdlib>
#include <string_view>

namespace eng {
namespace {

bool settingOn(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return true;
    std::string_view text(value);
    return !(text == "0" || text == "off" || text == "no" || text == "false");
}

}  // namespace

Network::Network() : m_internet(settingOn("BUBBLE_INTERNET")), m_wifi(settingOn("BUBBLE_WIFI")) {}

}  // namespace eng
