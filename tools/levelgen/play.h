#pragma once

#include <cstdint>
#include <memory>

#include "app/board/board.h"

/// What the level bot needs of a level being played: fire at an angle, try an angle on a copy,
/// swap the two waiting bubbles, and read the board. Backed by simulatorPlay, the game's own
/// headless level simulator.

namespace levelgen {

/// What one shot did, from the touch to rest.
struct ShotOutcome {
    bool fired = false;
    bool landed = false;  ///< it attached (false: eaten or lost)
    board::Cell landing;
    int cleared = 0;  ///< bubbles cleared by matches and effects
    int fell = 0;  ///< bubbles cut loose
    int pairs = 0;  ///< same-colour neighbours of the landed shot when nothing cleared
    int goalDone = 0;
    int goalNeed = 0;
    int linesAfter = 0;  ///< lines in use after the shot
    int bubblesAfter = 0;
    int hintAfter = 0;  ///< the level's progress hint after the shot
    bool won = false;
    bool lost = false;  ///< no shot left and the goal open
    long long score = 0;  ///< the level's score after the shot (a win's sweep and bonus included)
    int shotsLeft = 0;
};

class LevelPlay {
public:
    virtual ~LevelPlay() = default;
    /// Fires the bubble at the shooter at `angle` degrees (0 along +x, 90 straight up) and runs
    /// until everything has come to rest.
    virtual ShotOutcome shoot(double angle) = 0;
    /// The same on a copy, with the two waiting bubbles swapped first when asked; this level
    /// does not change.
    virtual ShotOutcome trial(double angle, bool swapped) const = 0;
    /// Where a shot at `angle` would come to rest, as a key: angles with equal keys give equal
    /// shots, so the bot tries one of them. The default keeps every angle apart.
    virtual std::uint64_t landingKey(double angle) const {
        return static_cast<std::uint64_t>(angle * 1000.0);
    }
    /// Exchanges the two waiting bubbles; false when there is no second one.
    virtual bool swap() = 0;
    virtual const board::Board& model() const = 0;
    virtual bool over() const = 0;
    virtual bool won() const = 0;
    virtual long long score() const = 0;
    virtual int shotsUsed() const = 0;
    virtual int goalDone() const = 0;
    virtual int goalNeed() const = 0;
    /// A hint of progress the goal count does not show yet (higher is nearer); 0 by default.
    virtual int progressHint() const { return 0; }
    virtual double seconds() const = 0;  ///< simulated time so far
};

}  // namespace levelgen
