#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/board/bubble.h"
#include "app/board/levelLayout.h"
#include "app/board/ports.h"
#include "app/board/result.h"

/// The board of one level: every bubble record, the grid index, the goal bookkeeping, the
/// searches (matching, falling, effects), the shooter queue and the shot flight maths. It is pure
/// and deterministic: time, randomness, pictures and sound come in through BoardPorts, and the
/// level scene hears about shots through the callback fields. gameModel owns one per level.

namespace board {

/// What a level's row decides about its board.
struct BoardSetup {
    LevelType levelType = LevelType::TopLine;
    int initStepNum = 30;  ///< shots at the start
    int fricNum = 0;  ///< wheel spin friction
    bool easyModel = false;  ///< the player's losses on this level reached its easyNum
    std::array<bool, 3> skillEnable{};  ///< boosters 10005..10007 chosen
    Point centre{CONFIG_SCREEN_WIDTH / 2, CONFIG_SCREEN_HEIGHT / 2};  ///< visible centre (cx, cy)
    double screenHeight = CONFIG_SCREEN_HEIGHT;  ///< design height H
};

/// Where the grid node stands on screen and how far it is turned (wheel levels), so flight
/// positions can be taken into the grid's own frame.
struct GridFrame {
    Point origin;  ///< the grid node's screen position
    double angle = 0;  ///< node rotation in degrees, clockwise positive
    Point toGrid(Point screen) const { return rotateCcw(screen - origin, angle); }
    Point toScreen(Point grid) const { return origin + rotateCcw(grid, -angle); }
};

/// Up to six neighbours in the fixed neighbour order.
struct NearList {
    std::array<bubbleInfo*, 6> items{};
    int count = 0;
    bubbleInfo** begin() { return items.data(); }
    bubbleInfo** end() { return items.data() + count; }
    bubbleInfo* const* begin() const { return items.data(); }
    bubbleInfo* const* end() const { return items.data() + count; }
    bool empty() const { return count == 0; }
};

/// Neighbour search modes.
enum class NearMode : int { Match = 1, Plain = 2 };

/// The aim line's lengths (design px) and its bounce angle (degrees).
struct SightLine {
    double sightLength = 1138;
    double sightLength1 = 0;
    double sightLength2 = 0;
    double sightAngle = 0;
};

class Board {
public:
    /// Builds the starting board of a checked layout. Fails (with a message naming the layout
    /// file) when the layout does not suit the level type or a port is missing.
    static Result<std::unique_ptr<Board>> create(const levelLayout& layout, const BoardSetup& setup,
                                                 BoardPorts ports);
    ~Board();
    /// A copy of this board's records, lists, index and counters working through other ports
    /// (a simulator tries a shot on it). Callbacks are not copied, and delayed calls already
    /// handed to this board's scheduler stay with this board: copy a board at rest.
    std::unique_ptr<Board> clone(BoardPorts ports) const;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- callbacks to the level scene (do-nothing until set) ---
    /// A shot attached; the target is null for a ceiling snap.
    std::function<void(bubbleInfo& shot, bubbleInfo* target)> bubbleHit;
    /// Reactions of the touched cell; false means the shot was used up (no match search).
    std::function<bool(bubbleInfo& shot, bubbleInfo& target)> hitBegan;
    /// End-of-shot resolution. Calls are never nested: one asked for while another runs is
    /// queued and made after it returns, before those that were already waiting.
    std::function<void(bool ended, bool special)> hitEnd;
    /// A cell of an animal was cut loose or reached by an effect.
    std::function<void(bubbleInfo& cell)> animalDead;
    /// An effect reached the active boss.
    std::function<void(int group)> bossDead;
    /// Kept for the scene; the board never calls these.
    std::function<int(int n, int kind)> addScore;
    std::function<void(bubbleInfo& b)> saveGod;
    std::function<void(bubbleInfo& b)> getTopStar;

    // --- fields the level scene reads and writes ---
    LevelType levelType = LevelType::TopLine;
    std::array<bool, 3> skillEnable{};
    int fricNum = 0;
    bool easyModel = false;
    BubbleList waitBubbles;  ///< shooter queue: [0] at the shooter, [1] next, [2] hidden
    BubbleList flyBubbles;  ///< shots in flight
    BubbleList flyBubbles2;  ///< wanderers flying back
    BubbleList linkedBubbles;  ///< last match group or fall sweep
    BubbleList cleanBubbles;  ///< cleared whatever the group size
    BubbleList fallBubbles;  ///< cut loose by the last fall test, already off the board
    std::vector<int> collection;  ///< goal entries, 0 or 1 (entry i is group i + 1)
    int levelNeed = 0;
    int shootNum = 0;
    int silence = 0;  ///< completed shots left frozen
    bubbleInfo* lastBubble = nullptr;
    std::vector<BubbleList> bossBubbles;  ///< per boss piece (group - 1): head first
    std::vector<BubbleList> animalBubbles;  ///< per animal piece (group - 1); emptied when freed
    double offx = 0;  ///< wheel offsets: the god's cell sits on the grid node's origin
    double offy = 0;

    // --- board list and grid index ---
    /// Every board record in creation and attach order, extra cells included.
    const BubbleList& showBubbles() const { return m_show; }
    /// Largest line in use (0 on an empty board).
    int maxCol() const { return m_maxCol; }
    /// Per-line "sprites exist" flags written by the scene; they decide effect timing.
    bool lineShown(int col) const;
    void setLineShown(int col, bool shown);

    /// Makes a board bubble with its per-kind fields, extra cells and goal entry (id 20 becomes
    /// the god on a wheel level). The cell is not checked: callers pick free cells.
    bubbleInfo& createShowBubble(int row, int col, int id);
    /// Puts a record (an attached shot, a landed wanderer) on the board at its row/col.
    void addShowBubble(bubbleInfo& b);
    /// Takes a record off the board; false when it was not there.
    bool removeFromBoard(bubbleInfo& b);
    /// Takes many records off at once (one pass over the board list).
    void removeFromBoard(const BubbleList& list);
    /// Takes the record at a cell off the board.
    bool removeShowBubbleByRowAndCol(int row, int col);
    /// The record at a cell, or null.
    bubbleInfo* getBubbleByRowAndCol(int row, int col) const;
    bubbleInfo* at(Cell c) const { return getBubbleByRowAndCol(c.row, c.col); }
    /// Rebuilds the index from the board list; the index is kept in step anyway.
    void resetShowBubblesTile();
    /// Goal entries done.
    int getCollection() const;
    /// Frees an animal piece once: marks its goal entry, takes all its cells off the board and
    /// answers them; later calls for the same piece answer nothing.
    BubbleList freeAnimal(const bubbleInfo& cell);

    // --- queue and queries ---
    /// A shooter-queue bubble: the given id, or a colour still on the board (easy mode prefers
    /// one the player can clear). At the front of the queue or at its end.
    bubbleInfo& createWaitBubble(std::optional<int> id, bool atFront);
    /// Distinct colours 0..4 on the board in board order (an active boss by its bossColor);
    /// all five on an empty board.
    std::vector<int> getColorMax() const;
    /// Easy-mode candidates: per slot 0..10 the lowest bubble, when it is a boss cell or has a
    /// same-colour neighbour.
    BubbleList getCanCleans();
    /// Largest line in use + 1 (1 on an empty board).
    int getColMax() const;
    /// Board bubbles of the nine-line window, slot by slot (all of them on the wheel).
    BubbleList getVisibleBubbles();
    /// Monsters of the nine-line window (all of them on the wheel).
    BubbleList getAllMonsterBubbles();
    /// A random free cell (slots 0..9) with a neighbour and no anchor neighbour, or nothing.
    std::optional<Cell> getNullPos();

    // --- searches and effects ---
    /// Occupied neighbours of b's cell (or of a cell) in the fixed order. Match mode: unvisited,
    /// same colour below 5, id below 20, and sets their delay to b's + 1. Plain mode: unvisited
    /// and not mustFall. Found records are marked visited unless noMark.
    NearList getNearLinked(const bubbleInfo& b, NearMode mode = NearMode::Match, bool noMark = false);
    NearList getNearLinked(Cell c, NearMode mode = NearMode::Plain, bool noMark = false);
    /// Clears the visited marks.
    void cleanCheck();
    /// Match search from an attached shot into linkedBubbles (mystery colours, lightning and
    /// bombs next to it fire); true when the shot is a rainbow or fired an effect.
    bool checkLinked(bubbleInfo& shot);
    /// Sets state 1 on the anchors (god on the wheel; line 0 and boss cells elsewhere) and
    /// answers them in board order.
    BubbleList checkBaseLinked();
    /// Cuts loose everything not linked to an anchor (and every mustFall): fallBubbles, off the
    /// board; then animalDead for each cut-loose animal cell.
    void checkFall();
    /// Cells the fall test would cut loose now, without cutting anything (a level generator
    /// checks that a new board holds together).
    std::vector<Cell> looseCells();
    /// The effect of a lightning or bomb on one cell.
    void addCleanBubble(bubbleInfo& b);
    /// Fires a lightning (once): clears its line, now on a hidden line, 0.5 s later on a shown one.
    void lightningBomb(bubbleInfo& b);
    /// Fires a bomb (once): clears its six neighbours.
    void bomb(bubbleInfo& b);
    /// Surroundings of a defeated boss: every listed cell below id 20 will fall.
    void bossBomb(const BubbleList& cells);
    /// True when the level's goal is met (top-line and wheel entries are refreshed here).
    bool checkWin();
    /// Asks for hitEnd through the board's queue, so scene code that ends a shot itself is never
    /// nested inside a running resolution either.
    void requestHitEnd(bool ended, bool special) { emitHitEnd(ended, special); }
    /// Runs `rest` once every hitEnd asked for so far has been made, those asked for while they
    /// run included (at once when nothing waits and no entry point is running).
    void afterEnds(std::function<void()> rest);
    /// The fallen-lightning-and-bomb step of the end-of-shot resolution. Fires each of
    /// `setAside` in order (visit marks cleared, linkedBubbles emptied first). After each, once
    /// the resolutions its effect asked for have run, as if they had run inside this one (they
    /// may fire what they cut loose), comes `afterEach` (the scene clears what the effect
    /// reached); after the last, `done` (the second fall test and the rest of the resolution).
    /// @warning Call it last in hitEnd and put everything after this step into `done`: the
    /// resolution goes on from there, never nested inside another.
    void fireFallen(const BubbleList& setAside, std::function<void()> afterEach, std::function<void()> done);

    // --- flight ---
    /// Where the shooter stands (cx, cy - 185).
    Point shooterPos() const { return m_shooter; }
    /// Launches queue entry 0 toward a screen point at BUBBLE_SPEED; it stays in the queue for
    /// the scene's bookkeeping. Null (nothing launched) when the queue is empty, the point is not
    /// finite, or it is not more than SHOOT_MIN_RISE px above the shooter.
    bubbleInfo* shoot(Point touch);
    /// Walls, ceiling snap and floor for every shot, given the grid node's screen y.
    void checkWall(double gridY);
    /// Contact test of flyBubbles[index] at (x, y) with step (dx, dy), all in grid-node space;
    /// true when it attached (and left flyBubbles). A shot that touches a bubble always attaches:
    /// in the cell its path points at, else the free cell around the touched one nearest to it,
    /// else the nearest free cell of the board. Values that are not finite touch nothing.
    bool checkHit(std::size_t index, double x, double y, double dx, double dy);
    struct NearPos {
        Cell cell;
        NearList neighbours;
    };
    /// The cell a shot at (x, y) is heading for and that cell's plain neighbours (none for a
    /// point or step that is not finite).
    NearPos getNearBubblebyPos(bubbleInfo& shot, double x, double y, double dx, double dy);
    /// The neighbour of cell c on the side of the previous point q (m is c's centre).
    Cell getNearPoint(Point q, Point m, Cell c) const;
    /// One tick of flight: moves every shot by its speed, then walls and hits. A frame whose
    /// origin or angle is not finite counts as the resting frame.
    void flyTick(const GridFrame& frame);
    /// Aim-line lengths for a touch point (screen), against the board as drawn by `frame`.
    SightLine getSightLineLength(Point touch, const GridFrame& frame) const;

    /// Cell centre in grid-node space with this board's offsets.
    Point cellCentre(Cell c) const { return getPosByRowAndCol(c.row, c.col, offx, offy); }
    /// The grid node's resting screen position.
    Point gridRestPos() const;
    /// Records created so far (the pool never shrinks during a level).
    std::size_t poolSize() const { return m_pool.size(); }

private:
    Board(const BoardSetup& setup, BoardPorts ports);
    bubbleInfo& newRecord();
    bubbleInfo& createShowBubble_shadow(int row, int col, int id);
    void indexAdd(bubbleInfo& b);
    void indexRemove(bubbleInfo& b);
    void recountMaxCol();
    bubbleInfo*& slot(Cell c);
    bool cellFree(Cell c) const;
    bool cellUsable(Cell c) const;
    std::optional<Cell> nearestFree(const std::vector<Cell>& cells, Point q) const;
    std::optional<Cell> nearestFreeOnBoard(Cell from, Point q) const;
    void attach(bubbleInfo& shot, Cell cell, bubbleInfo* touched);
    void markHeld();
    void fireChained(bubbleInfo& b);
    void lightningNow(bubbleInfo& b);
    void bombNow(bubbleInfo& b);
    void lightningSweep(bubbleInfo& b, bool bolt);
    struct Pending {
        bool ended = false;
        bool special = false;
        std::function<void()> rest;  ///< set: a continuation, not a hitEnd call
    };
    void emitHitEnd(bool ended, bool special);
    void enqueue(Pending p);
    void fireNextFallen(std::shared_ptr<void> job);
    void drainEnds();
    void drainFires();
    std::function<void()> guarded(std::function<void()> fn);

    /// Open while a public entry point runs: hitEnd calls asked for inside are made when the
    /// outermost scope closes, one after the other.
    struct Scope {
        Board& b;
        explicit Scope(Board& board) : b(board) { ++b.m_scopeDepth; }
        ~Scope() {
            if (--b.m_scopeDepth == 0) b.drainEnds();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    BubbleList m_show;
    std::deque<bubbleInfo> m_pool;
    // Grid index: lines from m_tileBase, slots INDEX_MIN_SLOT..INDEX_MAX_SLOT.
    static constexpr int kSlots = INDEX_MAX_SLOT - INDEX_MIN_SLOT + 1;
    std::vector<std::array<bubbleInfo*, kSlots>> m_tile;
    std::vector<std::array<std::uint8_t, kSlots>> m_tileCount;
    std::vector<int> m_lineCount;
    int m_tileBase = 0;
    int m_maxCol = 0;
    int m_duplicates = 0;
    std::vector<char> m_shown;
    int m_shownBase = WHEEL_MIN_LINE;

    BoardPorts m_ports;
    Point m_centre;
    Point m_shooter;
    double m_screenHeight = CONFIG_SCREEN_HEIGHT;

    // Re-entrancy control: hitEnd calls and chained effects are queued, never nested.
    int m_scopeDepth = 0;
    int m_sweepDepth = 0;
    bool m_draining = false;
    std::deque<Pending> m_pendingEnds;
    std::vector<Pending> m_batch;  ///< asked for by the entry now running
    std::deque<bubbleInfo*> m_pendingFires;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace board
