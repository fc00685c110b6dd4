#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::data {

/// Where and why a data file failed to read: "file: place: message".
struct FormatError {
    std::string file;
    std::string place;  ///< JSON path such as root.children[2].pos, or line:column for syntax
    std::string message;

    /// The one-line text for logs and tests.
    std::string text() const;
};

/// Thrown only inside the readers below and caught at their public boundary, so a bad file
/// becomes an error value and never an exception in the caller.
struct FormatFailure {
    std::string place;
    std::string message;
};

/// A cursor over one JSON value that knows its path, for messages that name the place.
class JsonIn {
public:
    JsonIn(const nlohmann::json& value, std::string path);

    const std::string& path() const { return m_path; }
    const nlohmann::json& raw() const { return *m_value; }

    bool isObject() const { return m_value->is_object(); }
    bool isArray() const { return m_value->is_array(); }
    bool isNumber() const { return m_value->is_number(); }
    bool isString() const { return m_value->is_string(); }

    /// Requires an object member.
    JsonIn at(std::string_view key) const;
    /// An object member when present (null counts as absent).
    std::optional<JsonIn> find(std::string_view key) const;
    /// The elements of an array.
    std::vector<JsonIn> elements() const;

    double number() const;
    int integer() const;
    bool boolean() const;
    std::string string() const;

    double numberOr(std::string_view key, double fallback) const;
    int integerOr(std::string_view key, int fallback) const;
    bool booleanOr(std::string_view key, bool fallback) const;
    std::string stringOr(std::string_view key, std::string fallback) const;

    /// [a, b] as two numbers.
    std::pair<double, double> pair() const;

    /// Fails on any member outside `allowed`; members starting with '_' are notes and skipped.
    void onlyKeys(const std::vector<std::string_view>& allowed) const;

    [[noreturn]] void fail(std::string message) const;

private:
    std::string describe() const;

    const nlohmann::json* m_value;
    std::string m_path;
};

/// Parses JSON text; a syntax error fails with "line L, column C" as its place, a number out
/// of range fails too (every failure is a FormatFailure, never a library exception).
nlohmann::json parseJsonText(std::string_view text);

/// parseJsonText for readers outside the format readers: false with the reason in `why`.
bool tryParseJsonText(std::string_view text, nlohmann::json& out, std::string& why);

}  // namespace eng::data

// Layouts and screens have long spelt these as eng::ui names.
namespace eng::ui {
using namespace eng::data;
}  // namespace eng::ui
