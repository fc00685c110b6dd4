#pragma once
#include "app/looseValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

/// How the store reads the numbers of a server reply; shared by the data sync and the operations.
namespace serverValues {

/// A whole number the server sent (number or numeric text), or nothing.
inline std::optional<long long> wholeNumber(const nlohmann::json& v) {
    auto d = loose::number(v);
    if (!d || *d != std::trunc(*d) || std::fabs(*d) > 9e15) return std::nullopt;
    return static_cast<long long>(*d);
}

/// A balance value the server may send: a finite number that is not negative.
inline std::optional<double> balanceValue(const nlohmann::json& v) {
    auto d = loose::number(v);
    if (!d || *d < 0) return std::nullopt;
    return d;
}

}  // namespace serverValues
