#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/gameModel.h"
#include "app/levelRules.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Sprite.h"

class gameSound;
struct shooterPositions;

/// The board's part of a level scene, shared by every scene that plays the board (the map
/// levels' `MainScene` and the host's `hostLevelScene`): the rules' board, falling and queue
/// calls drawn with `gameModel` sprites, the per-frame sprite sync, the dotted aim line and the
/// touch rules of aiming, swapping and firing. A scene derives from it, builds its grid and
/// world nodes, its `gameModel` and its `levelRules`, and binds them with `bindStage`; the
/// scene keeps owning all of them. What a scene shows around the board (its bar, the aim
/// arrow, goal flights) it adds by overriding the remaining `levelView` calls and `aimShown`.
class boardStage : public levelView {
public:
    /// Binds what the scene built; every reference outlives the scene's use of this.
    /// `scene` carries the queue sprites and the aim line; `sound` plays the rules' cues.
    void bindStage(levelRules& rules, gameModel& sprites, eng::Node& scene, eng::Node& baseNode,
                   eng::Node& worldNode, const shooterPositions& shooter, gameSound& sound);

    // --- the touch rules, at a scene point ---
    /// A touch on the swap zone swaps the waiting bubbles and is declined; any other is taken.
    bool touchBegan(eng::Vec2 p);
    /// Aims above the shooter while moving is on; below it the aim goes.
    void touchMoved(eng::Vec2 p);
    /// Fires above the shooter when shots are left and moving is on.
    void touchEnded(eng::Vec2 p);
    void touchCancelled();
    /// The same by event name ("began", "moved", "ended", "cancelled").
    void onTouch(const std::string& event, eng::Vec2 p);

    // --- the aim line ---
    /// The 13 dots of the aim line on the scene at the shooter, hidden.
    void initSightLine();
    /// The dots take the colour of the bubble at the shooter (white for a special one).
    void changeSightLineColor();
    /// True while the aim line shows; its dots, for tests.
    bool showSight = false;
    eng::Node* sightNode() const { return m_sightNode.get(); }

    // --- levelView: cues, board sprites, falling and the shooter queue ---
    /// A cue of the sound service by its function name ("playClean").
    void cue(std::string_view name) override;
    void spriteOn(board::bubbleInfo& b, bool hidden) override;
    void spriteOff(board::bubbleInfo& b) override;
    void attachShot(board::bubbleInfo& b, bool keepSprite) override;
    void play(board::bubbleInfo& b, const std::string& movement) override;
    void nudge(board::bubbleInfo& b, double dx, double dy, double delay, double out, double back) override;
    void effectAt(board::bubbleInfo& b, const std::string& anim, const std::string& movement, Done done) override;
    void pop(board::bubbleInfo& b, Done done) override;
    void explode(board::bubbleInfo& b) override;
    void becomeLava(board::bubbleInfo& b) override;
    void lavaCool(board::bubbleInfo& b, Done done) override;
    void shotEaten(board::bubbleInfo& b) override;
    void spawnAppear(board::bubbleInfo& b, Done done) override;
    void thaw(board::bubbleInfo& b) override;
    void fall(board::bubbleInfo& b, const pocketWorld::Ball& ball, const std::string& movement, bool shell) override;
    void ballGone(board::bubbleInfo& b) override;
    void toWorld(board::bubbleInfo& b) override;
    void flyOut(board::bubbleInfo& b, double dy1, double t1, double dx2, double dy2, double t2) override;
    void waitBubbleAt(board::bubbleInfo& b, bool atShooter, bool shown) override;
    void shotFired(board::bubbleInfo& b) override;
    void moveWaitBubble(board::bubbleInfo& b, bool toShooter) override;
    void recolourWait(board::bubbleInfo& b, bool hide) override;
    void sightColour() override { changeSightLineColor(); }

    // --- the wand's and the eidolon angel's board rules, the same in every level scene ---
    /// The magic wand's marks, target first: among the visible bubbles (the nine lowest lines,
    /// all on the wheel) of id 17 or below with a sprite, the one nearest the shooter on screen
    /// (the first of equals), then every other visible bubble of its id. Empty: nothing to change.
    board::BubbleList wandAims();
    /// The wand's marks on the board: "magic_wand" beside the target, "select_bubble" on the
    /// others. The caller removes the returned nodes when the wand is used or put away.
    std::vector<eng::NodeRef<eng::Node>> markWandAims(const board::BubbleList& aims);
    /// The wand's change: every aim still on the board takes one new colour drawn from `random`
    /// (never the target's own colour) and a new sprite. Nothing is matched by it.
    void wandRecolour(const board::BubbleList& aims, eng::Random& random);
    /// The angel's window: colour bubbles of the nine lowest lines in use, line by line.
    board::BubbleList angelCandidates();
    /// Turns two of `candidates` (all of them when three or fewer) into bombs or lightning
    /// (bombs only on the wheel), drawing from `random`.
    void angelTurn(board::BubbleList candidates, eng::Random& random);

protected:
    /// The board core's own cues, played through the sound service.
    class sceneCues final : public board::ICues {
    public:
        explicit sceneCues(gameSound& s) : m_s(s) {}
        void playHitWall() override;
        void playDead11() override;
        void playLighting() override;
        void playBomb() override;

    private:
        gameSound& m_s;
    };

    /// The aim arrow beside the line: shown or hidden, and its rotation in degrees.
    virtual void aimShown(bool /*shown*/) {}
    virtual void aimTurned(double /*degrees*/) {}

    /// Grid and world node follow the rules; flying bubbles their positions; shines stay upright.
    void syncSprites();
    /// Redraws the aim line toward the last aimed point.
    void updateSightLine();
    eng::Node* spriteOf(const board::bubbleInfo& b) const { return m_stageSprites->spriteOf(b); }

private:
    void applySightLength(double x, double y);
    board::Board& stageBoard() { return m_stageRules->model(); }

    levelRules* m_stageRules = nullptr;
    gameModel* m_stageSprites = nullptr;
    eng::Node* m_stageScene = nullptr;
    eng::Node* m_stageBase = nullptr;
    eng::Node* m_stageWorld = nullptr;
    const shooterPositions* m_shooter = nullptr;
    gameSound* m_sound = nullptr;

    std::shared_ptr<eng::Node> m_sightNode;
    std::vector<eng::NodeRef<eng::Sprite>> m_sightPoints;
    double m_sightLength = 0, m_sightLength1 = 0, m_sightLength2 = 0, m_sightAngle = 0;
    double m_sightX = 0, m_sightY = 0;
};
