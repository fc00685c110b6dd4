/*
 * Turns loosely typed JSON values into numbers, text and ids, answering "nothing" or a fallback
 * where a value does not fit. Numeric text passes through parseNumber, which number uses, and
 * integer, idText and sameId build on that in turn. The functions keep no changing state; the one
 * shared object is the constant null that stands for a missing key.
 */
#include "app/looseValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace loose {

namespace {
const json kAbsent;  // immutable: the value of every missing key

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// Lookups can be nested, since a missing key gives a null value, which is no object and gives null
// again. The result is a reference into obj, so obj must outlive it.
const json& field(const json& obj, std::string_view key) {
    if (!obj.is_object()) return kAbsent;
    auto it = obj.find(key);
    return it == obj.end() ? kAbsent : *it;
}

bool isNull(const json& v) {
    if (v.is_null()) return true;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The match is exact, so "NULL" or " null " counts as a value here.
        return s.empty() || s == "null";
    }
    return false;
}

std::optional<double> parseNumber(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    // from_chars refuses a leading plus, so it is dropped first. A lone "+" leaves empty text,
    // which fails to parse.
    if (s.front() == '+') s.remove_prefix(1);
    double out = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
    // The parse must reach the end of the text: "12abc" stops after 12 and is refused.
    if (ec != std::errc{} || ptr != s.data() + s.size()) {
        // Allow exponent forms too ("1e3"), which fixed refuses.
        auto [p2, e2] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (e2 != std::errc{} || p2 != s.data() + s.size()) return std::nullopt;
    }
    // from_chars also reads "inf" and "nan", which must not pass as numbers.
    if (!std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<double> number(const json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    }
    if (v.is_string()) return parseNumber(v.get_ref<const std::string&>());
    return std::nullopt;
}

double numberOr(const json& v, double fallback) { return number(v).value_or(fallback); }

std::optional<long long> integer(const json& v) {
    // Tested first, because is_number_integer is also true for unsigned values, and one above the
    // long long maximum would change its value in the cast.
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    // Returned without a detour through double, which cannot hold every integer beyond 2^53.
    // Numeric text does take that detour.
    if (v.is_number_integer()) return v.get<long long>();
    auto d = number(v);
    if (!d) return std::nullopt;
    double t = std::trunc(*d);
    // 2^63 itself does not fit: the double of max() rounds up to it.
    if (t < static_cast<double>(std::numeric_limits<long long>::min()) ||
        t >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return static_cast<long long>(t);
}

long long intOr(const json& v, long long fallback) { return integer(v).value_or(fallback); }

std::string text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) {
        double d = v.get<double>();
        // A float such as 3.0 is written as "3". The limit of 1e15 keeps the cast well within
        // range, and larger or fractional values go to dump.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    return {};
}

std::string textOr(const json& v, std::string_view fallback) {
    // The fallback replaces only other kinds of value: empty text and the text "null" are returned
    // as they are.
    if (v.is_string() || v.is_number()) return text(v);
    return std::string(fallback);
}

std::optional<std::string> optText(const json& v) {
    if (isNull(v)) return std::nullopt;
    if (!v.is_string() && !v.is_number()) return std::nullopt;
    return text(v);
}

std::optional<double> optNumber(const json& v) {
    if (isNull(v)) return std::nullopt;
    return number(v);
}

std::optional<bool> boolean(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}

std::optional<std::string> idText(const json& v) {
    auto d = number(v);
    // "7.0" is whole and gives "7", while 7.5 gives nothing.
    if (!d || *d != std::trunc(*d)) return std::nullopt;
    auto id = integer(v);  // out of range is no id, not an overflow
    if (!id) return std::nullopt;
    return std::to_string(*id);
}

bool sameId(const json& a, const json& b) {
    auto x = idText(a);
    auto y = idText(b);
    // Two values without an id are not the same, so null compared with null is false.
    return x && y && *x == *y;
}

json numberJson(double value) {
    // The bound lies just below 2^53, up to which a double holds each whole number exactly. So 5.0
    // is written as 5, and 2.5 stays a float.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e15)
        return static_cast<long long>(value);
    return value;
}

}  // namespace loose
