#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/board/board.h"
#include "engine/base/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace eng::anim {
class AnimationRegistry;
class Armature;
}

/// The board core bound to the screen: the grid node that carries the board's sprites (scrolled
/// and, on wheel levels, turned), the world node for bubbles that left the board, one sprite per
/// bubble made from the kind's look, and the board's own picture calls (queue sprites, a
/// mystery's new colour, lightning and bombs). The level scene owns one per level and hands it
/// the board its rules own.
class gameModel final : public board::IBoardView {
public:
    /// The skeletal animations a level uses, in registration order.
    static const std::vector<std::string>& levelAnimations();
    /// Registers every level animation by name (a missing file is logged once and its
    /// movements end at once, so no chain waits on it).
    static void registerAnimations(eng::anim::AnimationRegistry& animations);
    /// A one-shot effect animation on `parent` at `pos` (z), removed once its movement has
    /// played; `done` runs then, once (also when the animation or movement is missing).
    static std::shared_ptr<eng::anim::Armature> playEffect(eng::Node& parent, const std::string& anim,
                                                           const std::string& movement, eng::Vec2 pos, int z,
                                                           std::function<void()> done = {});

    /// `baseNode` and `worldNode` are the scene's grid and world nodes; both outlive this.
    gameModel(eng::Node& baseNode, eng::Node& worldNode, std::uint64_t seed);
    gameModel(const gameModel&) = delete;
    gameModel& operator=(const gameModel&) = delete;

    void setBoard(board::Board* model) { m_board = model; }
    eng::Node& baseNode() { return m_base; }
    eng::Node& worldNode() { return m_world; }

    /// A new sprite for b as its kind looks now (an animation for the special kinds, a frame
    /// with its shine for colours, an ice overlay while frozen). Null for a piece's extra cell.
    std::shared_ptr<eng::Node> newBubbleSprite(const board::bubbleInfo& b, int silence);
    /// b's sprite, or null when it has none.
    eng::Node* spriteOf(const board::bubbleInfo& b) const;
    /// Gives b a new sprite on its cell in the grid node (replacing any it had).
    eng::Node* makeCellSprite(board::bubbleInfo& b, int silence);
    /// Makes b's sprite a child of `parent` at `pos` (z), replacing any it had.
    eng::Node* makeSpriteIn(board::bubbleInfo& b, eng::Node& parent, eng::Vec2 pos, int z, int silence);
    /// Removes b's sprite.
    void removeSprite(const board::bubbleInfo& b);
    /// Sprites alive (for tests and culling checks).
    std::size_t spriteCount() const;
    /// Where a sprite of b sits on its cell in the grid node (the dog hangs lower).
    eng::Vec2 cellPos(const board::bubbleInfo& b) const;

    // board::IBoardView
    void createBubbleSprite(board::bubbleInfo& b, int silence) override;
    void placeOnCell(board::bubbleInfo& b) override;
    void mysteryChanged(board::bubbleInfo& b) override;
    void lightningHit(board::bubbleInfo& b, bool mirrored) override;
    void lightningBolt(board::bubbleInfo& b) override;
    void bombHit(board::bubbleInfo& b, std::function<void()> done) override;
    void shotLost(board::bubbleInfo& b) override;

private:
    void idleLoop(eng::anim::Armature& a, const std::string& movement);

    eng::Node& m_base;
    eng::Node& m_world;
    board::Board* m_board = nullptr;
    eng::Random m_look;  ///< cosmetic draws only (idle waits); never the level's own random
    std::unordered_map<std::uint32_t, eng::NodeRef<eng::Node>> m_sprites;  ///< by record serial
};
