#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "app/board/board.h"
#include "play.h"
#include "rng.h"

/// A level played on the board core alone: the board's own flight, contact, matching, falling
/// and effects, with the level's rules for the end of a shot (clearing, pockets, wanderers,
/// monsters, bosses, the wheel's spin and window, combo and fever, the win's sweep and bonus
/// shots) written out here. The pockets are a ballistic estimate (gravity, walls, pocket
/// bounds; no pegs). A copy is rebuilt from the board's state through the game's own layout
/// check, so a trial shot never touches the level.

namespace levelgen {

class boardPlay final : public LevelPlay {
public:
    static board::Result<std::unique_ptr<boardPlay>> start(const board::levelLayout& layout, board::LevelType type,
                                                          int steps, int fricNum, std::uint64_t seed);
    ~boardPlay() override;

    ShotOutcome shoot(double angle) override;
    ShotOutcome trial(double angle, bool swapped) const override;
    bool swap() override;
    std::uint64_t landingKey(double angle) const override;
    const board::Board& model() const override { return *m_board; }
    bool over() const override { return m_won || m_lost; }
    bool won() const override { return m_won; }
    long long score() const override { return m_score; }
    int shotsUsed() const override { return m_shotsUsed; }
    double seconds() const override { return static_cast<double>(m_ticks) / 60.0; }

    /// A copy of this level at rest whose random source starts from `seed`.
    std::unique_ptr<boardPlay> clone(std::uint64_t seed) const;
    int goalDone() const override;
    int goalNeed() const override;
    /// Animal levels: minus the bubbles that still hold the animals up.
    int progressHint() const override;

private:
    struct Queue final : board::IScheduler {
        std::deque<std::function<void()>> due;
        void after(double, std::function<void()> fn) override { due.push_back(std::move(fn)); }
    };

    boardPlay() = default;
    void wire();
    board::GridFrame frame() const;
    void onHit(board::bubbleInfo& shot, board::bubbleInfo* target);
    bool onHitBegan(board::bubbleInfo& shot, board::bubbleInfo& target);
    void onHitEnd(bool ended, bool special);
    void finishShot(bool ended, bool special, bool cleared);
    void onAnimalDead(board::bubbleInfo& cell);
    void onBossDead(int group);
    bool cleanSameBubbles();
    void clearOne(board::bubbleInfo& listed);
    void bubbleDown(board::bubbleInfo& b, bool won);
    void dropBall(board::Point screen, double vx, double vy);
    long long addScore(int n, int kind);
    void bossEnter();
    void spinToRest();
    void winSweep();

    std::unique_ptr<board::Board> m_board;
    board::levelLayout m_layout;  // need and file name, for copies
    board::LevelType m_type = board::LevelType::TopLine;
    Rng m_rng;
    Queue m_queue;
    int m_fricNum = 0;
    int m_goalOffset = 0;  // pieces done before this copy was built
    int m_combo = 0;
    bool m_fever = false;
    long long m_score = 0;
    long long m_pendingColourPops = 0;
    bool m_won = false;
    bool m_lost = false;
    int m_shotsUsed = 0;
    long long m_ticks = 0;
    double m_wheelAngle = 0;
    double m_angSpeed = 0;
    int m_cleared = 0;
    int m_fell = 0;
};

}  // namespace levelgen
