#pragma once

#include <cstdint>

#include "app/board/levelLayout.h"
#include "play.h"

/// The level bot: it scans firing angles (wall bounces come with them), tries each shot with
/// the current and with the swapped bubble on a copy of the level, and fires the one that does
/// most for the goal: goal progress first, then bubbles cleared and cut loose, then shots that
/// build pairs and keep the board short. It never uses items or boosters.

namespace levelgen {

struct BotOptions {
    double firstAngle = 8;
    double lastAngle = 172;
    double step = 2;
    bool swaps = true;
};

struct BotChoice {
    double angle = 90;
    bool swap = false;
    double value = 0;
};

class levelBot {
public:
    explicit levelBot(BotOptions options = {}) : m_opt(options) {}
    BotChoice choose(const LevelPlay& play);
    /// Chooses, swaps when the choice asks for it, and fires.
    ShotOutcome playShot(LevelPlay& play);
    long long shotsEvaluated() const { return m_evaluated; }

private:
    BotOptions m_opt;
    long long m_evaluated = 0;
};

/// How much a tried shot is worth, measured against the level before it.
double shotValue(const ShotOutcome& o, int goalBefore, int linesBefore, int hintBefore, board::LevelType type);

struct GameResult {
    bool won = false;
    int shotsUsed = 0;
    long long score = 0;
    double seconds = 0;
};

/// Plays a level to its end (a win, or no shot left).
GameResult playToEnd(LevelPlay& play, levelBot& bot);

}  // namespace levelgen
