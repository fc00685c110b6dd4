/*
 * Works out what a landed shot sets off: which bubbles match, which lose their hold, which
 * lightnings and bombs fire, and whether the goal is met. The searches share the `check` marks and
 * `linkedBubbles` as scratch space, so a new search has to clear what the last one left. Chained
 * fires wait in `m_pendingFires` until the running sweep ends. Hit ends and continuations wait in
 * a second queue until `m_scopeDepth` is zero, so `hitEnd` does not run in the middle of a search.
 */
#include <algorithm>

#include "app/board/board.h"

namespace board {

namespace ids = bubbleIdTable;

// Plain mode takes neighbours of any kind, but passes over those already marked or due to fall.
// Marking them on the way out is what lets a flood list each bubble once; with `noMark` a repeated
// call returns the same ones.
NearList Board::getNearLinked(Cell c, NearMode mode, bool noMark) {
    NearList out;
    if (mode == NearMode::Match) return out;  // match mode needs a record to compare with
    for (Cell n : neighbourCells(c)) {
        bubbleInfo* x = at(n);
        if (!x || x->check || x->mustFall) continue;
        if (!noMark) x->check = 1;
        out.items[static_cast<std::size_t>(out.count++)] = x;
    }
    return out;
}

// Match mode needs the same colour on both sides, a real colour and an id below CHICK. A record
// with colour -1 therefore never matches, not even another -1.
NearList Board::getNearLinked(const bubbleInfo& b, NearMode mode, bool noMark) {
    if (mode == NearMode::Plain) return getNearLinked(b.cell(), mode, noMark);
    NearList out;
    for (Cell n : neighbourCells(b.cell())) {
        bubbleInfo* x = at(n);
        if (!x || x == &b || x->check) continue;
        if (x->color != b.color || !ids::isColour(x->color) || x->id >= ids::CHICK) continue;
        x->delay = b.delay + 1;  // set even when not marking
        if (!noMark) x->check = 1;
        out.items[static_cast<std::size_t>(out.count++)] = x;
    }
    return out;
}

void Board::cleanCheck() {
    for (bubbleInfo* b : m_show) b->check = 0;
}

// Fills `linkedBubbles` with the shot's colour group and returns true when a rainbow, lightning or
// bomb was involved. For an ordinary shot the group is not put in `cleanBubbles` here; a rainbow
// lists its clearings itself.
bool Board::checkLinked(bubbleInfo& shot) {
    Scope scope(*this);
    bool rainbow = shot.id == ids::RAINBOW;
    if (rainbow) {
        for (bubbleInfo* n : getNearLinked(shot, NearMode::Plain)) {
            if (n->id < ids::CHICK) {
                linkedBubbles.push_back(n);
                cleanBubbles.push_back(n);
            }
        }
        cleanBubbles.push_back(&shot);
    } else {
        linkedBubbles.push_back(&shot);
    }
    // Entries before this index are the flood's starting points: the shot itself, or the rainbow's
    // neighbours. With 2 neighbours and 3 bubbles flooded from them, entries 2 to 4 are the ones
    // still to be added for clearing.
    std::size_t starts = linkedBubbles.size();
    for (bubbleInfo* e : linkedBubbles) e->delay = 1;

    // Breadth-first over the growing list; each entry floods with its own colour.
    for (std::size_t i = 0; i < linkedBubbles.size(); ++i) {
        bubbleInfo* e = linkedBubbles[i];
        e->check = 1;
        for (bubbleInfo* x : getNearLinked(*e, NearMode::Match)) linkedBubbles.push_back(x);
    }
    std::size_t n = linkedBubbles.size();
    if (rainbow) {
        // The start entries are already listed for clearing.
        cleanBubbles.insert(cleanBubbles.end(), linkedBubbles.begin() + static_cast<std::ptrdiff_t>(starts),
                            linkedBubbles.end());
    }
    // A group below three lets just its first entry wake mysteries. A rainbow with no neighbours
    // has an empty list, which is why the loop also tests the list size.
    if (n < 3) n = 1;

    bool changed = false;
    for (std::size_t i = 0; i < n && i < linkedBubbles.size(); ++i) {
        bubbleInfo* e = linkedBubbles[i];
        for (bubbleInfo* x : getNearLinked(*e, NearMode::Plain)) {
            if (x->id != ids::MYSTERY) continue;
            // Draws 1..5 and shifts to colour 0..4. A mystery that takes the colour of `e` joins
            // the list beyond `n`, so it wakes no further mysteries itself, but it does make the
            // group longer.
            int colour = m_ports.random->random(5) - 1;
            x->id = colour;
            x->color = colour;
            changed = true;
            if (colour == e->color) linkedBubbles.push_back(x);
            if (lineShown(x->col)) m_ports.view->mysteryChanged(*x);
        }
    }
    if (changed) m_ports.cues->playDead11();

    bool special = rainbow;
    // The plain searches above marked neighbours of every kind, so without this reset a lightning
    // or bomb beside the shot would be skipped.
    cleanCheck();
    for (bubbleInfo* x : getNearLinked(shot, NearMode::Plain)) {
        if (x->id == ids::LIGHTNING) {
            lightningBomb(*x);
            special = true;
        } else if (x->id == ids::BOMB) {
            cleanCheck();
            bomb(*x);
            special = true;
        }
    }
    return special;
}

BubbleList Board::checkBaseLinked() {
    BubbleList anchors;
    bool wheel = levelType == LevelType::Wheel;
    for (bubbleInfo* b : m_show) {
        b->state = 0;
        bool anchor = wheel ? b->id == ids::GOD : (b->id == ids::BOSS || b->col == 0);
        if (anchor && !b->mustFall) {
            b->state = 1;
            anchors.push_back(b);
        }
    }
    return anchors;
}

// Spreads `state` 1 from the anchors through touching bubbles. Those with `mustFall` are skipped
// by the plain search, so they neither hold on nor carry support to others. Marks and
// `linkedBubbles` stay filled; the caller clears them.
void Board::markHeld() {
    checkBaseLinked();
    linkedBubbles.clear();
    cleanCheck();
    for (bubbleInfo* b : m_show) {
        if (b->state == 1) {
            b->check = 1;
            linkedBubbles.push_back(b);
        }
    }
    for (std::size_t i = 0; i < linkedBubbles.size(); ++i) {
        bubbleInfo* e = linkedBubbles[i];
        e->check = 1;
        e->state = 1;
        for (bubbleInfo* x : getNearLinked(*e, NearMode::Plain)) linkedBubbles.push_back(x);
    }
}

std::vector<Cell> Board::looseCells() {
    markHeld();
    std::vector<Cell> out;
    for (const bubbleInfo* b : m_show) {
        if (b->state == 0 || b->mustFall) out.push_back(b->cell());
    }
    cleanCheck();
    linkedBubbles.clear();
    return out;
}

// Sorts unsupported bubbles into `fallBubbles`, while animals go to `animalDead` instead. The
// callbacks wait until the loop over `m_show` is over and the fallen are removed.
void Board::checkFall() {
    Scope scope(*this);
    markHeld();
    fallBubbles.clear();
    BubbleList animals;
    for (bubbleInfo* b : m_show) {
        if (b->state == 0 || b->mustFall) {
            if (ids::isAnimal(b->id)) animals.push_back(b);
            else fallBubbles.push_back(b);
        }
    }
    removeFromBoard(fallBubbles);
    for (bubbleInfo* a : animals) {
        if (animalDead) animalDead(*a);
    }
    cleanCheck();
    linkedBubbles.clear();
}

// Routes a bubble caught in a blast by kind: GOD is untouched, animals and bosses go to their
// callbacks, lightnings and bombs fire in turn, and the rest are listed for clearing. A boss cell
// with `bossColor` -1 is ignored.
void Board::addCleanBubble(bubbleInfo& b) {
    Scope scope(*this);
    int id = b.id;
    if (id == ids::GOD) return;
    if (ids::isAnimal(id)) {
        if (animalDead) animalDead(b);
        return;
    }
    if (id == ids::BOSS) {
        if (b.bossColor > -1 && bossDead) bossDead(b.group);
        return;
    }
    if (id == ids::LIGHTNING || id == ids::BOMB) {
        fireChained(b);
        return;
    }
    cleanBubbles.push_back(&b);
}

void Board::fireChained(bubbleInfo& b) {
    if (b.fired) return;  // reached twice: it still fires only once
    b.fired = true;
    if (lineShown(b.col)) {
        bubbleInfo* p = &b;
        // The record must outlive the delay. Its id is read again when the call runs, so a bubble
        // that has become another kind by then does not fire.
        m_ports.scheduler->after(0.1, guarded([this, p] {
            Scope scope(*this);
            if (p->id == ids::LIGHTNING) lightningNow(*p);
            else if (p->id == ids::BOMB) bombNow(*p);
        }));
    } else if (m_sweepDepth > 0) {
        m_pendingFires.push_back(&b);  // after the running sweep, not inside it
    } else if (b.id == ids::LIGHTNING) {
        lightningNow(b);
    } else {
        bombNow(b);
    }
}

// Fires in the order reached. Each fire may sweep and queue more, and the depth test keeps that
// work out of a sweep still running.
void Board::drainFires() {
    while (m_sweepDepth == 0 && !m_pendingFires.empty()) {
        bubbleInfo* b = m_pendingFires.front();
        m_pendingFires.pop_front();
        if (b->id == ids::LIGHTNING) lightningNow(*b);
        else if (b->id == ids::BOMB) bombNow(*b);
    }
}

void Board::lightningBomb(bubbleInfo& b) {
    Scope scope(*this);
    if (b.fired) return;
    b.fired = true;
    lightningNow(b);
}

// On a shown line the sweep follows the hit animation by 0.5 s; off screen it runs at once and
// without the bolt.
void Board::lightningNow(bubbleInfo& b) {
    removeFromBoard(b);
    if (lineShown(b.col)) {
        m_ports.view->lightningHit(b, b.row > 5);
        bubbleInfo* p = &b;
        m_ports.scheduler->after(0.5, guarded([this, p] {
            Scope scope(*this);
            lightningSweep(*p, true);
            emitHitEnd(false, false);
        }));
    } else {
        lightningSweep(b, false);
        emitHitEnd(false, false);
    }
}

void Board::lightningSweep(bubbleInfo& b, bool bolt) {
    if (bolt) m_ports.view->lightningBolt(b);
    m_ports.cues->playLighting();
    ++m_sweepDepth;
    int slots = slotsOfLine(b.col);
    for (int s = 0; s < slots; ++s) {
        if (bubbleInfo* x = getBubbleByRowAndCol(s, b.col)) addCleanBubble(*x);
    }
    --m_sweepDepth;
    drainFires();
}

void Board::bomb(bubbleInfo& b) {
    Scope scope(*this);
    if (b.fired) return;
    b.fired = true;
    bombNow(b);
}

void Board::bombNow(bubbleInfo& b) {
    m_ports.cues->playBomb();
    removeFromBoard(b);
    bool shown = lineShown(b.col);
    if (shown) {
        auto once = std::make_shared<bool>(false);
        // The blast below does not wait for the animation; the hit end does. `once` keeps a second
        // completion from ending the hit twice.
        m_ports.view->bombHit(b, guarded([this, once] {
            if (*once) return;
            *once = true;
            emitHitEnd(false, false);
        }));
    }
    cleanCheck();
    NearList near = getNearLinked(b.cell(), NearMode::Plain);
    ++m_sweepDepth;
    for (bubbleInfo* x : near) addCleanBubble(*x);
    --m_sweepDepth;
    drainFires();
    if (!shown) emitHitEnd(false, false);
}

// Marks ordinary bubbles to drop even where they are still supported: `markHeld` passes over them
// and `checkFall` then collects them. Null entries are allowed.
void Board::bossBomb(const BubbleList& cells) {
    for (bubbleInfo* c : cells) {
        if (c && c->id < ids::CHICK) {
            c->mustFall = true;
            c->state = 0;
        }
    }
}

bool Board::checkWin() {
    if (levelType == LevelType::TopLine) {
        if (collection.size() < static_cast<std::size_t>(EVEN_SLOTS)) collection.resize(EVEN_SLOTS, 0);
        for (int s = 0; s < EVEN_SLOTS; ++s) {
            // Recounted at every call, so a slot that is filled again drops back to 0.
            collection[static_cast<std::size_t>(s)] = getBubbleByRowAndCol(s, 0) ? 0 : 1;
        }
    } else if (levelType == LevelType::Wheel) {
        if (collection.empty()) collection.push_back(0);
        if (m_show.size() == 1) collection[0] = 1;
    }
    return getCollection() >= levelNeed;
}

void Board::emitHitEnd(bool ended, bool special) { enqueue({ended, special, {}}); }

// Shares the queue with hit ends, so `rest` runs after the ends already waiting.
void Board::afterEnds(std::function<void()> rest) { enqueue({false, false, std::move(rest)}); }

void Board::enqueue(Pending p) {
    // What a running resolution asks for goes before what was already waiting, so the calls
    // come in the order they would have had if each had run inside the one that asked for it.
    if (m_draining) m_batch.push_back(std::move(p));
    else m_pendingEnds.push_back(std::move(p));
    if (m_scopeDepth == 0) drainEnds();
}

void Board::drainEnds() {
    if (m_draining) return;
    m_draining = true;
    std::weak_ptr<int> alive = m_alive;
    while (!m_pendingEnds.empty()) {
        Pending p = std::move(m_pendingEnds.front());
        m_pendingEnds.pop_front();
        ++m_scopeDepth;
        if (p.rest) p.rest();
        else if (hitEnd) hitEnd(p.ended, p.special);
        if (alive.expired()) return;  // the owner dropped the board inside its resolution
        --m_scopeDepth;
        // If A and B wait and A asks for C and D, the queue becomes C, D, B.
        m_pendingEnds.insert(m_pendingEnds.begin(), std::make_move_iterator(m_batch.begin()),
                             std::make_move_iterator(m_batch.end()));
        m_batch.clear();
    }
    m_draining = false;
}

namespace {
struct FallenFire {
    BubbleList list;
    std::function<void()> afterEach;
    std::function<void()> done;
    std::size_t next = 0;
};
}  // namespace

void Board::fireFallen(const BubbleList& setAside, std::function<void()> afterEach, std::function<void()> done) {
    auto job = std::make_shared<FallenFire>(FallenFire{setAside, std::move(afterEach), std::move(done)});
    fireNextFallen(std::move(job));
}

// Fires one set-aside bubble per step and returns through the end queue, so the board settles
// between two. A delayed sweep or animation is not waited for, as its end is not queued yet.
void Board::fireNextFallen(std::shared_ptr<void> state) {
    auto job = std::static_pointer_cast<FallenFire>(state);
    if (job->next >= job->list.size()) {
        if (job->done) job->done();
        return;
    }
    bubbleInfo* b = job->list[job->next++];
    Scope scope(*this);
    cleanCheck();
    linkedBubbles.clear();
    if (b->id == ids::LIGHTNING) lightningBomb(*b);
    else if (b->id == ids::BOMB) bomb(*b);
    afterEnds(guarded([this, job] {
        if (job->afterEach) job->afterEach();
        fireNextFallen(job);
    }));
}

// Wraps a delayed call so that it does nothing once the board is gone. It does not protect records
// or other objects the call captured.
std::function<void()> Board::guarded(std::function<void()> fn) {
    std::weak_ptr<int> alive = m_alive;
    return [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    };
}

}  // namespace board
