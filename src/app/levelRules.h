#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/board/board.h"
#include "app/pocketWorld.h"

/// One level's row as the rules need it (taken from the level configuration).
struct levelRow {
    int level = 1;
    board::LevelType levelType = board::LevelType::TopLine;
    int initStepNum = 30;
    int fricNum = 0;
    bool easyModel = false;
    std::array<bool, 3> skillEnable{};  ///< boosters 10005..10007 chosen
    long long star1Num = 1;
    long long star2Num = 2;
    long long star3Num = 3;
};

/// Checks the parts of a level row the rules divide by or rely on: 0 < star1Num < star2Num <
/// star3Num. Nothing when the row is good, else the reason.
std::optional<std::string> checkLevelRow(const levelRow& row);

/// Game-time delayed calls advanced by the level's own tick, so the scene and the headless
/// simulator run the same timers in the same order.
class levelClock final : public board::IScheduler {
public:
    void after(double seconds, std::function<void()> fn) override;
    /// Runs every call that has come due within `seconds` more, in time then request order.
    void advance(double seconds);
    double now() const { return m_now; }
    bool idle() const { return m_due.empty(); }
    std::size_t pending() const { return m_due.size(); }

private:
    double m_now = 0;
    std::uint64_t m_serial = 0;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> m_due;
};

/// What the rules show. The level scene draws it with sprites and animations; the simulator
/// records it. Every call has a do-nothing default; a `done` callback must be called exactly
/// once (the defaults call it at once), later is fine.
class levelView {
public:
    virtual ~levelView() = default;
    using Done = std::function<void()>;

    /// A sound cue of gameSound by its function name ("playClean").
    virtual void cue(std::string_view /*name*/) {}

    // --- board sprites (grid node) ---
    /// b gets a sprite on its cell (a line scrolled into view, a bubble seen leaving, a spawn;
    /// hidden until an "appear" finishes when `hidden`).
    virtual void spriteOn(board::bubbleInfo& /*b*/, bool /*hidden*/) {}
    /// b's board sprite goes.
    virtual void spriteOff(board::bubbleInfo& /*b*/) {}
    /// An attached shot's sprite moves into the grid node (false: it goes, its line is hidden).
    virtual void attachShot(board::bubbleInfo& /*b*/, bool /*keepSprite*/) {}
    /// b's sprite (board, queue or world) plays a movement.
    virtual void play(board::bubbleInfo& /*b*/, const std::string& /*movement*/) {}
    /// b's sprite moves by (dx, dy) in `out` s and back in `back` s after `delay` s.
    virtual void nudge(board::bubbleInfo& /*b*/, double /*dx*/, double /*dy*/, double /*delay*/, double /*out*/,
                       double /*back*/) {}
    /// A one-shot effect animation at b's cell in the grid node, removed when played once.
    virtual void effectAt(board::bubbleInfo& /*b*/, const std::string& /*anim*/, const std::string& /*movement*/,
                          Done done = {}) {
        if (done) done();
    }
    /// A cleared colour bubble pops ("lose"): its sprite goes, done when the pop has played.
    virtual void pop(board::bubbleInfo& /*b*/, Done done) { done(); }
    /// The rainbow's sprite plays "explode" and goes.
    virtual void explode(board::bubbleInfo& /*b*/) {}
    /// b's sprite becomes a lava sprite in place.
    virtual void becomeLava(board::bubbleInfo& /*b*/) {}
    /// Lava plays "hot-cool", then done.
    virtual void lavaCool(board::bubbleInfo& /*b*/, Done done) { done(); }
    /// The eaten shot: "bubble_14_1" plays "hit" on its sprite, then the sprite goes.
    virtual void shotEaten(board::bubbleInfo& /*b*/) {}
    /// A spawn's "appear" on its cell; done shows the new bubble.
    virtual void spawnAppear(board::bubbleInfo& /*b*/, Done done) { done(); }
    /// A frozen bubble thaws (animation and actions resume, overlay plays "ice_end").
    virtual void thaw(board::bubbleInfo& /*b*/) {}

    // --- falling and flying off (world node) ---
    /// b's sprite leaves the grid node for the world node and follows the ball's body.
    /// `movement` is played on the new sprite when not empty; `shell` adds the mystery burst.
    virtual void fall(board::bubbleInfo& /*b*/, const pocketWorld::Ball& /*ball*/, const std::string& /*movement*/,
                      bool /*shell*/) {}
    /// A fallen ball's sprite goes (pocket taken, off the screen).
    virtual void ballGone(board::bubbleInfo& /*b*/) {}
    /// A wanderer's sprite moves to the world node at b.pos (it will fly back or off).
    virtual void toWorld(board::bubbleInfo& /*b*/) {}
    /// Fly-off: a move by (0, dy1) in t1 s, then by (dx2, dy2) in t2 s, then the sprite goes.
    virtual void flyOut(board::bubbleInfo& /*b*/, double /*dy1*/, double /*t1*/, double /*dx2*/, double /*dy2*/,
                        double /*t2*/) {}
    /// A returning wanderer reached its cell: its sprite goes into the grid node.
    virtual void landed(board::bubbleInfo& /*b*/) {}

    // --- shooter queue ---
    /// A new queue bubble at the waiting point (scale 0.9), shown or hidden.
    virtual void waitBubbleAt(board::bubbleInfo& /*b*/, bool /*atShooter*/, bool /*shown*/) {}
    /// The bubble at the shooter was fired: any queue move it still makes stops.
    virtual void shotFired(board::bubbleInfo& /*b*/) {}
    /// Queue bubble moves to the shooter (true) or the waiting point in 0.2 s.
    virtual void moveWaitBubble(board::bubbleInfo& /*b*/, bool /*toShooter*/) {}
    /// A queue bubble's picture follows its new colour; hidden when `hide`.
    virtual void recolourWait(board::bubbleInfo& /*b*/, bool /*hide*/) {}
    /// The shooter glow: hidden, or shown in the colour of the bubble at the shooter.
    virtual void redye(bool /*shown*/) {}
    /// The aim line takes the colour of the bubble at the shooter.
    virtual void sightColour() {}

    // --- bar and labels ---
    virtual void scoreChanged(long long /*score*/, double /*barFraction*/) {}
    virtual void starReached(int /*star*/) {}
    virtual void goalChanged(int /*done*/, int /*need*/) {}
    virtual void shotsChanged(int /*shootNum*/) {}
    /// A floating score: on the grid node at a cell centre, or in scene space.
    virtual void tips(long long /*value*/, board::Point /*pos*/, int /*size*/, bool /*onGrid*/) {}
    virtual void springScores(bool /*fever*/) {}
    virtual void springsRaised(bool /*up*/) {}
    /// Pocket n's fountain sprays.
    virtual void fountain(int /*pocket*/) {}
    /// The combo texts and sounds of a clearing shot.
    virtual void showHits(int /*combo*/) {}
    virtual void feverChanged(bool /*on*/) {}
    /// The girl or the pet plays a movement.
    virtual void figure(bool /*pet*/, const std::string& /*movement*/) {}

    // --- goals ---
    /// The flight of a goal piece to the counter; done on arrival. `kind`: "topStar", "god",
    /// "animal".
    virtual void goalFly(board::bubbleInfo& /*b*/, std::string_view /*kind*/, Done done) { done(); }
    /// The boss took a new colour (head plays "stand_" + colour + 1, figure "hit_no_" ...).
    virtual void bossColour(board::bubbleInfo& /*head*/, int /*colour*/) {}
    /// The boss was defeated: figure plays "hit", light hidden.
    virtual void bossHit() {}
    /// The next boss flies in to its head (done on arrival), or the figure leaves (no head).
    virtual void bossEnter(board::bubbleInfo* /*head*/, Done done) {
        if (done) done();
    }

    // --- flow ---
    /// The win sweep starts: top stars and top line go, the levin flashes.
    virtual void winSweep() {}
    /// The board has reached its rest height for the first time: the intro chain starts.
    virtual void introStart() {}
    /// Nothing flies and nothing falls: the end-of-level flow may test for a loss.
    virtual void checkGameOver() {}
    /// The win's last ball is gone: the result wait (3 s) has begun and the frame loop stops.
    virtual void resultWait() {}
    /// Every end-of-shot resolution starts by asking the level-1 aim overlay to go.
    virtual void resolutionStarted() {}
};

/// The rules of one level, free of scene nodes: the board core, the falling-bubble pockets,
/// the hit reactions, the end-of-shot resolution, clearing, goals, scores, combos, fever,
/// stars, the shooter queue and the frame loop's logic (flight, wanderers, scroll, wheel).
/// The level scene, the headless simulator and the endless host scene each own one and give it
/// a view. Deterministic for a given random seed and sequence of calls.
class levelRules {
public:
    struct Ports {
        board::IRandom* random = nullptr;  ///< required
        levelView* view = nullptr;  ///< null: nothing shown
        board::IBoardView* boardView = nullptr;  ///< the board core's own picture calls
        board::ICues* boardCues = nullptr;
    };

    /// Builds the board of a checked layout for a checked row. The error names the layout file
    /// or the row's fault.
    static board::Result<std::unique_ptr<levelRules>> create(const board::levelLayout& layout, const levelRow& row,
                                                             Ports ports, board::Point centre = {320, 568},
                                                             double screenHeight = 1136);
    /// A copy at rest (for trying a shot): same board, counters and score, a fresh pocket world
    /// with no balls, a clock with no pending calls, and the given ports.
    std::unique_ptr<levelRules> clone(Ports ports) const;
    ~levelRules();
    levelRules(const levelRules&) = delete;
    levelRules& operator=(const levelRules&) = delete;

    board::Board& model() { return *m_board; }
    const board::Board& model() const { return *m_board; }
    pocketWorld& pockets() { return *m_pockets; }
    levelClock& clock() { return m_clock; }
    const levelRow& row() const { return m_row; }
    board::GridFrame gridFrame() const { return {gridPos, baseNodeAng}; }
    /// A cell's centre in scene space.
    board::Point cellToScene(board::Cell c) const;

    // --- set-up ---
    /// The starting queue (lava first with the magma ball) and shown lines 0..23; the view gets
    /// the sprites. Call once, after the view exists.
    void initBoard();

    // --- input ---
    /// Fires toward a scene point: the model's shoot, then the shooter bookkeeping. False when
    /// nothing was fired (no shots or no queue).
    bool fire(board::Point touch);
    /// Swaps the two waiting bubbles (refused while the rainbow is loaded or a move runs).
    bool swapBubbles();
    /// Whether a touch at the swap zone may swap now.
    bool maySwap() const { return m_board->shootNum > 1 && canSwapWaitBubbles; }

    // --- the frame ---
    /// Runs the level's timers for one tick (keeps running while the frame loop is stopped).
    void tickClock(double dt) { m_clock.advance(dt); }
    /// One frame of the level (physics, culling, result wait, game-over test, flight,
    /// wanderers, scroll or wheel, walls and hits). Does nothing once the result wait began.
    void frame(double dt);
    /// False once the result wait has stopped the frame loop.
    bool running() const { return m_running; }

    // --- operations the board and the scene call ---
    void bubbleHit(board::bubbleInfo& b, board::bubbleInfo* target);
    bool hitBegan(board::bubbleInfo& b, board::bubbleInfo& target);
    void hitEnd(bool ended, bool special);
    bool cleanSameBubbles();
    void bubbleDown(board::bubbleInfo* b, bool won);
    long long addScore(long long n, int kind);
    void resetVictoryCondition();
    void getTopStar(board::bubbleInfo& b);
    void saveGod(board::bubbleInfo& b);
    void animalDead(board::bubbleInfo& b);
    void bossDead(int group);
    /// Moves the active boss in (colour drawn now), or the figure out when none is left.
    void showBossEnter(std::function<void()> arrived = {});
    /// Cuts b loose as a falling ball from its current place with a velocity (px/s) and force.
    pocketWorld::Ball createPhysicsBubble(board::bubbleInfo& b, board::Point pos, board::Point v,
                                                 board::Point force, int tag, const std::string& movement = {},
                                                 bool shell = false);
    /// A wanderer's flight back: points it at a cell (or keeps its target) and sets its speeds.
    void setFlyBubbleAim(board::bubbleInfo& b, std::optional<board::Cell> cell = {});
    void flyBubbleFlyOut(board::bubbleInfo& b);
    /// Freezes monsters, eaters and wanderers for `shots` completed shots (the ice arrow).
    void freeze(int shots);

    // --- fields the scene and the end-of-level flow read and write ---
    long long score = 0;
    int combo = 0;
    bool fever = false;
    int starCount = 0;
    bool gameWin = false;
    bool startShootAll = false;
    bool canMove = false;
    bool canSwapWaitBubbles = true;
    bool autoScroll = true;
    bool enterMove = true;
    bool bossMoving = true;
    bool isShowSpringScore = false;
    double angSpeed = 0;
    double baseNodeAng = 0;
    board::Point gridPos;  ///< the grid node's scene position
    /// When set, the scroll holds the grid node's y at this height (design pixels) instead of
    /// following the lowest line: the endless host lowers it to bring its board down.
    std::optional<double> restHeight;
    /// Free uses of the rainbow (item 10001) and its count on the bar; the scene spends the item.
    std::function<void()> onRainbowFired;
    /// The eidolon's angel during play.
    std::function<void()> onAngel;
    /// A boss reached its place (the intro chain waits for the first).
    std::function<void()> onBossArrived;

    /// Resolutions begun so far (for tests and the simulator).
    int resolutions() const { return m_resolutions; }
    /// Bubbles cleared and bubbles sent off the board since the start (extra cells not counted).
    int clearedTotal = 0;
    int fallenTotal = 0;
    /// True when nothing of a shot is still moving or waiting: no shot or wanderer in flight, no
    /// ball falling, no resolution timer pending; a won level once its result wait has begun.
    bool atRest() const;
    /// Takes every falling ball off as if it had left the screen: it pays no pocket. For trial
    /// shots, where only the board matters.
    void dropBalls();
    /// The same as atRest, but balls still falling to their pockets do not count: the board itself has
    /// settled (they change only the score).
    bool boardAtRest() const;

private:
    levelRules(const levelRow& row, Ports ports, board::Point centre, double screenHeight);
    void bindBoard();
    levelView& view() { return *m_view; }
    void popBubble(board::bubbleInfo& b, int delay);
    void clearOne(board::bubbleInfo* listed, int delay, board::BubbleList& gone);
    void recolourQueue();
    /// The end-of-shot resolution after the fallen effects: the queue's colours, monsters or the
    /// freeze, the combo and the win.
    void endResolution(bool ended, bool special, bool cleared);
    void monstersOrFreeze();
    void winSequence();
    void bonusShot();
    void spawnOne();
    void convertToBaseNode(board::bubbleInfo& b);
    void lavaConvert(board::bubbleInfo& t);
    void cull(double y);
    void sceneMove(double dt);
    void wheelSpin();
    void wanderers();
    void fallMarks();
    void goalArrived();
    int random(int k) { return m_ports.random->random(k); }
    /// Counts a view animation the rules wait for until its callback comes.
    levelView::Done track(levelView::Done done);

    levelRow m_row;
    Ports m_ports;
    levelView m_nullView;
    levelView* m_view = nullptr;
    levelClock m_clock;
    std::unique_ptr<board::Board> m_board;
    std::unique_ptr<pocketWorld> m_pockets;
    board::Point m_centre;
    double m_screenHeight = 1136;
    bool m_running = true;
    std::shared_ptr<int> m_viewWaits = std::make_shared<int>(0);
    int m_resolutions = 0;
};
