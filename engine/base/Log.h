#pragma once
#include <fmt/format.h>

#include <string_view>

namespace eng {

/// Console logging without levels: one line per call on standard error.
void logLine(std::string_view text);

/// Formats like fmt::format and logs the result as one line.
template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace eng
