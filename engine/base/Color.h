#pragma once
#include <cstdint>

namespace eng {

/// An 8-bit RGBA colour. Node colours use r, g, b; a node's alpha is its opacity.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t ar, std::uint8_t ag, std::uint8_t ab, std::uint8_t aa = 255)
        : r(ar), g(ag), b(ab), a(aa) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {255, 255, 255}; }
    static constexpr Color black() { return {0, 0, 0}; }
};

}  // namespace eng
