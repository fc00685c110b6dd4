/*
 * Plays one level shot by shot and keeps its score, combo, goals, win and loss. A shot starts in
 * shoot, which ticks the flight and drains the callback queue; the board reports back through the
 * handlers set in wire, leading from onHitBegan and onHitEnd to finishShot. On wheel levels onHit
 * only notes the push, and spinToRest spends it after the flight. Trial shots take the same path
 * on a clone. The board shares m_rng with this class, so both draw from one random sequence.
 */
#include "boardPlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rules.h"

namespace levelgen {

using namespace board;
namespace ids = bubbleIdTable;

namespace {

constexpr double kCx = kCentreX;
constexpr double kCy = kCentreY;
constexpr double kGravity = 600;

Point shooterPos() { return {kCx + SHOOT_OFFSET_X, kCy + SHOOT_OFFSET_Y}; }

/// Pocket value under a falling ball: it falls from `p` with (vx, vy) px/s under gravity and
/// bounces off the side walls until it reaches the pockets' tops.
int pocketValue(Point p, double vx, double vy) {
    const double top = (kCy - CONFIG_SCREEN_HEIGHT / 2) + 150;  // pockets' tops
    double h = p.y - top;
    // Fall time with vy positive upwards: from 300 px above the tops at vy 0, sqrt(2 * 600 * 300)
    // / 600 gives 1 second. A ball already below the tops counts as level with them.
    double t = (vy + std::sqrt(std::max(0.0, vy * vy + 2 * kGravity * std::max(h, 0.0)))) / kGravity;
    double lo = kCx - 320 + BUBBLE_RADIUS, hi = kCx + 320 - BUBBLE_RADIUS, w = hi - lo;
    double x = p.x + vx * 0.9 * t - lo;  // restitution 0.9 loses a little on each wall
    // The path between the walls repeats every 2 * w, its second half being the way back: with w =
    // 500, a raw x of 700 folds to 300. fmod keeps the sign, so a negative x needs another 2 * w.
    x = std::fmod(x, 2 * w);
    if (x < 0) x += 2 * w;
    if (x > w) x = 2 * w - x;
    double rel = x + lo - (kCx - 320);
    if (rel < 140) return 100;
    if (rel < 264.5) return 500;
    if (rel < 383) return 1000;
    if (rel < 502) return 500;
    return 100;
}

BoardSetup setupFor(LevelType type, int steps, int fricNum) {
    BoardSetup setup;
    setup.levelType = type;
    setup.initStepNum = steps;
    setup.fricNum = fricNum;
    setup.centre = {kCx, kCy};
    return setup;
}

}  // namespace

boardPlay::~boardPlay() = default;

Result<std::unique_ptr<boardPlay>> boardPlay::start(const levelLayout& layout, LevelType type, int steps, int fricNum,
                                                  std::uint64_t seed) {
    std::unique_ptr<boardPlay> p(new boardPlay());
    p->m_rng = Rng(seed);
    p->m_type = type;
    p->m_fricNum = fricNum;
    p->m_layout = layout;
    // The ports hold addresses inside this object, and wire captures its this pointer, so the
    // object must never move; it lives behind a unique_ptr from the start.
    auto made = Board::create(layout, setupFor(type, steps, fricNum), BoardPorts{&p->m_rng, &p->m_queue, nullptr, nullptr});
    if (!made) return made.error();
    p->m_board = std::move(made.value());
    p->wire();
    p->m_board->createWaitBubble(std::nullopt, false);
    p->m_board->createWaitBubble(std::nullopt, false);
    p->bossEnter();
    return p;
}

void boardPlay::wire() {
    Board& b = *m_board;
    b.bubbleHit = [this](bubbleInfo& s, bubbleInfo* t) { onHit(s, t); };
    b.hitBegan = [this](bubbleInfo& s, bubbleInfo& t) { return onHitBegan(s, t); };
    b.hitEnd = [this](bool ended, bool special) { onHitEnd(ended, special); };
    b.animalDead = [this](bubbleInfo& c) { onAnimalDead(c); };
    b.bossDead = [this](int g) { onBossDead(g); };
}

// Turns the bubbles on the board into a layout, builds a new board from it, then writes the
// remaining state back cell by cell. Spin, pending pops and queued callbacks start empty in the
// copy, which is why the level must be at rest. Returns null if the board refuses the layout.
std::unique_ptr<boardPlay> boardPlay::clone(std::uint64_t seed) const {
    const Board& src = *m_board;
    levelLayout l;
    l.fileName = m_layout.fileName;
    l.need = m_layout.need;
    for (const bubbleInfo* x : src.showBubbles()) {
        if (x->shadow) continue;
        if (ids::isColour(x->id)) l.fixedList[static_cast<std::size_t>(x->id)].push_back(x->cell());
        else l.specialList.push_back({x->id == ids::GOD ? ids::CHICK : x->id, {x->cell()}});
    }
    std::unique_ptr<boardPlay> p(new boardPlay());
    p->m_rng = Rng(seed);
    p->m_type = m_type;
    p->m_fricNum = m_fricNum;
    p->m_layout = m_layout;
    auto made = Board::create(l, setupFor(m_type, src.shootNum, m_fricNum), BoardPorts{&p->m_rng, &p->m_queue, nullptr, nullptr});
    if (!made) return nullptr;
    p->m_board = std::move(made.value());
    Board& b = *p->m_board;
    // Per-kind state the layout cannot carry.
    for (const bubbleInfo* x : src.showBubbles()) {
        bubbleInfo* y = b.at(x->cell());
        if (!y) continue;
        y->color = x->color;
        y->hp = x->hp;
        y->eye = x->eye;
        y->bossColor = x->bossColor;
        y->mustFall = x->mustFall;
    }
    // Recreated in order, so the copy shoots the same bubble next. bossEnter is not called here,
    // as it would redraw the boss colours just copied.
    for (const bubbleInfo* w : src.waitBubbles) b.createWaitBubble(w->id, false);
    b.silence = src.silence;
    p->wire();
    // A copy numbers only the pieces still on the board; the ones done so far carry over.
    p->m_goalOffset = m_type == LevelType::Animals || m_type == LevelType::Bosses ? goalDone() : 0;
    p->m_combo = m_combo;
    p->m_fever = m_fever;
    p->m_score = m_score;
    p->m_won = m_won;
    p->m_lost = m_lost;
    p->m_shotsUsed = m_shotsUsed;
    p->m_ticks = m_ticks;
    p->m_wheelAngle = m_wheelAngle;
    return p;
}

// The offset carries pieces finished before a copy was made: with 2 of 5 done, the copy has offset
// 2 and a board needing 3, so goalDone gives 2 and goalNeed 2 + 3 = 5.
int boardPlay::goalDone() const {
    switch (m_type) {
        case LevelType::TopLine: return m_board->getCollection();
        case LevelType::Wheel: return m_won ? 1 : 0;
        default: return m_goalOffset + m_board->getCollection();
    }
}

int boardPlay::goalNeed() const {
    switch (m_type) {
        case LevelType::TopLine: return m_board->levelNeed;
        case LevelType::Wheel: return 1;
        default: return m_goalOffset + m_board->levelNeed;
    }
}

// Counts contacts, not bubbles: a holder touching two animal cells counts twice. Going from five
// contacts to three raises the hint from -5 to -3.
int boardPlay::progressHint() const {
    if (m_type != LevelType::Animals) return 0;
    const Board& b = *m_board;
    int holders = 0;
    for (const BubbleList& piece : b.animalBubbles) {
        for (const bubbleInfo* c : piece) {
            for (Cell n : neighbourCells(c->cell())) {
                const bubbleInfo* x = b.at(n);
                if (x && !ids::isAnimal(x->id) && x->col <= c->col) ++holders;
            }
        }
    }
    return -holders;
}

GridFrame boardPlay::frame() const {
    const Board& b = *m_board;
    Point rest = b.gridRestPos();
    if (m_type == LevelType::Wheel) return {rest, m_wheelAngle};
    // The scroll brings the lowest line to rest 8.5 lines above the shooter's band.
    int n = b.getColMax();
    // 1.732 is the square root of 3, so BUBBLE_RADIUS * 1.732 is the spacing of close-packed
    // lines. Up to 9 lines nothing shifts; 12 lines shift the grid by 2.5 line spacings.
    double y = rest.y + (n > 9 ? (n - 9.5) * BUBBLE_RADIUS * 1.732 : 0);
    return {{rest.x, y}, 0};
}

// Kind 1 pays per bubble and grows with the combo: 10 at combo 0 or 1, then 5 more per step, so 4
// bubbles at combo 3 pay 4 * 20 = 80. Kind 3 ignores the combo but doubles in fever.
long long boardPlay::addScore(int n, int kind) {
    long long v = n;
    if (kind == 1) v = n * (10 + 5 * (m_combo > 0 ? m_combo - 1 : 0));
    else if (kind == 3 && m_fever) v = n * 2;
    m_score += v;
    return v;
}

// The boss in play is the last in bossBubbles. All its cells share one colour, which a shot must
// match to kill it.
void boardPlay::bossEnter() {
    Board& b = *m_board;
    if (b.bossBubbles.empty()) return;
    int colour = m_rng.random(5) - 1;
    for (bubbleInfo* c : b.bossBubbles.back()) c->bossColor = colour;
}

void boardPlay::dropBall(Point screen, double vx, double vy) { addScore(pocketValue(screen, vx, vy), 3); }

// Plays one shot through to rest. The handlers fill m_cleared and m_fell while the flight runs, so
// both restart here. An outcome with fired false means that no shot was spent.
ShotOutcome boardPlay::shoot(double angle) {
    ShotOutcome out;
    Board& b = *m_board;
    if (over() || b.waitBubbles.empty() || b.shootNum <= 0) return out;
    m_cleared = m_fell = 0;
    double a = angle * std::numbers::pi / 180;
    // A touch on the screen along the angle, far enough above the shooter to count as a shot.
    Point touch = shooterPos() + Point{std::cos(a), std::sin(a)} * (300 / std::max(std::fabs(std::cos(a)), 0.3));
    // Taken once for the whole flight, so the grid does not shift under the ball while bubbles are
    // cleared.
    GridFrame f = frame();
    bubbleInfo* shot = b.shoot(touch);
    if (!shot) return out;
    out.fired = true;
    ++m_shotsUsed;
    // The scene's bookkeeping of a shot: refill the queue, count the shot.
    if (b.waitBubbles.size() <= 2 && b.shootNum > 2) b.createWaitBubble(std::nullopt, false);
    // The refill test reads the count before this decrement. With 3 shots and 2 waiting it adds
    // one, leaving 2 and 2; with 2 shots it adds none, so queue and shots run out together.
    --b.shootNum;
    b.waitBubbles.erase(b.waitBubbles.begin());
    for (int tick = 0; tick < 3000 && !b.flyBubbles.empty(); ++tick) {
        b.flyTick(f);
        ++m_ticks;
        // Delays are ignored: scheduled work runs at the end of the same tick, in queue order.
        // Each callback leaves the queue before it runs, as it may add more, which this loop also
        // picks up.
        while (!m_queue.due.empty()) {
            auto fn = std::move(m_queue.due.front());
            m_queue.due.pop_front();
            fn();
        }
    }
    b.flyBubbles.clear();
    if (m_type == LevelType::Wheel && !m_won) spinToRest();
    out.landed = shot->onBoard;
    out.landing = shot->cell();
    if (out.landed && m_cleared == 0) {
        b.cleanCheck();
        out.pairs = b.getNearLinked(*shot, NearMode::Match, true).count;
    }
    out.cleared = m_cleared;
    out.fell = m_fell;
    out.won = m_won;
    // winSweep runs shootNum down to 0, so without the m_won test a won level would be marked lost
    // as well.
    if (!m_won && (b.shootNum <= 0 || b.waitBubbles.empty())) m_lost = true;
    out.lost = m_lost;
    out.goalDone = goalDone();
    out.goalNeed = goalNeed();
    out.linesAfter = b.getColMax();
    out.bubblesAfter = static_cast<int>(b.showBubbles().size());
    out.score = m_score;
    out.shotsLeft = b.shootNum;
    out.hintAfter = progressHint();
    return out;
}

// The seed comes from the current random state and shot count, so trials from one position share
// their random sequence and can be compared by aim and swap.
ShotOutcome boardPlay::trial(double angle, bool swapped) const {
    auto copy = clone(mixSeed(m_rng.state(), 0x7121a1, static_cast<std::uint64_t>(m_shotsUsed)));
    if (!copy) return {};
    if (swapped && !copy->swap()) return {};
    return copy->shoot(angle);
}

std::uint64_t boardPlay::landingKey(double angle) const {
    // The board's own flight and contact rules, followed without attaching anything.
    Board& b = *m_board;
    bool wheel = m_type == LevelType::Wheel;
    GridFrame f = frame();
    double a = angle * std::numbers::pi / 180;
    Point p = shooterPos(), v{BUBBLE_SPEED * std::cos(a), BUBBLE_SPEED * std::sin(a)};
    double right = kCx + WALL_HALF_WIDTH, left = kCx - WALL_HALF_WIDTH, top = CONFIG_SCREEN_HEIGHT - TOP_WALL_FROM_TOP;
    // Kind starts at bit 60, row at 48, col at 36, with extra below. Kind 1 is the ceiling, 2 a
    // ball lost or out of ticks, 3 a bubble. Adding 64 keeps slightly negative cells from spilling
    // over the other fields.
    auto pack = [](std::uint64_t kind, int row, int col, std::uint64_t extra) {
        return (kind << 60) ^ (static_cast<std::uint64_t>(row + 64) << 48) ^ (static_cast<std::uint64_t>(col + 64) << 36) ^ extra;
    };
    bubbleInfo probe;
    for (int tick = 0; tick < 3000; ++tick) {
        p = p + v;
        // The sign test turns only a ball moving outwards; one still past the wall on the next
        // tick would otherwise flip back into it.
        if (p.x > right && v.x > 0) v.x = -v.x;
        if (p.x < left && v.x < 0) v.x = -v.x;
        if (p.y > top && wheel && v.y > 0) v.y = -v.y;
        if (!wheel && p.y > f.origin.y + CEILING_Y) {
            int row = static_cast<int>(std::trunc((p.x - v.x - kCx - GRID_LEFT_X) / SLOT_PITCH));
            return pack(1, std::clamp(row, 0, EVEN_SLOTS - 1), 0, 0);
        }
        if (p.y < shooterPos().y) return pack(2, 0, 0, 0);
        Point q0 = f.toGrid(p), q1 = f.toGrid(p + v);
        Board::NearPos near = b.getNearBubblebyPos(probe, q0.x, q0.y, q1.x - q0.x, q1.y - q0.y);
        b.cleanCheck();
        for (bubbleInfo* n : near.neighbours) {
            // The first neighbour within reach settles the key. Its serial is included because the
            // same cell can be reached by touching different bubbles.
            if (getLength(q0, b.cellCentre(n->cell())) >= HIT_DISTANCE) continue;
            std::uint64_t extra = n->serial & 0xFFFFFull;
            if (wheel) {
                // The push that turns the wheel differs along the contact; keep it apart coarsely.
                double tv = ccpToAngle(v), tc = ccpToAngle(f.origin - p);
                double spin = -std::sin((tc - tv) * std::numbers::pi / 180) * std::hypot(q0.x, q0.y) / 180;
                // Rounds the push to quarters and stores it above the 20 serial bits: 1.2 and 1.3
                // both give 5, stored as 517, while 1.4 gives 6.
                extra ^= static_cast<std::uint64_t>(std::lround(spin * 4) + 512) << 20;
            }
            return pack(3, near.cell.row, near.cell.col, extra);
        }
    }
    return pack(2, 0, 0, 1);
}

bool boardPlay::swap() {
    Board& b = *m_board;
    if (b.waitBubbles.size() < 2 || b.waitBubbles[0]->id == ids::RAINBOW) return false;
    std::swap(b.waitBubbles[0], b.waitBubbles[1]);
    return true;
}

void boardPlay::onHit(bubbleInfo& shot, bubbleInfo* target) {
    if (m_type != LevelType::Wheel || !target) return;
    // The wheel turns from the push of the shot about its pivot.
    GridFrame f = frame();
    Point p = shot.pos;
    double tv = ccpToAngle({shot.speedx, shot.speedy});
    double tc = ccpToAngle(f.origin - p);
    double d = std::hypot(f.toGrid(p).x, f.toGrid(p).y);
    // A shot aimed straight at the pivot gives no turn, a glancing one the most. At 30 degrees
    // apart and distance 360 the speed is -0.5 * 360 / 180 = -1 per tick, replacing any earlier
    // speed.
    m_angSpeed = -std::sin((tc - tv) * std::numbers::pi / 180) * d / 180;
}

void boardPlay::spinToRest() {
    Board& b = *m_board;
    double fr = (0.05 + m_fricNum / 100.0) / (WHEEL_FRICTION * 4);
    for (int tick = 0; tick < 20000 && m_angSpeed != 0; ++tick) {
        // A speed below one friction step stops at once, since subtracting fr would carry it past
        // zero. From speed 1 with fr 0.3, the wheel turns by 0.7, 0.4 and 0.1, then rests.
        if (std::fabs(m_angSpeed) < fr) m_angSpeed = 0;
        else m_angSpeed -= m_angSpeed > 0 ? fr : -fr;
        m_wheelAngle += m_angSpeed;
        ++m_ticks;
        GridFrame f = frame();
        BubbleList out;
        for (bubbleInfo* x : b.showBubbles()) {
            if (x->shadow) continue;
            Point s = f.toScreen(b.cellCentre(x->cell()));
            // Bubbles outside the window are collected first and removed afterwards, because
            // removal changes the list being walked.
            if (s.y > CONFIG_SCREEN_HEIGHT - 100 || s.y < kCy - 120 || s.x < kCx - 290 || s.x > kCx + 290) out.push_back(x);
        }
        for (bubbleInfo* x : out) {
            if (b.removeShowBubbleByRowAndCol(x->row, x->col)) {
                ++m_fell;
                bubbleDown(*x, true);
            }
        }
    }
    m_angSpeed = 0;
    if (!m_won && b.checkWin()) winSweep();
}

// Returns false when an eater swallows the shot, losing one hp and cancelling the wheel's push; a
// rainbow shot or active silence prevents that. Otherwise a neighbouring boss may react, and the
// result is true.
bool boardPlay::onHitBegan(bubbleInfo& shot, bubbleInfo& target) {
    Board& b = *m_board;
    b.cleanBubbles.clear();
    if (target.id == ids::EATER && shot.id != ids::RAINBOW && b.silence <= 0) {
        m_angSpeed = 0;
        b.removeFromBoard(shot);
        if (--target.hp <= 0) b.removeFromBoard(target);
        return false;
    }
    b.cleanCheck();
    b.linkedBubbles.clear();
    for (bubbleInfo* n : b.getNearLinked(shot, NearMode::Plain)) {
        if (n->id != ids::BOSS || n->group != static_cast<int>(b.bossBubbles.size())) continue;
        if (shot.id == n->bossColor) {
            // Listing the shot makes cleanSameBubbles clear it even without a group of three.
            b.cleanBubbles.push_back(&shot);
            onBossDead(n->group);
        } else {
            BubbleList& piece = b.bossBubbles.back();
            int was = piece.front()->bossColor, colour = was;
            // Redraws until the colour changes, at most 50 times so that the loop must end.
            for (int t = 0; t < 50 && colour == was; ++t) colour = m_rng.random(5) - 1;
            for (bubbleInfo* c : piece) c->bossColor = colour;
        }
        break;
    }
    return true;
}

void boardPlay::clearOne(bubbleInfo& listed) {
    Board& b = *m_board;
    // Looked up again by cell, since the linked and clean lists may share a bubble; the second
    // visit finds the cell empty and does not count it twice.
    bubbleInfo* on = b.at(listed.cell());
    if (!on) return;
    b.removeFromBoard(*on);
    if (on->shadow) return;
    ++m_cleared;
    // Colour bubbles pay when their pop ends, after the shot has counted into the combo.
    if (ids::isColour(on->id)) ++m_pendingColourPops;
    else addScore(1, 1);
}

// The result tells finishShot whether the shot extends the combo. A linked group under three stays
// on the board, but the clean list is cleared regardless. Both lists are copied, as clearing
// changes the board under the loops.
bool boardPlay::cleanSameBubbles() {
    Board& b = *m_board;
    b.cleanCheck();
    if (b.linkedBubbles.empty() && b.cleanBubbles.empty()) return false;
    if (b.linkedBubbles.size() >= 3) {
        BubbleList linked = b.linkedBubbles, clean = b.cleanBubbles;
        for (bubbleInfo* x : linked) clearOne(*x);
        for (bubbleInfo* x : clean) clearOne(*x);
        b.cleanBubbles.clear();
        b.linkedBubbles.clear();
        return true;
    }
    if (!b.cleanBubbles.empty()) {
        BubbleList clean = b.cleanBubbles;
        for (bubbleInfo* x : clean) clearOne(*x);
        b.cleanBubbles.clear();
        return true;
    }
    b.linkedBubbles.clear();
    return false;
}

void boardPlay::bubbleDown(bubbleInfo& x, bool won) {
    Board& b = *m_board;
    if (x.shadow) return;
    Point screen = frame().toScreen(b.cellCentre(x.cell()));
    auto fall = [&] {
        double vx = m_rng.random(100) - 50, vy = -m_rng.random(400);
        dropBall(screen, vx, vy);
    };
    switch (x.id) {
        case ids::MYSTERY:
            x.id = x.color = m_rng.random(5) - 1;
            fall();
            return;
        case ids::EATER:
        case ids::CHICK:
        case ids::DOG:
        case ids::EAGLE:
        case ids::BOSS:
        case ids::GOD: return;
        case ids::WANDERER:
            if (b.silence > 0) {
                fall();
                return;
            }
            // With won set, a wanderer pays instead of returning. The loop in winSweep relies on
            // this: a wanderer put back each time would keep it from ending.
            if (won) {
                addScore(1, 1);
                return;
            }
            if (auto cell = b.getNullPos()) {
                // It flies back to a free cell; here it lands at once.
                x.row = cell->row;
                x.col = cell->col;
                b.addShowBubble(x);
            }
            return;
        default:
            if (ids::isColour(x.id) || x.id == ids::BLOCKER || x.id == ids::MONSTER) fall();
            return;
    }
}

void boardPlay::onAnimalDead(bubbleInfo& cell) {
    if (!m_board->freeAnimal(cell).empty()) addScore(1000, 3);
}

// Accepts only the boss in play, so a second call for a piece already popped does nothing. The
// first cell is just removed; each further cell also bombs its neighbours. The pop must precede
// bossEnter, which colours the new last piece.
void boardPlay::onBossDead(int group) {
    Board& b = *m_board;
    if (group < 1 || group != static_cast<int>(b.bossBubbles.size())) return;
    BubbleList piece = b.bossBubbles.back();
    if (piece.empty() || piece.front()->bossColor < 0) return;
    b.removeFromBoard(*piece.front());
    for (std::size_t i = 1; i < piece.size(); ++i) {
        NearList near = b.getNearLinked(*piece[i], NearMode::Plain);
        b.bossBomb(BubbleList(near.begin(), near.end()));
        b.removeFromBoard(*piece[i]);
    }
    if (static_cast<std::size_t>(group) <= b.collection.size()) b.collection[static_cast<std::size_t>(group - 1)] = 1;
    b.bossBubbles.pop_back();
    bossEnter();
}

// Clearing comes first because it cuts bubbles loose for checkFall. The win is checked before the
// fallen are settled, so that wanderers know whether to return. finishShot closes the shot,
// directly or from the callback once fired pieces are done.
void boardPlay::onHitEnd(bool ended, bool special) {
    Board& b = *m_board;
    if (m_won) return;
    bool cleared = cleanSameBubbles();
    b.checkFall();
    bool won = b.checkWin();
    BubbleList fallen = b.fallBubbles, aside;
    for (bubbleInfo* x : fallen) {
        if (x->id == ids::LIGHTNING || x->id == ids::BOMB) {
            aside.push_back(x);
        } else {
            ++m_fell;
            bubbleDown(*x, won);
        }
    }
    if (aside.empty()) {
        finishShot(ended, special, cleared);
        return;
    }
    // Fallen lightning and bombs fire instead of falling; what they cut loose falls after them.
    b.fireFallen(
        aside, [this] { cleanSameBubbles(); },
        [this, ended, special, cleared, won] {
            Board& bb = *m_board;
            bb.checkFall();
            BubbleList again = bb.fallBubbles;
            for (bubbleInfo* x : again) {
                ++m_fell;
                bubbleDown(*x, won);
            }
            finishShot(ended, special, cleared);
        });
}

void boardPlay::finishShot(bool ended, bool special, bool cleared) {
    Board& b = *m_board;
    if (m_won) return;
    std::vector<int> colours = b.getColorMax();
    for (bubbleInfo* w : b.waitBubbles) {
        if (!ids::isColour(w->id) || std::find(colours.begin(), colours.end(), w->id) != colours.end()) continue;
        w->id = w->color = colours[static_cast<std::size_t>(m_rng.random(static_cast<int>(colours.size())) - 1)];
    }
    if (ended) {
        if (b.silence <= 0) {
            for (bubbleInfo* m : b.getAllMonsterBubbles()) {
                // Over two ended shots eye goes from 0 to 2; the third resets it and adds up to
                // three randomly coloured bubbles in free cells.
                if (m->eye < 2) {
                    ++m->eye;
                    continue;
                }
                m->eye = 0;
                for (int attempt = 0; attempt < 3; ++attempt) {
                    auto cell = b.getNullPos();
                    if (!cell) continue;
                    if (!b.at(*cell)) b.createShowBubble(cell->row, cell->col, m_rng.random(5) - 1);
                }
            }
        } else {
            --b.silence;
        }
        if (cleared || special) {
            // The sixth clearing or special shot in a row starts fever; one ended shot without
            // either stops both.
            if (++m_combo == 6) m_fever = true;
        } else {
            m_combo = 0;
            m_fever = false;
        }
    }
    // Paid after the combo has moved: 4 colour bubbles on the third clearing shot in a row pay 80,
    // where the old combo of 2 would give 60.
    if (m_pendingColourPops) {
        addScore(static_cast<int>(m_pendingColourPops), 1);
        m_pendingColourPops = 0;
    }
    if (b.checkWin()) winSweep();
}

void boardPlay::winSweep() {
    Board& b = *m_board;
    if (m_won) return;
    // Set before the sweep, so that a nested call returns at once.
    m_won = true;
    // Every board bubble falls; then the shots left fly out as bonus balls.
    while (!b.showBubbles().empty()) {
        bubbleInfo* x = b.showBubbles().front();
        b.removeFromBoard(*x);
        bubbleDown(*x, true);
    }
    int n = b.shootNum;
    for (int i = 0; i < n; ++i) {
        double a = (m_rng.random(60) + 60) * std::numbers::pi / 180;
        dropBall(shooterPos(), 700 * std::cos(a), 700 * std::sin(a));
        --b.shootNum;
    }
}

}  // namespace levelgen
