#pragma once

#include <cstdint>

#include "app/board/ports.h"

/// A small seeded generator with the same sequence on every platform (the standard
/// distributions are not), so a seed always gives the same levels and the same bot games.

namespace levelgen {

class Rng final : public board::IRandom {
public:
    explicit Rng(std::uint64_t seed = 1) : m_s(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// 1..k
    int random(int k) override { return k <= 1 ? 1 : static_cast<int>(next() % static_cast<std::uint64_t>(k)) + 1; }
    /// 0..n-1
    int below(int n) { return random(n) - 1; }
    /// 0 <= x < 1
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    std::uint64_t state() const { return m_s; }

private:
    std::uint64_t m_s;
};

/// Mixes a base seed with a level number and a purpose into an independent stream.
inline std::uint64_t mixSeed(std::uint64_t base, std::uint64_t a, std::uint64_t b = 0) {
    Rng r(base ^ (a * 0xD1B54A32D192ED03ull) ^ (b * 0x8CB92BA72F3D8DD7ull));
    r.next();
    return r.next();
}

}  // namespace levelgen
