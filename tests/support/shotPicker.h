#pragma once
#include <tuple>

#include "app/levelSimulator.h"

namespace test {

/// The level bot of the play-through tests: the best of a fan of angles (18 to 162 degrees, 4
/// apart) for the next shot, each tried on a copy of the simulated level. A win first, then goal
/// progress, then the most bubbles off the board; the first of equals.
inline double bestAngle(const levelSimulator& s) {
    double best = 90;
    std::tuple<bool, int, int> bestKey{false, -1, -1};
    for (double a = 18; a <= 162; a += 4) {
        const shotReport r = s.simulateShot(a);
        const std::tuple<bool, int, int> key{r.won, r.goalDone, r.cleared + r.fell};
        if (key > bestKey) {
            bestKey = key;
            best = a;
        }
    }
    return best;
}

}  // namespace test
