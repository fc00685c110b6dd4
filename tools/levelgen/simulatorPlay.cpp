/*
 * Plays one level for the bot by wrapping the game's level simulator. Real shots and trial shots
 * share fire, which turns the simulator's report and the board after the shot into a ShotOutcome.
 * A real shot changes the wrapped simulator and the won, lost and shot-count state, while a trial
 * works on a clone and leaves all of these alone.
 */
#include "simulatorPlay.h"

#include <algorithm>

#include "boardProbe.h"

namespace levelgen {

using namespace board;

Result<std::unique_ptr<simulatorPlay>> simulatorPlay::start(const levelLayout& layout, LevelType type, int level,
                                                           int steps, int fricNum, std::uint64_t seed) {
    levelRow row;
    row.level = level;
    row.levelType = type;
    row.initStepNum = steps;
    row.fricNum = fricNum;
    auto sim = levelSimulator::create(layout, row, seed);
    if (!sim) return sim.error();
    return std::unique_ptr<simulatorPlay>(new simulatorPlay(std::move(sim.value())));
}

ShotOutcome simulatorPlay::fire(levelSimulator& sim, double angle) {
    ShotOutcome out;
    shotReport r = sim.shoot(angle);
    if (!r.fired) return out;
    Board& b = sim.model();
    out.fired = true;
    out.landed = r.landed;
    out.landing = r.landing;
    out.cleared = r.cleared;
    out.fell = r.fell;
    // Pairs are looked up only for a shot that stayed on the board without clearing anything;
    // otherwise the field keeps its default.
    if (r.landed && r.cleared == 0) {
        b.cleanCheck();
        if (bubbleInfo* shot = b.at(r.landing)) out.pairs = b.getNearLinked(*shot, NearMode::Match, true).count;
    }
    out.goalDone = r.goalDone;
    out.goalNeed = r.goalNeed;
    out.linesAfter = b.getColMax();
    out.bubblesAfter = static_cast<int>(b.showBubbles().size());
    out.hintAfter = animalHint(b);
    out.won = r.won;
    // A win on the last shot is not a loss, even with no shots or waiting bubbles left.
    out.lost = !r.won && (b.shootNum <= 0 || b.waitBubbles.empty());
    out.score = r.score;
    out.shotsLeft = r.shotsLeft;
    return out;
}

ShotOutcome simulatorPlay::shoot(double angle) {
    if (over()) return {};
    ShotOutcome out = fire(*m_sim, angle);
    // A shot that cannot be fired ends the level as lost, and it is not counted as used.
    if (!out.fired) {
        m_lost = !m_won;
        return out;
    }
    ++m_shotsUsed;
    m_won = out.won;
    m_lost = out.lost;
    return out;
}

ShotOutcome simulatorPlay::trial(double angle, bool swapped) const {
    auto copy = m_sim->clone();
    copy->setBoardRestOnly(true);
    if (swapped && !copy->swap()) return {};
    return fire(*copy, angle);
}

std::uint64_t simulatorPlay::landingKey(double angle) const {
    return flightKey(m_sim->model(), m_sim->rules().gridFrame(), angle);
}

bool simulatorPlay::swap() {
    if (!m_sim->swap()) return false;
    m_sim->settle();
    return true;
}

int simulatorPlay::goalDone() const {
    const Board& b = m_sim->model();
    // Collecting beyond the goal is capped, so 12 collected of 10 needed reads as 10.
    return std::min(b.getCollection(), b.levelNeed);
}

int simulatorPlay::progressHint() const { return animalHint(m_sim->model()); }

}  // namespace levelgen
