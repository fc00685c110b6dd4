/*
 * Writes one line to standard error, passing the length explicitly because a string view need not
 * end in a zero byte.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace eng {

void logLine(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace eng
