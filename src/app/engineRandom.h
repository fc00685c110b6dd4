#pragma once
#include "app/board/ports.h"
#include "engine/base/Random.h"

/// The board core's random draws taken from an engine random source: the one adapter between
/// `eng::Random` and `board::IRandom`, used by the level scenes and the headless simulator (the
/// board core itself never sees the engine). The source is borrowed and must outlive it.
class engineRandom final : public board::IRandom {
public:
    explicit engineRandom(eng::Random& source) : m_r(source) {}
    /// A whole number from 1 to k, the source's next draw.
    int random(int k) override { return m_r.random(k); }

private:
    eng::Random& m_r;
};
