#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/board/bubble.h"
#include "engine/physics/PhysicsWorld.h"

/// The physics world under a level: two side walls, four pegs and five score pockets, through
/// which bubbles cut loose from the board fall. Balls carry the falling-bubble mark (111 while a
/// pocket still pays for them, -1 once one has) on their own record, so the contact rules work
/// the same with sprites (the level scene links each ball to its sprite) and without (the
/// headless simulator). Owned by whoever runs the level's rules; the contact handler captures
/// only this object, never a scene.
class pocketWorld {
public:
    /// Marks of a falling ball.
    static constexpr int BALL_COUNTED = 111;
    static constexpr int BALL_TAKEN = -1;
    /// Tags of the static bodies.
    static constexpr int TAG_PEG = 120;
    static constexpr int TAG_POCKET_1 = 121;  ///< 121..125 left to right
    static constexpr int TAG_WALL = 150;
    /// Points of the five pockets outside fever (doubled in fever by the level's addScore).
    static constexpr std::array<int, 5> POCKET_POINTS{100, 500, 1000, 500, 100};
    /// Seconds per step, whatever the frame took.
    static constexpr float STEP = 0.016f;

    struct Ball {
        board::bubbleInfo* b = nullptr;
        eng::BodyId body;
    };

    /// `centre` is the visible screen centre (cx, cy) in design px; the pockets stand on the
    /// bottom edge of the design screen around it.
    explicit pocketWorld(board::Point centre, double screenHeight = 1136);
    pocketWorld(const pocketWorld&) = delete;
    pocketWorld& operator=(const pocketWorld&) = delete;

    /// A falling ball of radius 29 at `pos` (scene space), with a velocity (px/s), a force applied
    /// once, a spin (radians per second) and its mark. Joins the falling list.
    /// @warning never call from inside the contact handlers (they run inside the step).
    eng::BodyId addBall(board::bubbleInfo* b, board::Point pos, board::Point velocity, board::Point force,
                        float spin, int tag = BALL_COUNTED);
    /// One fixed step of the world.
    void step();
    /// Where a ball is now (scene space).
    board::Point position(const Ball& ball) const;
    /// Takes entry i off the falling list and destroys its body.
    void removeBall(std::size_t i);
    /// A ball's mark (BALL_TAKEN for a body that is no ball).
    int tag(const Ball& ball) const;
    void setTag(const Ball& ball, int tag);

    /// The falling list (`fallBubble`), in the order the balls came.
    const std::vector<Ball>& balls() const { return m_balls; }
    std::vector<Ball>& balls() { return m_balls; }
    eng::PhysicsWorld& world() { return m_world; }
    /// Balls each pocket has taken (paid or not) since the start.
    const std::array<int, 5>& pocketHits() const { return m_hits; }
    /// Balls each pocket has paid for.
    const std::array<int, 5>& pocketPaid() const { return m_paid; }

    /// A ball entered pocket n (1..5) for the first time: the rules add the points and show them.
    std::function<void(int pocket, const Ball& ball)> onPocketPaid;
    /// Pocket n was touched by a ball (fountain and sound, every time).
    std::function<void(int pocket)> onPocketTouched;
    /// A ball touched a peg.
    std::function<void()> onPeg;

private:
    bool onContact(const eng::PhysicsContact& c);
    int tagOf(eng::BodyId id) const;
    eng::BodyId staticBody(eng::BodyShape shape, float radius, eng::Size size, board::Point centre, int tag);

    eng::PhysicsWorld m_world;
    std::vector<Ball> m_balls;
    std::unordered_map<std::uint32_t, int> m_staticTags;  ///< by body index
    struct BallMark {
        int tag = BALL_COUNTED;
        board::bubbleInfo* b = nullptr;
    };
    std::unordered_map<std::uint32_t, BallMark> m_ballTags;  ///< by body index
    std::array<int, 5> m_hits{};
    std::array<int, 5> m_paid{};
    board::Point m_centre;
};
