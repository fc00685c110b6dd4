#pragma once

#include <cstdint>
#include <memory>

#include "app/board/board.h"
#include "app/levelSimulator.h"
#include "play.h"

/// A level played on the game's own headless level simulator: the same board core, level rules
/// and Box2D pockets as the level scene, so what the bot finds here is what a player meets.
/// A trial shot is fired on a copy of the simulator at rest.

namespace levelgen {

class simulatorPlay final : public LevelPlay {
public:
    /// A level for the bot: no boosters, no easy mode; the star scores only need to be ordered.
    static board::Result<std::unique_ptr<simulatorPlay>> start(const board::levelLayout& layout, board::LevelType type,
                                                              int level, int steps, int fricNum, std::uint64_t seed);

    ShotOutcome shoot(double angle) override;
    ShotOutcome trial(double angle, bool swapped) const override;
    std::uint64_t landingKey(double angle) const override;
    bool swap() override;
    const board::Board& model() const override { return m_sim->model(); }
    bool over() const override { return m_won || m_lost; }
    bool won() const override { return m_won; }
    long long score() const override { return m_sim->rules().score; }
    int shotsUsed() const override { return m_shotsUsed; }
    int goalDone() const override;
    int goalNeed() const override { return m_sim->model().levelNeed; }
    int progressHint() const override;
    double seconds() const override { return m_sim->seconds(); }

private:
    explicit simulatorPlay(std::unique_ptr<levelSimulator> sim) : m_sim(std::move(sim)) {}
    /// One shot on `sim`, read into the bot's terms.
    static ShotOutcome fire(levelSimulator& sim, double angle);

    std::unique_ptr<levelSimulator> m_sim;
    bool m_won = false;
    bool m_lost = false;
    int m_shotsUsed = 0;
};

}  // namespace levelgen
