/*
 * Generates a repeatable sequence from a four-word state that every draw advances through next().
 * Seeding expands one number into that state, and the bounded and real draws reduce the raw 64-bit
 * values.
 */
#include "engine/base/Random.h"

#include <utility>

namespace eng {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
    // Each call also advances s, so the four words differ and the state can't be all zero, which
    // would yield zeros forever.
    for (auto& w : m_s) w = splitmix(s);
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(m_s[1] * 5, 7) * 9;
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return result;
}

int Random::random(int k) {
    // This returns without drawing, so the sequence does not advance.
    if (k <= 1) return 1;
    const std::uint64_t n = static_cast<std::uint64_t>(k);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t v;
    // For k = 10 the limit ends in 610, and the six values from there up are redrawn.
    do v = next(); while (v >= limit);
    return static_cast<int>(v % n) + 1;
}

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    if (span > INT32_MAX) return lo + static_cast<int>(next() % static_cast<std::uint64_t>(span));
    // Bounds 5 and 2 swap to 2..5, a span of 4, so 1..4 maps to 2..5.
    return lo + random(static_cast<int>(span)) - 1;
}

// The top 53 bits fill a double's precision exactly, so the result never rounds up to 1.
double Random::real() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace eng
