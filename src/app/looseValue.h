#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

/// Our data files and the game server write values loosely: a number, the same number as
/// decimal text, the text "null" for "no value", JSON null, or no key at all. Every reader
/// in the game goes through these helpers so that all of them accept the same forms and none
/// of them throws on a value of the wrong kind.
namespace loose {

using json = nlohmann::json;

/// The value of key in obj, or a null value when obj is not an object or has no such key.
const json& field(const json& obj, std::string_view key);

/// True for "no value": absent (JSON null), the text "null" or the empty text.
bool isNull(const json& v);

/// A number, or numeric text ("12", " 7 ", "-3.5"); anything else gives nothing.
/// Booleans are not numbers here.
std::optional<double> number(const json& v);

/// number(v) or fallback.
double numberOr(const json& v, double fallback);

/// A whole number (a number or numeric text with no fraction); fractions are cut toward zero.
std::optional<long long> integer(const json& v);

/// integer(v) or fallback.
long long intOr(const json& v, long long fallback);

/// Text of a value: a text as it is, a number as decimal text without a needless ".0"
/// (12 -> "12", 10.5 -> "10.5"), anything else the empty text.
std::string text(const json& v);

/// text(v), or fallback when v is absent or not text or a number.
std::string textOr(const json& v, std::string_view fallback);

/// Optional text: nothing for "no value" (see isNull), else text(v).
std::optional<std::string> optText(const json& v);

/// Optional number: nothing for "no value" or non-numeric, else the number.
std::optional<double> optNumber(const json& v);

/// A boolean, or nothing when v is not a boolean.
std::optional<bool> boolean(const json& v);

/// An item id in its canonical decimal text ("10001" for 10001 and for "10001").
/// Nothing when v is not a whole number.
std::optional<std::string> idText(const json& v);

/// True when a and b are the same whole number, whichever of them is text.
bool sameId(const json& a, const json& b);

/// The JSON value to write for a balance or count: a whole number as an integer, else a float.
json numberJson(double value);

/// Parses numeric text in full; leading and trailing blanks are allowed, nothing else.
std::optional<double> parseNumber(std::string_view text);

}  // namespace loose
