/*
 * Chooses shots by trying them on copies of the level and playing the best. choose asks for a
 * landing key per angle, merges equal neighbours, and rates one trial per run with shotValue, with
 * and without a swap. playToEnd repeats this until the level is over.
 */
#include "bot.h"

#include <algorithm>
#include <vector>

namespace levelgen {

using board::LevelType;

double shotValue(const ShotOutcome& o, int goalBefore, int linesBefore, int hintBefore, LevelType type) {
    if (!o.fired) return -1e9;
    if (o.won) return 1e7 + static_cast<double>(o.score) * 1e-3;
    double v = 400.0 * (o.goalDone - goalBefore);
    v += 10.0 * o.cleared + 12.0 * o.fell;
    if (!o.landed) v -= 30;  // eaten, or lost below the shooter
    // A shot that clears nothing is rated by the group it joins: pairs 1 gives -3, 2 gives 0, 3
    // gives 3.
    if (o.cleared == 0 && o.fell == 0) v += 3.0 * o.pairs - 6;
    if (type != LevelType::Wheel) v -= 8.0 * std::max(0, o.linesAfter - linesBefore);
    v += 15.0 * (o.hintAfter - hintBefore);
    return v;
}

BotChoice levelBot::choose(const LevelPlay& play) {
    const board::Board& b = play.model();
    int goal = play.goalDone();
    int lines = b.getColMax();
    int hint = play.progressHint();
    bool canSwap = m_opt.swaps && b.waitBubbles.size() >= 2 && b.waitBubbles[0]->id != b.waitBubbles[1]->id;
    // Runs of angles that end in the same place are one shot: aim at the middle of the run.
    std::vector<double> angles;
    std::vector<std::uint64_t> keys;
    // The small margin keeps lastAngle in the sweep despite rounding in the repeated additions.
    for (double a = m_opt.firstAngle; a <= m_opt.lastAngle + 1e-9; a += m_opt.step) {
        angles.push_back(a);
        keys.push_back(play.landingKey(a));
    }
    std::vector<double> picks;
    for (std::size_t i = 0; i < angles.size();) {
        std::size_t j = i;
        while (j + 1 < angles.size() && keys[j + 1] == keys[i]) ++j;
        // A run over indices 4 to 8 is aimed at index 6, furthest from the edges where the landing
        // changes.
        picks.push_back(angles[(i + j) / 2]);
        i = j + 1;
    }
    BotChoice best;
    // Lower than the -1e9 of an unfired shot, so the first trial always replaces it.
    best.value = -1e18;
    for (int s = 0; s < (canSwap ? 2 : 1); ++s) {
        for (double a : picks) {
            ShotOutcome o = play.trial(a, s == 1);
            ++m_evaluated;
            double v = shotValue(o, goal, lines, hint, b.levelType);
            if (v > best.value) best = {a, s == 1, v};
        }
    }
    return best;
}

ShotOutcome levelBot::playShot(LevelPlay& play) {
    BotChoice c = choose(play);
    if (c.swap) play.swap();
    return play.shoot(c.angle);
}

GameResult playToEnd(LevelPlay& play, levelBot& bot) {
    for (int guard = 0; guard < 1000 && !play.over(); ++guard) {
        ShotOutcome o = bot.playShot(play);
        if (!o.fired) break;
    }
    return {play.won(), play.shotsUsed(), play.score(), play.seconds()};
}

}  // namespace levelgen
