#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/board/board.h"
#include "app/levelRules.h"

/// What one shot did, from the touch to rest.
struct shotReport {
    bool fired = false;  ///< false when no shot was left (nothing else is set then)
    bool landed = false;  ///< it attached (false: eaten, lost below the shooter)
    board::Cell landing;  ///< where it attached
    int cleared = 0;  ///< bubbles cleared (matched or hit by effects)
    int fell = 0;  ///< bubbles cut loose (falling, dying in place or flying off)
    int goalDone = 0;  ///< goal entries done after the shot, of goalNeed
    int goalNeed = 0;
    bool won = false;  ///< the goal is reached (the win sweep has begun)
    long long scoreGained = 0;
    long long score = 0;
    int shotsLeft = 0;
    int ticks = 0;  ///< ticks until everything came to rest
    std::array<int, 5> pocketsPaid{};  ///< balls each pocket paid for during the shot
};

/// A level without a screen: the board core, the level rules and the Box2D pockets with a view
/// that writes down what it was asked to show. It steps whole 1/60 s ticks as fast as the CPU
/// allows, gives the same outcome as the level scene for the same seed and shots, and can try
/// a shot on a copy of itself. Used by tests, the level bot and the benchmarks.
class levelSimulator {
public:
    /// A level from a checked layout and row, with its own random source seeded by `seed`. The
    /// board scrolls to its rest height and, on boss levels, the first boss takes its place, so
    /// the first shot can be fired at once.
    static board::Result<std::unique_ptr<levelSimulator>> create(const board::levelLayout& layout, const levelRow& row,
                                                                 std::uint64_t seed);
    /// A copy at rest of a level that runs elsewhere (a level scene's rules), with its own
    /// random source seeded by `seed`: where a test or a bot tries its shots before firing them
    /// on the screen.
    static std::unique_ptr<levelSimulator> copyOf(const levelRules& rules, std::uint64_t seed);
    ~levelSimulator();
    levelSimulator(const levelSimulator&) = delete;
    levelSimulator& operator=(const levelSimulator&) = delete;

    /// Fires the bubble at the shooter at `angle` degrees (0 along +x, 90 straight up,
    /// counter-clockwise) and steps until the shot and everything it set off has come to rest.
    shotReport shoot(double angle);
    /// The same on a copy of this level at rest; this level does not change. Deterministic: the
    /// copy's random source continues from a seed derived from this level's state.
    shotReport simulateShot(double angle) const;
    /// A copy of this level at rest (what simulateShot fires on), for a caller that wants to
    /// read the board after the shot too.
    std::unique_ptr<levelSimulator> clone() const;
    /// Exchanges the two waiting bubbles, as a tap on the swap zone does; false when refused.
    bool swap();
    /// Fires toward a scene point (what a touch at that point does) and runs to rest.
    shotReport shootAt(board::Point touch);
    /// Steps n ticks.
    void stepTicks(int n);
    /// Steps until nothing moves or waits (at most `cap` ticks); the ticks stepped.
    int settle(int cap = 60 * 60);
    /// When on, balls cut loose leave at once, paying no pocket, and a shot returns once the
    /// board has settled: the bot's trial shots, where the pockets only change the score and
    /// their physics would cost most of the time. Off by default.
    void setBoardRestOnly(bool on) { m_boardRestOnly = on; }
    /// Simulated seconds so far.
    double seconds() const { return m_ticks / 60.0; }

    levelRules& rules() { return *m_rules; }
    const levelRules& rules() const { return *m_rules; }
    board::Board& model() { return m_rules->model(); }
    /// What the view was asked to show, one line per call, when recording is on.
    const std::vector<std::string>& events() const;
    void setRecording(bool on);
    /// The touch point that fires at `angle` degrees from the shooter.
    board::Point touchFor(double angle) const;

private:
    struct Impl;
    levelSimulator();
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<levelRules> m_rules;
    long long m_ticks = 0;
    bool m_boardRestOnly = false;
};
