#pragma once
#include <cstdint>

namespace eng {

/// The one seedable random source. The same seed gives the same sequence on every machine
/// (no standard-library distributions, whose output differs between libraries).
/// Owned by the application's services; tests construct it with a fixed seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    /// Restarts the sequence from `seed`.
    void seed(std::uint64_t seed);
    /// A uniform whole number in 1..k; k < 1 gives 1.
    int random(int k);
    /// A uniform whole number in lo..hi (inclusive); the bounds may come in either order.
    int range(int lo, int hi);
    /// A uniform real number in [0, 1).
    double real();
    /// The next raw 64-bit value.
    std::uint64_t next();

private:
    std::uint64_t m_s[4];
};

}  // namespace eng
