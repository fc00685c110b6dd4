/*
 * Turns JSON text into checked C++ values with messages that name the place of a mistake.
 * parseJsonText builds the document, and JsonIn cursors then walk it, each step down extending the
 * path that fail() puts into its FormatFailure. A cursor holds a pointer and not a copy, so the
 * parsed document must outlive the cursors made from it. Failures travel as exceptions until a
 * boundary such as tryParseJsonText turns them into a return value.
 */
#include "engine/data/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng::data {

std::string FormatError::text() const {
    if (place.empty()) return fmt::format("{}: {}", file, message);
    return fmt::format("{}: {}: {}", file, place, message);
}

JsonIn::JsonIn(const nlohmann::json& value, std::string path) : m_value(&value), m_path(std::move(path)) {}

void JsonIn::fail(std::string message) const {
    throw FormatFailure{m_path, std::move(message)};
}

std::string JsonIn::describe() const {
    // Only flat values are written out: dumping a deeply nested one would recurse without end.
    bool flat = !m_value->is_structured();
    if (m_value->is_array()) {
        flat = true;
        for (const auto& item : *m_value) flat = flat && !item.is_structured();
    }
    if (!flat) return m_value->is_array() ? fmt::format("an array of {}", m_value->size()) : std::string("an object");
    std::string text = m_value->dump();
    // Text over 40 characters is cut to 37 plus three dots, so the result is 40 again.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

JsonIn JsonIn::at(std::string_view key) const {
    // A null member comes back from find() as nothing, so it is reported as missing here.
    if (auto found = find(key)) return *found;
    if (!isObject()) fail(fmt::format("expected an object, got {}", describe()));
    fail(fmt::format("missing \"{}\"", key));
}

std::optional<JsonIn> JsonIn::find(std::string_view key) const {
    if (!isObject()) fail(fmt::format("expected an object, got {}", describe()));
    auto it = m_value->find(key);
    if (it == m_value->end() || it->is_null()) return std::nullopt;
    // At a root with an empty path the key stands alone, as in "pos"; below "root" it becomes
    // "root.pos".
    return JsonIn(*it, m_path.empty() ? std::string(key) : fmt::format("{}.{}", m_path, key));
}

std::vector<JsonIn> JsonIn::elements() const {
    if (!isArray()) fail(fmt::format("expected an array, got {}", describe()));
    std::vector<JsonIn> out;
    out.reserve(m_value->size());
    for (std::size_t i = 0; i < m_value->size(); ++i)
        out.emplace_back((*m_value)[i], fmt::format("{}[{}]", m_path, i));
    return out;
}

double JsonIn::number() const {
    if (!isNumber()) fail(fmt::format("expected a number, got {}", describe()));
    double v = m_value->get<double>();
    if (!std::isfinite(v)) fail("expected a finite number");
    return v;
}

int JsonIn::integer() const {
    double v = number();
    // The limit of 1e9 keeps the cast within a 32-bit int. 3.0 passes as 3, while 2.5 fails
    // because its floor is 2.
    if (v != std::floor(v) || std::fabs(v) > 1e9) fail(fmt::format("expected a whole number, got {}", describe()));
    return static_cast<int>(v);
}

bool JsonIn::boolean() const {
    if (!m_value->is_boolean()) fail(fmt::format("expected true or false, got {}", describe()));
    return m_value->get<bool>();
}

std::string JsonIn::string() const {
    if (!isString()) fail(fmt::format("expected a text, got {}", describe()));
    return m_value->get<std::string>();
}

// The fallback covers only an absent or null member; one of the wrong type still fails. The three
// readers below work the same way.
double JsonIn::numberOr(std::string_view key, double fallback) const {
    auto v = find(key);
    return v ? v->number() : fallback;
}

int JsonIn::integerOr(std::string_view key, int fallback) const {
    auto v = find(key);
    return v ? v->integer() : fallback;
}

bool JsonIn::booleanOr(std::string_view key, bool fallback) const {
    auto v = find(key);
    return v ? v->boolean() : fallback;
}

std::string JsonIn::stringOr(std::string_view key, std::string fallback) const {
    auto v = find(key);
    return v ? v->string() : fallback;
}

std::pair<double, double> JsonIn::pair() const {
    if (!isArray() || m_value->size() != 2)
        fail(fmt::format("expected [a, b] of two numbers, got {}", describe()));
    // Going through elements() gives each number its own path, so a bad second one is reported at
    // a place such as "pos[1]".
    auto items = elements();
    return {items[0].number(), items[1].number()};
}

void JsonIn::onlyKeys(const std::vector<std::string_view>& allowed) const {
    if (!isObject()) fail(fmt::format("expected an object, got {}", describe()));
    for (auto it = m_value->begin(); it != m_value->end(); ++it) {
        const std::string& key = it.key();
        // An empty key is no note, so it has to be in the allowed list like any other.
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            fail(fmt::format("unknown field \"{}\"", key));
    }
}

nlohmann::json parseJsonText(std::string_view text) {
    // parse_error derives from the library's general exception, so it has to be caught first to
    // keep its byte offset.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The byte offset points one past the offending character; turn it into line and column.
        std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        int line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        auto cut = what.find("syntax error");
        if (cut != std::string::npos) what = what.substr(cut);
        throw FormatFailure{fmt::format("line {}, column {}", line, column), "not valid JSON (" + what + ")"};
    } catch (const nlohmann::json::exception& e) {
        // A number beyond double range ("1e999") is no syntax error but must fail the same way.
        std::string what = e.what();
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        throw FormatFailure{"", "not valid JSON (" + what + ")"};
    }
}

bool tryParseJsonText(std::string_view text, nlohmann::json& out, std::string& why) {
    try {
        // Assigned only after a successful parse, so out keeps its old value on failure.
        out = parseJsonText(text);
        return true;
    } catch (const FormatFailure& f) {
        why = f.place.empty() ? f.message : fmt::format("{}: {}", f.place, f.message);
        return false;
    }
}

}  // namespace eng::data
