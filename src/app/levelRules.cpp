/*
 * Runs one level's play on top of a Board: shots, falling balls, score, goals and the win sweep. A
 * shot enters through fire and moves in frame; the board then calls back through the handlers set
 * in bindBoard, and a resolution clears, drops and scores pieces. Fallen pieces become balls in
 * the pocket world, whose callbacks add pocket points. Delayed steps go through m_clock, and steps
 * that wait for an animation go through track, which counts them. initBoard has to come before the
 * first shot, since it fills the queue.
 */
#include "app/levelRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace board;
namespace ids = board::bubbleIdTable;

namespace {

/// Lines that get sprites at the start; deeper ones come as the board scrolls.
constexpr int FIRST_SHOWN_LINES = 24;
/// Draws of a new colour or a spawn cell give up after this many tries.
constexpr int REDRAW_CAP = 32;
// Angles are kept in degrees here, so they are multiplied by this before std::sin or std::cos.
constexpr double RAD = std::numbers::pi / 180.0;

// Colours count from 0 but movement names from 1, so colour 0 gives the "1" in "stand_1".
std::string colourSuffix(int colour) { return std::to_string(colour + 1); }

}  // namespace

// Thresholds must rise strictly, as addScore tests them from the highest down and divides by
// star3Num for the progress it reports. 1000, 2000, 3000 passes; 1000, 1000, 3000 is refused. An
// empty result means the row can be used.
std::optional<std::string> checkLevelRow(const levelRow& row) {
    if (!(row.star1Num > 0 && row.star1Num < row.star2Num && row.star2Num < row.star3Num)) {
        return "level " + std::to_string(row.level) + ": star thresholds must rise from above 0 (" +
               std::to_string(row.star1Num) + ", " + std::to_string(row.star2Num) + ", " +
               std::to_string(row.star3Num) + ")";
    }
    if (row.initStepNum < 0) return "level " + std::to_string(row.level) + ": negative shot count";
    return std::nullopt;
}

// ---------------------------------------------------------------- clock

void levelClock::after(double seconds, std::function<void()> fn) {
    // The key is the due time plus a running serial number, so entries due at the same moment run
    // in the order they were added. A negative delay counts as 0.
    m_due.emplace(std::make_pair(m_now + std::max(0.0, seconds), m_serial++), std::move(fn));
}

void levelClock::advance(double seconds) {
    // The tiny allowance lets an entry due exactly at the end of the step run in spite of
    // rounding. It is taken off again at the end, so it doesn't build up in m_now.
    const double until = m_now + seconds + 1e-9;
    while (!m_due.empty() && m_due.begin()->first.first <= until) {
        auto it = m_due.begin();
        // While an entry runs, the clock stands at its due time, so a follow-up counts from there
        // and not from the end of the step. With advance(1.0) from 0, an entry at 0.2 that
        // schedules another 0.2 later sees that one run at 0.4 in the same call.
        m_now = std::max(m_now, it->first.first);
        // Moved out and erased before the call, because the function may itself add entries to
        // m_due.
        auto fn = std::move(it->second);
        m_due.erase(it);
        fn();
    }
    m_now = until - 1e-9;
}

// ---------------------------------------------------------------- set-up

levelRules::levelRules(const levelRow& row, Ports ports, Point centre, double screenHeight)
    : m_row(row),
      m_ports(ports),
      m_view(ports.view ? ports.view : &m_nullView),
      m_pockets(std::make_unique<pocketWorld>(centre, screenHeight)),
      m_centre(centre),
      m_screenHeight(screenHeight) {
    m_pockets->onPeg = [this] { view().cue("playhitSpring"); };
    m_pockets->onPocketTouched = [this](int pocket) {
        view().fountain(pocket);
        view().cue("playInSpring");
    };
    m_pockets->onPocketPaid = [this](int pocket, const pocketWorld::Ball& ball) {
        // Pockets are numbered from 1 and the points table from 0. Kind 3 doubles the points
        // during fever, and the tip shows the amount that was really added.
        long long pts = addScore(pocketWorld::POCKET_POINTS[static_cast<std::size_t>(pocket - 1)], 3);
        view().tips(pts, m_pockets->position(ball), 2, false);
    };
}

levelRules::~levelRules() = default;

// Gives an error instead of a half-built level when the random source is missing, the row is bad,
// the board can't be made or a boss level has no boss piece. The rules object is made before the
// board because the board gets a pointer to its clock.
Result<std::unique_ptr<levelRules>> levelRules::create(const levelLayout& layout, const levelRow& row, Ports ports,
                                                       Point centre, double screenHeight) {
    if (!ports.random) return Error{layout.fileName + ": the level needs a random source"};
    if (auto bad = checkLevelRow(row)) return Error{*bad};
    std::unique_ptr<levelRules> r(new levelRules(row, ports, centre, screenHeight));
    BoardSetup setup;
    setup.levelType = row.levelType;
    setup.initStepNum = row.initStepNum;
    setup.fricNum = row.fricNum;
    setup.easyModel = row.easyModel;
    setup.skillEnable = row.skillEnable;
    setup.centre = centre;
    setup.screenHeight = screenHeight;
    auto made = Board::create(layout, setup, {ports.random, &r->m_clock, ports.boardView, ports.boardCues});
    if (!made) return made.error();
    r->m_board = std::move(made.value());
    if (row.levelType == LevelType::Bosses && r->m_board->bossBubbles.empty()) {
        return Error{layout.fileName + ": a boss level needs a boss piece"};
    }
    r->gridPos = {centre.x + GRID_NODE_OFFSET_X + r->m_board->offx, centre.y + GRID_NODE_OFFSET_Y + r->m_board->offy};
    r->bindBoard();
    return r;
}

// Builds a second level with its own clock, pocket world and ports, then copies the state across.
// Waiting clock entries and falling balls are not handed over, so take the copy when none are
// pending. bindBoard comes last because it needs the copied board.
std::unique_ptr<levelRules> levelRules::clone(Ports ports) const {
    std::unique_ptr<levelRules> r(new levelRules(m_row, ports, m_centre, m_screenHeight));
    r->m_board = m_board->clone({ports.random, &r->m_clock, ports.boardView, ports.boardCues});
    r->score = score;
    r->combo = combo;
    r->fever = fever;
    r->starCount = starCount;
    r->gameWin = gameWin;
    r->startShootAll = startShootAll;
    r->canMove = canMove;
    r->canSwapWaitBubbles = canSwapWaitBubbles;
    r->autoScroll = autoScroll;
    r->restHeight = restHeight;
    r->enterMove = enterMove;
    r->bossMoving = bossMoving;
    r->angSpeed = angSpeed;
    r->baseNodeAng = baseNodeAng;
    r->gridPos = gridPos;
    r->m_resolutions = m_resolutions;
    r->bindBoard();
    return r;
}

// The handlers capture `this`, so each levelRules object has to bind its own board; a cloned board
// must not call into the level it was copied from.
void levelRules::bindBoard() {
    Board& m = *m_board;
    m.bubbleHit = [this](bubbleInfo& b, bubbleInfo* t) { bubbleHit(b, t); };
    m.hitBegan = [this](bubbleInfo& b, bubbleInfo& t) { return hitBegan(b, t); };
    m.hitEnd = [this](bool ended, bool special) { hitEnd(ended, special); };
    m.addScore = [this](int n, int kind) { return static_cast<int>(addScore(n, kind)); };
    m.animalDead = [this](bubbleInfo& b) { animalDead(b); };
    m.bossDead = [this](int group) { bossDead(group); };
    m.saveGod = [this](bubbleInfo& b) { saveGod(b); };
    m.getTopStar = [this](bubbleInfo& b) { getTopStar(b); };
}

bool levelRules::atRest() const {
    const Board& m = *m_board;
    // A won level rests only once its result wait has begun.
    return m.flyBubbles.empty() && m.flyBubbles2.empty() && m_pockets->balls().empty() && m_clock.idle() &&
           *m_viewWaits == 0 && !(gameWin && m_running);
}

// Balls are taken from the back, and the view hears of each one while it still exists.
void levelRules::dropBalls() {
    auto& balls = m_pockets->balls();
    while (!balls.empty()) {
        view().ballGone(*balls.back().b);
        m_pockets->removeBall(balls.size() - 1);
    }
}

// The same test as atRest, except that balls in the pocket world don't count: the callbacks set
// for them here only add score and drive the view.
bool levelRules::boardAtRest() const {
    const Board& m = *m_board;
    return m.flyBubbles.empty() && m.flyBubbles2.empty() && m_clock.idle() && *m_viewWaits == 0 &&
           !(gameWin && m_running);
}

// Wraps a view callback so that the level knows an animation is still awaited. The count goes up
// here and comes down on the first call of the returned function; `once` is shared between its
// copies, so a repeated call does nothing. A view that drops the callback without calling it
// leaves atRest false.
levelView::Done levelRules::track(levelView::Done done) {
    ++*m_viewWaits;
    auto once = std::make_shared<bool>(false);
    std::weak_ptr<int> waits = m_viewWaits;
    return [waits, once, done = std::move(done)] {
        if (*once) return;
        *once = true;
        // The weak pointer lets the view call back after the rules are destroyed: the lock fails
        // and `done`, which may hold a pointer to them, is not run.
        if (auto w = waits.lock()) --*w;
        else return;  // the rules are gone
        if (done) done();
    };
}

// Uses the grid frame of this moment, so the result goes stale once the grid scrolls or turns.
Point levelRules::cellToScene(Cell c) const { return gridFrame().toScreen(m_board->cellCentre(c)); }

void levelRules::initBoard() {
    Board& m = *m_board;
    const bool wheel = m.levelType == LevelType::Wheel;
    const int last = wheel ? m.maxCol() : std::min(m.maxCol(), FIRST_SHOWN_LINES - 1);
    const int first = wheel ? WHEEL_MIN_LINE : 0;
    for (int col = first; col <= last; ++col) m.setLineShown(col, true);
    for (bubbleInfo* b : m.showBubbles()) {
        // Shadow cells and boss cells get no sprite of their own; a boss has one sprite, carried
        // by the front cell of its piece.
        if (b->shadow || b->id == ids::BOSS) continue;
        if (m.lineShown(b->col)) view().spriteOn(*b, false);
    }
    // Boss heads always carry their sprites, whatever their line.
    for (const BubbleList& piece : m.bossBubbles) {
        if (!piece.empty()) view().spriteOn(*piece.front(), false);
    }
    bubbleInfo& first0 = m.createWaitBubble(m.skillEnable[0] ? std::optional<int>(ids::LAVA) : std::nullopt, false);
    view().waitBubbleAt(first0, true, false);
    bubbleInfo& second = m.createWaitBubble(std::nullopt, false);
    view().waitBubbleAt(second, false, false);
    view().springScores(fever);
    view().shotsChanged(m.shootNum);
    view().scoreChanged(score, 0);
    resetVictoryCondition();
}

// ---------------------------------------------------------------- input

bool levelRules::fire(Point touch) {
    Board& m = *m_board;
    // A false answer means no shot was spent: the count and the queue change further down, after
    // the board has accepted the shot.
    if (m.shootNum <= 0 || m.waitBubbles.empty()) return false;
    bubbleInfo* b = m.shoot(touch);
    if (!b) return false;
    view().shotFired(*b);
    // Shooter bookkeeping.
    view().cue("playShoot");
    // The shot still holds index 0 here, so index 2 is the bubble that will be second in line.
    // Without a third one, a new one is made only if there is a shot left for it: a shootNum of 3
    // covers this shot, the next and the new one, while with 2 the queue already suffices.
    if (m.waitBubbles.size() > 2) {
        view().waitBubbleAt(*m.waitBubbles[2], false, true);
    } else if (m.shootNum > 2) {
        std::optional<int> id;
        if (m.skillEnable[0] && random(3) == 1) id = ids::LAVA;
        bubbleInfo& n = m.createWaitBubble(id, false);
        view().waitBubbleAt(n, false, true);
    }
    view().figure(false, "hit");
    if (m.skillEnable[1] && random(6) == 1 && onAngel) onAngel();
    if (b->id == ids::RAINBOW) {
        view().cue("playRainbow");
        if (onRainbowFired) onRainbowFired();
        view().play(*b, "stand");
    }
    --m.shootNum;
    // Swapping stays closed until the queue has moved up 0.2 s later. When this was the last
    // queued bubble, there is nothing to swap and the flag stays false.
    canSwapWaitBubbles = false;
    m.waitBubbles.erase(m.waitBubbles.begin());
    view().shotsChanged(m.shootNum);
    view().redye(false);
    if (!m.waitBubbles.empty()) {
        view().moveWaitBubble(*m.waitBubbles.front(), true);
        m_clock.after(0.2, [this] {
            canSwapWaitBubbles = true;
            view().redye(true);
            if (m_board->shootNum == 5) view().cue("play5Step");
        });
    }
    if (m.shootNum > 0) view().sightColour();
    return true;
}

bool levelRules::swapBubbles() {
    Board& m = *m_board;
    // Needs two queued bubbles, and a rainbow in front can't be swapped away. canSwapWaitBubbles
    // is not tested here, so the caller has to look at it first.
    if (m.waitBubbles.size() < 2 || m.waitBubbles[0]->id == ids::RAINBOW) return false;
    view().cue("playChange");
    view().figure(true, "hit");
    canSwapWaitBubbles = false;
    view().redye(false);
    view().moveWaitBubble(*m.waitBubbles[0], false);
    m_clock.after(0.2, [this] {
        canSwapWaitBubbles = true;
        view().redye(true);
    });
    view().moveWaitBubble(*m.waitBubbles[1], true);
    // Swapped only after both moves were sent to the view, because those calls pick the bubbles by
    // their old places.
    std::swap(m.waitBubbles[0], m.waitBubbles[1]);
    view().sightColour();
    return true;
}

// ---------------------------------------------------------------- the frame

void levelRules::frame(double dt) {
    if (!m_running) return;
    Board& m = *m_board;
    // The pocket world moves first, so the removal and the end test below work with this frame's
    // positions.
    m_pockets->step();
    // Balls that left the screen.
    auto& balls = m_pockets->balls();
    // After a removal the index stays where it is, since another ball may now hold that slot.
    for (std::size_t i = 0; i < balls.size();) {
        Point p = m_pockets->position(balls[i]);
        if (p.y < -30 || p.x < m_centre.x - 350 || p.x > m_centre.x + 350) {
            view().ballGone(*balls[i].b);
            m_pockets->removeBall(i);
        } else {
            ++i;
        }
    }
    // The flag remembers whether balls were in play, so the view is told once per change and not
    // on each frame.
    if (isShowSpringScore && balls.empty()) {
        isShowSpringScore = false;
        view().springsRaised(false);
    } else if (!isShowSpringScore && !balls.empty()) {
        isShowSpringScore = true;
        view().springsRaised(true);
    }
    // The result wait begins when the win sweep has started and its last ball is gone.
    if (startShootAll && balls.empty()) {
        // The rest of this frame still runs; no later one comes.
        m_running = false;
        view().resultWait();
    }
    // This is asked on each frame with no shot and no ball in the air, so the view has to cope
    // with repeated calls.
    if (m.flyBubbles.empty() && balls.empty()) view().checkGameOver();
    // Speeds are in units per frame and ignore dt; only the scroll in sceneMove is scaled by time.
    for (bubbleInfo* b : m.flyBubbles) b->pos = b->pos + Point{b->speedx, b->speedy};
    fallMarks();
    wanderers();
    if (m.levelType != LevelType::Wheel) {
        sceneMove(dt);
    } else {
        // A wheel doesn't scroll into place, so its intro starts on the first frame, once.
        if (enterMove) {
            enterMove = false;
            view().introStart();
        }
        wheelSpin();
    }
    m.checkWall(gridPos.y);
    const GridFrame f = gridFrame();
    // Both ends of the next step are converted to grid coordinates and subtracted, which also
    // turns the speed when the wheel is rotated. A true result has to mean that the shot has left
    // the list, as the index then stays put.
    for (std::size_t i = 0; i < m.flyBubbles.size();) {
        bubbleInfo* b = m.flyBubbles[i];
        Point q0 = f.toGrid(b->pos);
        Point q1 = f.toGrid(b->pos + Point{b->speedx, b->speedy});
        if (!m.checkHit(i, q0.x, q0.y, q1.x - q0.x, q1.y - q0.y)) ++i;
    }
}

// Removes the balls tagged BALL_TAKEN, such as the shots that winSequence turned into balls. A
// ball whose tag is still 0 is moved on to BALL_COUNTED.
void levelRules::fallMarks() {
    auto& balls = m_pockets->balls();
    for (std::size_t i = 0; i < balls.size();) {
        const int t = m_pockets->tag(balls[i]);
        if (t == pocketWorld::BALL_TAKEN) {
            view().ballGone(*balls[i].b);
            m_pockets->removeBall(i);
            continue;
        }
        if (t == 0) m_pockets->setTag(balls[i], pocketWorld::BALL_COUNTED);
        ++i;
    }
}

// Steers each loose wanderer to its aimed cell and puts it back on the board there. The aim is
// tested on each frame because the board may have changed: a cell that was filled or has lost its
// neighbours is replaced by one from getNullPos. With no cell to be had, the wanderer flies out.
void levelRules::wanderers() {
    Board& m = *m_board;
    for (std::size_t i = 0; i < m.flyBubbles2.size();) {
        bubbleInfo* w = m.flyBubbles2[i];
        m.resetShowBubblesTile();
        Cell aim{w->aimRow, w->aimCol};
        bubbleInfo* o = m.at(aim);
        // The check marks are cleared before and after the lookup, so it neither depends on
        // earlier marks nor leaves its own behind.
        m.cleanCheck();
        NearList near = m.getNearLinked(aim, NearMode::Plain);
        m.cleanCheck();
        if (o || near.empty()) {
            if (auto cell = m.getNullPos()) {
                setFlyBubbleAim(*w, *cell);
            } else {
                m.flyBubbles2.erase(m.flyBubbles2.begin() + static_cast<std::ptrdiff_t>(i));
                flyBubbleFlyOut(*w);
                continue;
            }
        } else {
            setFlyBubbleAim(*w);
        }
        Point p = w->pos;
        w->pos = w->pos + Point{w->speedx, w->speedy};
        Point t = cellToScene({w->aimRow, w->aimCol});
        // Arrival is measured from the position before this step. At 3 units per frame on an axis,
        // a window of 5 to each side can't be jumped over.
        if (std::fabs(t.x - p.x) <= 5 && std::fabs(t.y - p.y) <= 5) {
            m.flyBubbles2.erase(m.flyBubbles2.begin() + static_cast<std::ptrdiff_t>(i));
            // The cell is written before addShowBubble so that the piece joins the board at its
            // new place, and its position is then set to the exact cell centre.
            w->row = w->aimRow;
            w->col = w->aimCol;
            w->speedx = w->speedy = 0;
            m.addShowBubble(*w);
            w->pos = t;
            convertToBaseNode(*w);
            view().play(*w, "stand_" + colourSuffix(w->color));
            continue;
        }
        ++i;
    }
}

// Sets 3 units per frame towards the aim on each axis, or 0 on an axis less than 3 away, so the
// wanderer doesn't swing around its target. From (100, 100) to (150, 101) the speed is (3, 0).
// Without a cell the earlier aim is kept and just the speed is worked out again.
void levelRules::setFlyBubbleAim(bubbleInfo& b, std::optional<Cell> cell) {
    if (cell) {
        b.aimRow = cell->row;
        b.aimCol = cell->col;
    }
    Point t = cellToScene({b.aimRow, b.aimCol});
    Point p = b.pos;
    b.speedx = t.x < p.x ? -3 : 3;
    b.speedy = t.y < p.y ? -3 : 3;
    if (std::fabs(t.x - p.x) < 3) b.speedx = 0;
    if (std::fabs(t.y - p.y) < 3) b.speedy = 0;
}

// Sends a wanderer off on the side it is nearer to: the sign is negative left of the centre. The
// draws vary the path, so several leaving together don't move alike.
void levelRules::flyBubbleFlyOut(bubbleInfo& b) {
    view().play(b, "hit_" + colourSuffix(b.color));
    view().cue("playFly");
    // Drawing in separate statements fixes the order of the draws, which C++ leaves open between
    // the arguments of one call.
    const int r = random(70);
    const int a = random(3);
    const int u = random(50);
    const int s = random(11);
    const double sign = b.pos.x < m_centre.x ? -1 : 1;
    view().flyOut(b, -150 + r, a / 10.0, sign * (CONFIG_SCREEN_WIDTH / 2 + 60), 150 - u, 0.9 + s / 10.0);
}

// Moves the grid towards its resting height while autoScroll is on; reaching it turns the flag
// off, and each finished resolution turns it on again.
void levelRules::sceneMove(double dt) {
    if (!autoScroll) return;
    Board& m = *m_board;
    double y = gridPos.y;
    const int n = m.getColMax();
    const double rest = m_centre.y + GRID_NODE_OFFSET_Y;
    // A frame of 0.016 s moves the grid by exactly SCENE_MOVE_SPEED, and one of 0.032 s by twice
    // that.
    const double step = SCENE_MOVE_SPEED * dt / 0.016;
    auto startIntro = [this] {
        if (enterMove) {
            enterMove = false;
            view().introStart();
        }
    };
    if (restHeight) {
        // The endless host holds the grid node at its own height instead.
        const double target = *restHeight;
        if (y != target) {
            cull(y);
            // Clamping lands the grid exactly on the target, so the equality test below works in
            // spite of floating-point steps.
            y = y < target ? std::min(y + step, target) : std::max(y - step, target);
        }
        if (y == target) {
            autoScroll = false;
            cull(y);
            gridPos.y = y;
            startIntro();
            return;
        }
        gridPos.y = y;
        return;
    }
    if (n <= 9) {
        if (y > rest) {
            cull(y);
            y -= step;
            if (y < rest) {
                y = rest;
                autoScroll = false;
            }
        }
        gridPos.y = y;
        startIntro();
        return;
    }
    // A board deeper than 9 lines is lifted so that its lower end stays in reach. One line is
    // BUBBLE_RADIUS * 1.732 high, the row spacing of closely packed circles; with n = 20 the
    // target lies 10.5 such heights above the rest position.
    const double target = rest + (n - 9.5) * BUBBLE_RADIUS * 1.732;
    if (y < target) {
        cull(y);
        y += step;
        if (y > target) {
            y = target;
            autoScroll = false;
            gridPos.y = y;
            startIntro();
        }
    } else if (y > target) {
        cull(y);
        y -= step;
        if (y < target) {
            y = target;
            autoScroll = false;
        }
    }
    gridPos.y = y;
}

// Hides the lines that have moved off the top at grid height y and shows the others, giving or
// taking sprites only where a line changes state. Boss cells are passed over, since their heads
// keep their sprites on any line.
void levelRules::cull(double y) {
    Board& m = *m_board;
    m.resetShowBubblesTile();
    const double d = y - (m_centre.y + GRID_NODE_OFFSET_Y + m.offy);
    const int k = static_cast<int>(std::trunc(d / 58)) - 2;
    for (int line = 0; line <= k; ++line) {
        if (!m.lineShown(line)) continue;
        m.setLineShown(line, false);
        for (int s = 0; s < EVEN_SLOTS; ++s) {
            bubbleInfo* b = m.getBubbleByRowAndCol(s, line);
            if (b && !b->shadow && b->id != ids::BOSS) view().spriteOff(*b);
        }
    }
    for (int line = std::max(k + 1, 0); line <= m.maxCol(); ++line) {
        if (m.lineShown(line)) continue;
        m.setLineShown(line, true);
        for (int s = 0; s < EVEN_SLOTS; ++s) {
            bubbleInfo* b = m.getBubbleByRowAndCol(s, line);
            if (b && !b->shadow && b->id != ids::BOSS) view().spriteOn(*b, false);
        }
    }
}

// Slows the wheel by friction, turns it, then drops what has left its window. The friction step
// grows with the row's fricNum: 5 makes it twice what 0 gives.
void levelRules::wheelSpin() {
    Board& m = *m_board;
    const double f = (0.05 + m.fricNum / 100.0) / (WHEEL_FRICTION * 4);
    // A speed smaller than one friction step becomes 0, as subtracting the step would turn the
    // wheel backwards.
    if (std::fabs(angSpeed) < f) angSpeed = 0;
    else angSpeed += angSpeed > 0 ? -f : f;
    baseNodeAng += angSpeed;
    // Window drop: what the spin carried outside the wheel's window leaves the board.
    BubbleList out;
    // Collected first and removed afterwards, because removing pieces changes the list being
    // walked. A god piece stays on the board even outside the window.
    for (bubbleInfo* b : m.showBubbles()) {
        if (b->shadow || b->id == ids::GOD) continue;
        Point p = cellToScene(b->cell());
        if (p.y > CONFIG_SCREEN_HEIGHT - 100 || p.y < m_centre.y - 120 || p.x < m_centre.x - 290 ||
            p.x > m_centre.x + 290) {
            out.push_back(b);
        }
    }
    for (bubbleInfo* b : out) {
        if (!m.removeFromBoard(*b)) continue;
        // Passing true makes a dropped wanderer fly out instead of looking for a new cell on the
        // wheel.
        bubbleDown(b, true);
    }
}

// ---------------------------------------------------------------- attach and reactions

void levelRules::convertToBaseNode(bubbleInfo& b) {
    Board& m = *m_board;
    m.resetShowBubblesTile();
    // A shot on a wheel, or on the last line or beyond, makes its line shown before it is
    // attached. On any other hidden line it is attached with false, and the line stays hidden.
    if (m.lineShown(b.col)) {
        view().attachShot(b, true);
    } else if (m.levelType == LevelType::Wheel || b.col >= m.maxCol()) {
        m.setLineShown(b.col, true);
        view().attachShot(b, true);
    } else {
        view().attachShot(b, false);
    }
}

void levelRules::bubbleHit(bubbleInfo& b, bubbleInfo* /*target*/) {
    Board& m = *m_board;
    const Point contact = b.pos;
    convertToBaseNode(b);
    if (m.levelType == LevelType::Wheel) {
        // The spin follows from the angle between the flight direction and the line to the grid's
        // centre, times the distance from it. A shot straight at the centre gives sin 0 and no
        // spin; the same angle twice as far out gives double. The new speed replaces the old one
        // and is not added to it.
        const double tv = ccpToAngle({b.speedx, b.speedy});
        const double tc = ccpToAngle(gridPos - contact);
        const Point local = gridFrame().toGrid(contact);
        const double d = std::hypot(local.x, local.y);
        angSpeed = -std::sin((tc - tv) * RAD) * d / 180.0;
        view().cue("playWheel");
    }
}

// Lightning and bombs go off instead of turning into lava. Any other piece becomes lava and is
// marked mustFall, also on a hidden line, where just the view call is left out.
void levelRules::lavaConvert(bubbleInfo& t) {
    Board& m = *m_board;
    if (t.id == ids::LIGHTNING) {
        m.lightningBomb(t);
    } else if (t.id == ids::BOMB) {
        m.bomb(t);
    } else {
        t.mustFall = true;
        t.id = ids::LAVA;
        if (m.lineShown(t.col)) view().becomeLava(t);
    }
}

// First reaction to a landed shot. It answers false when an eater is involved, since the shot is
// then used up, and true otherwise. It also fills cleanBubbles, which cleanSameBubbles works
// through later.
bool levelRules::hitBegan(bubbleInfo& b, bubbleInfo& target) {
    Board& m = *m_board;
    m.cleanBubbles.clear();
    if (m.lineShown(b.col)) {
        view().nudge(b, b.speedx / 5, b.speedy / 5, 0, 0.07, 0.07);
        view().effectAt(b, "bubble", "miss");
    }
    // Push the two rings of neighbours away from the shot.
    {
        const Point c = m.cellCentre(b.cell());
        m.cleanCheck();
        // The shot is marked as visited for the lookups that follow. The marks stay in place
        // between the first ring and the second and are cleared only after both.
        b.check = 1;
        NearList ring = m.getNearLinked(b, NearMode::Plain);
        for (bubbleInfo* n : ring) {
            if (n->shadow || !m.lineShown(n->col)) continue;
            // The first ring moves by a fifth of its distance from the shot and the second by an
            // eighth: a neighbour 50 units away moves 10, one 80 units away also 10.
            Point d = (m.cellCentre(n->cell()) - c) * 0.2;
            view().nudge(*n, d.x, d.y, 0, 0.07, 0.07);
        }
        for (bubbleInfo* n : ring) {
            for (bubbleInfo* o : m.getNearLinked(*n, NearMode::Plain)) {
                if (o->shadow || !m.lineShown(o->col)) continue;
                Point d = (m.cellCentre(o->cell()) - c) * (1.0 / 8);
                view().nudge(*o, d.x, d.y, 0.03, 0.05, 0.05);
            }
        }
        m.cleanCheck();
    }
    if (b.id == ids::RAINBOW) m.cleanBubbles.push_back(&b);
    if (b.id == ids::LAVA) {
        b.mustFall = true;
        m.cleanCheck();
        // A target with an id from CHICK to GOD is left alone, and then no neighbour is converted
        // either.
        if (target.id < ids::CHICK || target.id > ids::GOD) {
            // Neighbours are gathered before the target is converted, because that may set off a
            // bomb or lightning and change the board.
            NearList near = m.getNearLinked(target, NearMode::Plain);
            BubbleList rest;
            for (bubbleInfo* n : near) {
                if (n->id < ids::CHICK) rest.push_back(n);
            }
            lavaConvert(target);
            if (!rest.empty()) {
                bubbleInfo* pick = rest[static_cast<std::size_t>(random(static_cast<int>(rest.size())) - 1)];
                lavaConvert(*pick);
            }
        }
        return true;
    }
    // An eater only eats while silence is 0 or less; frozen, it falls through to the ordinary
    // handling below. Each shot costs it one hp, so one with 3 hp shows stand1, then stand2, and
    // dies on the third. A rainbow kills it at once and is used up too. Either way the wheel
    // stops.
    if (target.id == ids::EATER && m.silence <= 0) {
        angSpeed = 0;
        if (b.id != ids::RAINBOW) {
            m.removeFromBoard(b);  // the eaten shot, by identity
            --target.hp;
            if (target.hp == 2) {
                view().cue("playEat");
                view().play(target, "stand1");
            } else if (target.hp == 1) {
                view().cue("playEat");
                view().play(target, "stand2");
            } else if (target.hp <= 0) {
                view().cue("playDead14");
                m.removeFromBoard(target);
                view().spriteOff(target);
                view().effectAt(target, "bubble_14_2", "die");
            }
            view().shotEaten(b);
        } else {
            view().cue("playDead14");
            m.removeFromBoard(target);
            m.removeFromBoard(b);
            view().spriteOff(target);
            view().effectAt(target, "bubble_14_2", "die");
            view().spriteOff(b);
        }
        return false;
    }
    m.cleanCheck();
    m.linkedBubbles.clear();
    // Groups count from 1 and bosses are fought from the back of the list, so the active group
    // equals the list's size: with three left, only group 3 reacts.
    const int active = static_cast<int>(m.bossBubbles.size());
    for (bubbleInfo* n : m.getNearLinked(b, NearMode::Plain)) {
        if (n->id != ids::BOSS || n->group != active) continue;
        if (b.id == n->bossColor || b.id == ids::RAINBOW) {
            if (b.id != ids::RAINBOW) m.cleanBubbles.push_back(&b);
            bossDead(n->group);
        } else if (!m.bossBubbles.back().empty()) {
            view().cue("playBossLaugh");
            view().cue("playBossChange");
            bubbleInfo* head = m.bossBubbles.back().front();
            // A wrong colour makes the boss change to a different one. If the redraws keep hitting
            // the old colour, the next one is taken, with 4 wrapping round to 0, so the change is
            // certain.
            int colour = random(5) - 1;
            for (int tries = 0; colour == head->bossColor && tries < REDRAW_CAP; ++tries) colour = random(5) - 1;
            if (colour == head->bossColor) colour = (colour + 1) % 5;
            for (bubbleInfo* cell : m.bossBubbles.back()) cell->bossColor = colour;
            view().bossColour(*head, colour);
        }
        // One touching boss cell decides the reaction. Going on could hit the boss twice with one
        // shot.
        break;
    }
    m.cleanCheck();
    return true;
}

// ---------------------------------------------------------------- resolution

void levelRules::hitEnd(bool ended, bool special) {
    Board& m = *m_board;
    ++m_resolutions;
    view().resolutionStarted();
    const bool cleared = cleanSameBubbles();
    m.checkFall();
    // Taken once, after the first fall check, so the pieces that fall later in this resolution are
    // treated the same way as the first ones.
    const bool won = m.checkWin();
    // Worked from a copy, because checkFall runs again later in the resolution and refills the
    // same list.
    BubbleList falls = m.fallBubbles;
    BubbleList aside;
    for (bubbleInfo* f : falls) {
        if (f->id == ids::LIGHTNING || f->id == ids::BOMB) aside.push_back(f);
        else bubbleDown(f, won);
    }
    // Fallen lightning and bombs fire instead of falling. An effect on a hidden line ends at once,
    // and its own resolution comes before this one goes on, as if it ran inside it: what it cuts
    // loose still fires. The board runs the rest of this resolution after them.
    m.fireFallen(
        aside, [this] { cleanSameBubbles(); },
        [this, ended, special, cleared, won, fired = !aside.empty()] {
            Board& board = *m_board;
            // A second fall check is needed only if specials fired, as they may have cut more
            // pieces loose.
            if (fired) {
                board.checkFall();
                BubbleList again = board.fallBubbles;
                for (bubbleInfo* f : again) bubbleDown(f, won);
            }
            endResolution(ended, special, cleared);
        });
}

// Closes a resolution: it adjusts the queue, lets the monsters act, updates the combo and checks
// for a win. The monsters and the combo are touched only when `ended` is set.
void levelRules::endResolution(bool ended, bool special, bool cleared) {
    Board& m = *m_board;
    recolourQueue();
    if (ended) {
        monstersOrFreeze();
        // `special` keeps the combo alive even if cleanSameBubbles cleared nothing.
        if (cleared || special) {
            ++combo;
            view().showHits(combo);
            // The combo rises by one at a time, so this holds once per run: fever starts with the
            // sixth success in a row and lasts until a miss.
            if (combo == 6) {
                fever = true;
                view().feverChanged(true);
                view().springScores(true);
                view().cue("playFever");
                view().cue("playStillFever");
            }
        } else {
            resetVictoryCondition();
            view().cue("playNoClean");
            combo = 0;
            if (fever) {
                fever = false;
                view().feverChanged(false);
                view().cue("stopFeit2");
                view().springScores(false);
            }
            view().cue("playStarOut");
        }
    }
    // The gameWin test keeps the win sweep from starting again in a later resolution.
    if (m.checkWin() && !gameWin) winSequence();
    // The depth of the board may have changed, so sceneMove has to look for the resting height
    // again.
    autoScroll = true;
}

void levelRules::recolourQueue() {
    Board& m = *m_board;
    const std::vector<int> colours = m.getColorMax();
    // With no colour listed there is nothing to draw from, so the queue stays as it is.
    if (colours.empty()) return;
    for (std::size_t i = 0; i < m.waitBubbles.size(); ++i) {
        bubbleInfo* q = m.waitBubbles[i];
        // Queued specials such as lava or rainbow keep their id; only plain colours missing from
        // the list are redrawn.
        if (!ids::isColour(q->id)) continue;
        if (std::find(colours.begin(), colours.end(), q->id) != colours.end()) continue;
        const int c = colours[static_cast<std::size_t>(random(static_cast<int>(colours.size())) - 1)];
        q->id = q->color = c;
        view().recolourWait(*q, i >= 2);
    }
}

// Each monster on a shown line steps through eye 0, 1, 2, and on the third turn it spawns up to
// three bubbles and starts over. While silence is above 0 they stand still and one frozen turn is
// used up instead. After freeze(3), three turns pass, the third one thaws, and the monsters act
// again on the fourth.
void levelRules::monstersOrFreeze() {
    Board& m = *m_board;
    if (m.silence <= 0) {
        for (bubbleInfo* mon : m.getAllMonsterBubbles()) {
            if (!m.lineShown(mon->col)) continue;
            if (mon->eye == 0) {
                view().play(*mon, "hit");
                mon->eye = 1;
            } else if (mon->eye == 1) {
                view().play(*mon, "hit1");
                mon->eye = 2;
            } else {
                view().play(*mon, "hit2");
                mon->eye = 0;
                view().cue("playAdd");
                for (int k = 0; k < 3; ++k) spawnOne();
            }
        }
        return;
    }
    --m.silence;
    if (m.silence == 0) {
        for (bubbleInfo* b : m.showBubbles()) {
            if ((b->id == ids::MONSTER || b->id == ids::EATER || b->id == ids::WANDERER) && m.lineShown(b->col)) {
                view().thaw(*b);
            }
        }
    }
}

// Tries to add one bubble at a free cell. A cell that proves taken or has no neighbours is drawn
// again, up to REDRAW_CAP times.
void levelRules::spawnOne() {
    Board& m = *m_board;
    for (int tries = 0; tries < REDRAW_CAP; ++tries) {
        std::optional<Cell> cell = m.getNullPos();
        if (!cell) return;  // no free cell: this attempt ends with nothing
        m.resetShowBubblesTile();
        m.cleanCheck();
        NearList near = m.getNearLinked(*cell, NearMode::Plain);
        m.cleanCheck();
        if (m.at(*cell) || near.empty()) continue;
        const int colour = random(5) - 1;
        // For a cell on a hidden line of a board that is not a wheel, no bubble is made, but the
        // attempt still counts as used.
        if (m.lineShown(cell->col) || m.levelType == LevelType::Wheel) {
            bubbleInfo& nb = m.createShowBubble(cell->row, cell->col, colour);
            view().spriteOn(nb, true);
            // Nothing follows this animation, yet tracking an empty callback keeps atRest false
            // until it ends.
            view().spawnAppear(nb, track([] {}));
        }
        return;
    }
}

void levelRules::freeze(int shots) { m_board->silence = shots; }

// Turns a won board into the closing sweep: the remaining pieces go down, shots in the air become
// balls, and each unused shot is fired as a bonus.
void levelRules::winSequence() {
    Board& m = *m_board;
    view().winSweep();
    view().figure(false, "hit2");
    canMove = false;
    // The loop takes the front piece each time and relies on removeFromBoard to shorten the list.
    while (!m.showBubbles().empty()) {
        bubbleInfo* b = m.showBubbles().front();
        m.removeFromBoard(*b);
        bubbleDown(b, true);
    }
    // The flying shots leave flyBubbles before they become balls, so frame doesn't move them as
    // shots as well.
    BubbleList flying = m.flyBubbles;
    m.flyBubbles.clear();
    for (bubbleInfo* f : flying) {
        Point v{static_cast<double>(random(100) - 50), static_cast<double>(-random(600))};
        createPhysicsBubble(*f, f->pos, v, v, pocketWorld::BALL_TAKEN);
    }
    const int n = m.shootNum;
    canSwapWaitBubbles = false;
    view().redye(false);
    if (n > 0) {
        // With three shots left, the bonus shots go off after 0.2, 0.4 and 0.6 s. startShootAll is
        // left to the first of them, as frame would otherwise begin the result wait before there
        // is a ball.
        for (int k = 1; k <= n; ++k) m_clock.after(0.2 * k, [this] { bonusShot(); });
    } else {
        startShootAll = true;
    }
    gameWin = true;
}

void levelRules::bonusShot() {
    Board& m = *m_board;
    const Point shooter = m.shooterPos();
    if (m.waitBubbles.empty()) {
        // Shots left but nothing queued: make one, so the sweep always ends.
        if (m.shootNum < 1) {
            startShootAll = true;
            return;
        }
        bubbleInfo& nb = m.createWaitBubble(std::nullopt, false);
        view().waitBubbleAt(nb, true, true);
    }
    bubbleInfo* b = m.waitBubbles.front();
    startShootAll = true;
    // Gives 61 to 120 degrees, so a bonus ball leaves within 30 degrees of straight up; at 90 its
    // speed is (0, 700).
    const double ang = (random(60) + 60) * RAD;
    createPhysicsBubble(*b, shooter, {700 * std::cos(ang), 700 * std::sin(ang)}, {0, 0}, pocketWorld::BALL_COUNTED);
    --m.shootNum;
    m.waitBubbles.erase(m.waitBubbles.begin());
    view().shotsChanged(m.shootNum);
    view().cue("playShoot");
    // The queue is topped up while shots remain, so the next timer finds a bubble to fire.
    if (!m.waitBubbles.empty()) {
        view().waitBubbleAt(*m.waitBubbles.front(), true, true);
    } else if (m.shootNum >= 1) {
        bubbleInfo& nb = m.createWaitBubble(std::nullopt, false);
        view().waitBubbleAt(nb, true, true);
    }
}

pocketWorld::Ball levelRules::createPhysicsBubble(bubbleInfo& b, Point pos, Point v, Point force, int tag,
                                                  const std::string& movement, bool shell) {
    // The draw gives a spin between -5 and 4.
    const float spin = static_cast<float>(random(10) - 6);
    m_pockets->addBall(&b, pos, v, force, spin, tag);
    // The new ball is read from the back of the list, so nothing may be added between these two
    // lines.
    pocketWorld::Ball ball = m_pockets->balls().back();
    b.pos = pos;
    view().fall(b, ball, movement, shell);
    return ball;
}

// Decides by kind how a piece goes away: as a ball, with an effect, by flying off, or by just
// losing its sprite. It doesn't take the piece off the board; the callers that sweep the board do
// that first.
void levelRules::bubbleDown(bubbleInfo* b, bool won) {
    if (!b) return;
    Board& m = *m_board;
    if (!b->shadow) ++fallenTotal;
    // A piece from a hidden line has no sprite yet and needs one for its fall to be seen.
    if (!m.lineShown(b->col) && !b->shadow && m.levelType != LevelType::Wheel) view().spriteOn(*b, false);
    const int id = b->id;
    // A frozen wanderer can't fly, so it drops as a ball like a plain colour.
    const bool frozenWanderer = id == ids::WANDERER && m.silence > 0;
    if (ids::isColour(id) || id == ids::BLOCKER || id == ids::MONSTER || id == ids::MYSTERY || frozenWanderer) {
        bool shell = false;
        if (id == ids::MYSTERY) {
            // A mystery piece turns into a random plain colour from 0 to 4 as it falls; `shell`
            // tells the view about it.
            b->id = b->color = random(5) - 1;
            shell = true;
        }
        const Point pos = cellToScene(b->cell());
        const Point v{static_cast<double>(random(100) - 50), static_cast<double>(-random(400))};
        createPhysicsBubble(*b, pos, v, v, pocketWorld::BALL_COUNTED, {}, shell);
        return;
    }
    switch (id) {
        case ids::EATER:
            view().effectAt(*b, "bubble_14_2", "die");
            view().spriteOff(*b);
            return;
        // Animals and boss cells make no ball here; their ends are handled in animalDead and
        // bossDead.
        case ids::CHICK:
        case ids::DOG:
        case ids::EAGLE:
        case ids::BOSS: return;
        case ids::GOD:
            view().play(*b, "hit");
            saveGod(*b);
            return;
        case ids::WANDERER: {
            b->pos = cellToScene(b->cell());
            view().toWorld(*b);
            if (won) {
                addScore(1, 1);
                flyBubbleFlyOut(*b);
                return;
            }
            // With a free cell the wanderer joins flyBubbles2, where wanderers() steers it on each
            // frame until it lands.
            if (auto cell = m.getNullPos()) {
                m.flyBubbles2.push_back(b);
                view().play(*b, "hit_" + colourSuffix(b->color));
                setFlyBubbleAim(*b, *cell);
                view().cue("playFly");
            } else {
                flyBubbleFlyOut(*b);
            }
            return;
        }
        case ids::LAVA: {
            // The ball is made only when the cooling is over, and its start is worked out then, so
            // it fits the grid even if that has scrolled meanwhile.
            view().lavaCool(*b, track([this, b] {
                const Point pos = cellToScene(b->cell());
                const Point force{static_cast<double>(random(100) - 50), static_cast<double>(-random(600))};
                createPhysicsBubble(*b, pos, {0, 0}, force, pocketWorld::BALL_COUNTED, "cool");
            }));
            return;
        }
        default:
            if (!b->shadow) view().spriteOff(*b);
            return;
    }
}

bool levelRules::cleanSameBubbles() {
    Board& m = *m_board;
    m.cleanCheck();
    // Answers whether there was something to clear. A linked group counts from three pieces up; a
    // smaller one is forgotten, but pieces in cleanBubbles go whatever their number.
    if (m.linkedBubbles.empty() && m.cleanBubbles.empty()) return false;
    auto clearList = [this, &m](const BubbleList& list, bool useDelay) {
        BubbleList gone;
        std::vector<int> delays;
        for (bubbleInfo* listed : list) {
            // Each listed piece is looked up again by its cell, so one that has already gone is
            // skipped, and one listed twice is cleared and scored once.
            bubbleInfo* on = m.at(listed->cell());
            if (!on || !on->onBoard) continue;
            if (std::find(gone.begin(), gone.end(), on) != gone.end()) continue;
            gone.push_back(on);
            delays.push_back(useDelay ? std::max(1, listed->delay) : 1);
        }
        // The whole group leaves the board before the first pop, so the score and goal code that
        // follows sees the board without it.
        m.removeFromBoard(gone);
        for (bubbleInfo* g : gone) {
            if (!g->shadow) ++clearedTotal;
        }
        for (std::size_t i = 0; i < gone.size(); ++i) {
            bubbleInfo* b = gone[i];
            if (m.lineShown(b->col)) {
                popBubble(*b, delays[i]);
            } else {
                // On a hidden line there is no animation to wait for, so the score and the goal
                // display are updated at once.
                if (!b->shadow) addScore(1, 1);
                resetVictoryCondition();
            }
        }
    };
    if (m.linkedBubbles.size() >= 3) {
        BubbleList linked = m.linkedBubbles;
        clearList(linked, true);
        BubbleList extra = m.cleanBubbles;
        m.cleanBubbles.clear();
        clearList(extra, false);
        m.linkedBubbles.clear();
        view().cue("playClean");
        return true;
    }
    if (!m.cleanBubbles.empty()) {
        view().cue("playClean");
        // The list is copied and emptied first, so entries added during the clearing are kept for
        // a later pass.
        BubbleList extra = m.cleanBubbles;
        m.cleanBubbles.clear();
        clearList(extra, false);
        return true;
    }
    m.linkedBubbles.clear();
    return false;
}

void levelRules::popBubble(bubbleInfo& b, int delay) {
    if (b.shadow) return;
    Board& m = *m_board;
    const Point place = m.cellCentre(b.cell());
    if (ids::isColour(b.id)) {
        bubbleInfo* p = &b;
        // The delay spreads a match out in time: 1 pops after 0.05 s, 4 after 0.2 s. The points
        // and a top-line star follow only when the pop animation has finished, so the bubble
        // object must live until then.
        m_clock.after(0.05 * delay, [this, p, place] {
            view().pop(*p, track([this, p, place] {
                long long pts = addScore(1, 1);
                view().tips(pts, place, 3, true);
                if (m_board->levelType == LevelType::TopLine && p->col == 0) getTopStar(*p);
            }));
        });
        return;
    }
    if (b.id == ids::RAINBOW) view().explode(b);
    else view().spriteOff(b);
    long long pts = addScore(1, 1);
    view().tips(pts, place, 3, true);
}

// ---------------------------------------------------------------- score and goals

long long levelRules::addScore(long long n, int kind) {
    const int c = combo > 0 ? combo - 1 : 0;
    // Kind 1 pays more as the combo grows: n = 1 gives 10 at combo 0 or 1 and 20 at combo 3. Kind
    // 2 multiplies by ten on a draw up to 5 and by two on 6 to 15. Kind 3 doubles in fever, and
    // other kinds add n as it is.
    switch (kind) {
        case 1: n = n * (10 + 5 * c); break;
        case 2: {
            const int r = random(100);
            if (r <= 5) n *= 10;
            else if (r <= 15) n *= 2;
            break;
        }
        case 3:
            if (fever) n *= 2;
            break;
        default: break;
    }
    score += n;
    // The copy is capped at star3Num so that the reported progress stops at 1, while the score
    // itself goes on. A star needs more than its threshold, not just the same number, and a jump
    // past several thresholds reports only the highest star.
    long long s = score;
    if (s > m_row.star3Num) {
        s = m_row.star3Num;
        if (starCount < 3) {
            view().cue("playGetStar3");
            view().starReached(3);
        }
        starCount = 3;
    } else if (s > m_row.star2Num) {
        if (starCount < 2) {
            view().cue("playGetStar2");
            view().starReached(2);
            starCount = 2;
        }
    } else if (s > m_row.star1Num) {
        if (starCount < 1) {
            view().cue("playGetStar1");
            view().starReached(1);
            starCount = 1;
        }
    }
    view().scoreChanged(score, static_cast<double>(s) / static_cast<double>(m_row.star3Num));
    return n;
}

void levelRules::resetVictoryCondition() {
    const Board& m = *m_board;
    // The shown count is capped at the need, so 7 collected of 5 reads as 5 of 5.
    view().goalChanged(std::min(m.getCollection(), m.levelNeed), m.levelNeed);
}

// Runs when a flown item has landed, so the shown count changes at its arrival and not at its
// start.
void levelRules::goalArrived() { resetVictoryCondition(); }

void levelRules::getTopStar(bubbleInfo& b) {
    view().goalFly(b, "topStar", track([this] { goalArrived(); }));
}

void levelRules::saveGod(bubbleInfo& b) {
    view().goalFly(b, "god", track([this] { goalArrived(); }));
}

void levelRules::animalDead(bubbleInfo& b) {
    Board& m = *m_board;
    // Groups count from 1; a piece whose group has no entry in animalBubbles is ignored.
    if (b.group < 1 || static_cast<std::size_t>(b.group) > m.animalBubbles.size()) return;
    BubbleList piece = m.freeAnimal(b);
    if (piece.empty()) return;
    view().cue("playSaveAnimal");
    bubbleInfo* h = piece.front();
    // A freed animal on a shown line flies to the goal and pays 1000, doubled in fever. On a
    // hidden line just the goal display is refreshed.
    if (m.lineShown(h->col)) {
        view().goalFly(*h, "animal", track([this] { goalArrived(); }));
        addScore(1000, 3);
    } else {
        resetVictoryCondition();
    }
}

void levelRules::bossDead(int group) {
    Board& m = *m_board;
    view().cue("playBossDeath");
    if (group < 1 || static_cast<std::size_t>(group) != m.bossBubbles.size()) return;
    BubbleList piece = m.bossBubbles.back();
    if (piece.empty()) return;
    bubbleInfo* head = piece.front();
    // A boss can't be beaten before it has a colour, nor while bossMoving says that the next one
    // is still coming in.
    if (!head || head->bossColor < 0 || bossMoving) return;
    bossMoving = true;
    view().spriteOff(*head);
    m.removeFromBoard(*head);
    // The head at index 0 is already gone. For each other cell the neighbours are looked up and
    // passed to bossBomb before that cell itself is removed.
    for (std::size_t i = 1; i < piece.size(); ++i) {
        NearList near = m.getNearLinked(*piece[i], NearMode::Plain);
        m.bossBomb(BubbleList(near.begin(), near.end()));
        m.removeFromBoard(*piece[i]);
    }
    if (static_cast<std::size_t>(group) <= m.collection.size()) m.collection[static_cast<std::size_t>(group - 1)] = 1;
    // Popped before showBossEnter, which takes the new last piece as the next boss.
    m.bossBubbles.pop_back();
    view().bossHit();
    showBossEnter();
    resetVictoryCondition();
}

// Brings in the last boss piece of the list with a random colour. With none left the view gets a
// null head, and neither `arrived` nor onBossArrived runs.
void levelRules::showBossEnter(std::function<void()> arrived) {
    Board& m = *m_board;
    if (m.bossBubbles.empty() || m.bossBubbles.back().empty()) {
        view().bossEnter(nullptr, {});
        return;
    }
    BubbleList& piece = m.bossBubbles.back();
    const int colour = random(5) - 1;
    // All cells share the colour because hitBegan compares the shot with the very cell it touched.
    for (bubbleInfo* cell : piece) cell->bossColor = colour;
    bubbleInfo* head = piece.front();
    view().bossEnter(head, track([this, arrived = std::move(arrived)] {
        // Cleared before the callbacks run, so from then on the new boss can be beaten.
        bossMoving = false;
        if (arrived) arrived();
        if (onBossArrived) onBossArrived();
    }));
}
