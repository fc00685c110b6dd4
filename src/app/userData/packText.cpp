#include "app/userData/packText.h"

#include "app/looseValue.h"
#include "engine/base/Log.h"

#include <cmath>

std::vector<packEntry> parsePackText(std::string_view text, char separator) {
    std::vector<packEntry> out;
    if (text.empty() || text == "null") return out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = text.substr(start, end - start);
        std::size_t colon = entry.find(':');
        std::optional<double> id, count;
        if (colon != std::string_view::npos) {
            id = loose::parseNumber(entry.substr(0, colon));
            count = loose::parseNumber(entry.substr(colon + 1));
        }
        auto whole = [](std::optional<double> d) {
            return d && *d == std::trunc(*d) && std::fabs(*d) < 9e15;  // exact in a double and a long long
        };
        if (whole(id) && whole(count)) {
            out.push_back({std::to_string(static_cast<long long>(*id)), static_cast<long long>(*count)});
        } else {
            eng::log("pack text \"{}\": entry \"{}\" is not id:count, skipped", text, entry);
        }
        start = end + 1;
    }
    return out;
}

std::string packTextOf(const std::vector<packEntry>& entries, char separator) {
    std::string s;
    for (const auto& e : entries) {
        if (!s.empty()) s += separator;
        s += e.id + ":" + std::to_string(e.count);
    }
    return s;
}
