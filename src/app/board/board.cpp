/*
 * Builds a level's bubbles from a validated layout and keeps them findable by cell. The records
 * live in m_pool and the lists point into it: m_show holds the board in order, and the index
 * (m_tile with its counts) mirrors it by cell. Additions and removals must therefore go through
 * addShowBubble and removeFromBoard, which change both. The queue and the queries read the list
 * and the index to pick colours, visible bubbles and empty cells. clone copies the whole state by
 * translating each record pointer into the copy's own pool.
 */
#include "app/board/board.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace ids = bubbleIdTable;

namespace {

class NullView final : public IBoardView {};
class NullCues final : public ICues {};
NullView g_nullView;  // stateless do-nothing ports, shared
NullCues g_nullCues;

}  // namespace

Board::Board(const BoardSetup& setup, BoardPorts ports)
    : levelType(setup.levelType),
      skillEnable(setup.skillEnable),
      fricNum(setup.fricNum),
      easyModel(setup.easyModel),
      m_ports(ports),
      m_centre(setup.centre),
      m_shooter{setup.centre.x + SHOOT_OFFSET_X, setup.centre.y + SHOOT_OFFSET_Y},
      m_screenHeight(setup.screenHeight) {
    // A missing view or cue port becomes a shared object that does nothing, so the rest of the
    // code can call it without a null test.
    if (!m_ports.view) m_ports.view = &g_nullView;
    if (!m_ports.cues) m_ports.cues = &g_nullCues;
}

Board::~Board() = default;

Result<std::unique_ptr<Board>> Board::create(const levelLayout& layout, const BoardSetup& setup,
                                             BoardPorts ports) {
    if (!ports.random || !ports.scheduler) {
        return Error{layout.fileName + ": the board needs a random source and a scheduler"};
    }
    if (auto e = validateLevelLayout(layout, setup.levelType)) return *e;
    if (!isFinite(setup.centre) || !std::isfinite(setup.screenHeight)) {
        return Error{layout.fileName + ": the screen centre and height must be finite numbers"};
    }

    std::unique_ptr<Board> b(new Board(setup, ports));
    Board& m = *b;
    IRandom& rnd = *ports.random;
    m.levelNeed = setup.levelType == LevelType::Wheel ? 1 : layout.need;
    m.shootNum = setup.initStepNum;

    if (m.levelType == LevelType::Wheel) {
        // The grid node's origin moves onto the (last listed) god, so the wheel turns about it.
        for (const auto& s : layout.specialList) {
            if (s.id == ids::CHICK && !s.cells.empty()) {
                // The offset is measured from the cell at row 5, column 5, so a god already there
                // gives 0 and 0. gridRestPos adds the offset to the grid's resting place.
                Point g = getPosByRowAndCol(s.cells[0].row, s.cells[0].col);
                Point c = getPosByRowAndCol(5, 5);
                m.offx = g.x - c.x;
                m.offy = g.y - c.y;
            }
        }
    }

    // The order of these loops matters twice: it fixes the order of the random draws, so the same
    // random sequence gives the same board, and the order of m_show, where a later record takes
    // over the index of a shared cell.
    for (const auto& g : layout.groudRandomList) {
        // Draws count from 1, hence the minus 1: with three colours a draw of 3 picks entry 2.
        // There is one draw per group, so its cells share a colour.
        int colour = g.colours[static_cast<std::size_t>(rnd.random(static_cast<int>(g.colours.size())) - 1)];
        for (Cell c : g.cells) m.createShowBubble(c.row, c.col, colour);
    }
    // The position in fixedList is itself the colour id, 0 to 4.
    for (int i = 0; i < 5; ++i) {
        for (Cell c : layout.fixedList[static_cast<std::size_t>(i)]) m.createShowBubble(c.row, c.col, i);
    }
    // Unlike the groups above, each cell here draws its own colour.
    for (Cell c : layout.pureRandomList) m.createShowBubble(c.row, c.col, rnd.random(5) - 1);
    for (const auto& s : layout.specialList) {
        for (Cell c : s.cells) m.createShowBubble(c.row, c.col, s.id);
    }

    m.checkWin();
    // A wheel gets a single open entry to match its need of 1. Animal and boss levels need as many
    // as were really placed, which replaces the layout's number; top-line levels keep that number.
    switch (m.levelType) {
        case LevelType::Wheel: m.collection.assign(1, 0); break;
        case LevelType::Animals:
        case LevelType::Bosses: m.levelNeed = static_cast<int>(m.collection.size()); break;
        case LevelType::TopLine: break;
    }
    return b;
}

bubbleInfo& Board::newRecord() {
    bubbleInfo& b = m_pool.emplace_back();
    // Serials start at 1 and equal the pool index plus 1, which clone relies on. Records must
    // therefore never be erased or reordered in the pool, even after they leave the board.
    b.serial = static_cast<std::uint32_t>(m_pool.size());
    return b;
}

// ---------------------------------------------------------------- grid index

bubbleInfo*& Board::slot(Cell c) {
    if (m_tile.empty()) {
        m_tileBase = c.col;
    }
    if (c.col < m_tileBase) {
        auto grow = static_cast<std::size_t>(m_tileBase - c.col);
        m_tile.insert(m_tile.begin(), grow, {});
        m_tileCount.insert(m_tileCount.begin(), grow, {});
        m_lineCount.insert(m_lineCount.begin(), grow, 0);
        m_tileBase = c.col;
    }
    auto line = static_cast<std::size_t>(c.col - m_tileBase);
    if (line >= m_tile.size()) {
        m_tile.resize(line + 1);
        m_tileCount.resize(line + 1);
        m_lineCount.resize(line + 1, 0);
    }
    return m_tile[line][static_cast<std::size_t>(c.row - INDEX_MIN_SLOT)];
}

void Board::indexAdd(bubbleInfo& b) {
    b.onBoard = true;
    Cell c = b.cell();
    if (!isIndexable(c)) return;  // out of the index's reach; listed but never looked up
    bubbleInfo*& s = slot(c);
    // Worked out after the call to slot, which may have created the line or moved the base.
    auto line = static_cast<std::size_t>(c.col - m_tileBase);
    auto& count = m_tileCount[line][static_cast<std::size_t>(c.row - INDEX_MIN_SLOT)];
    // Counts the records beyond the first in a cell: three in one cell add 2.
    if (count > 0) ++m_duplicates;
    if (count < 255) ++count;
    s = &b;  // the later record is the one indexed
    ++m_lineCount[line];
    if (c.col > m_maxCol) m_maxCol = c.col;
}

void Board::indexRemove(bubbleInfo& b) {
    b.onBoard = false;
    Cell c = b.cell();
    if (!isIndexable(c) || m_tile.empty() || c.col < m_tileBase) return;
    auto line = static_cast<std::size_t>(c.col - m_tileBase);
    if (line >= m_tile.size()) return;
    auto si = static_cast<std::size_t>(c.row - INDEX_MIN_SLOT);
    auto& count = m_tileCount[line][si];
    if (count == 0) return;
    --count;
    --m_lineCount[line];
    if (count > 0) {
        --m_duplicates;
        // If A and then B were added to one cell, B is indexed. Removing B must bring A back,
        // while removing A leaves the index as it is.
        if (m_tile[line][si] == &b) {
            // Another record shares the cell: the last of them in board order takes the index.
            m_tile[line][si] = nullptr;
            for (auto it = m_show.rbegin(); it != m_show.rend(); ++it) {
                // A batch removal sweeps m_show only afterwards, so the list can still hold
                // records already taken off; onBoard tells them apart.
                if (*it != &b && (*it)->onBoard && (*it)->cell() == c) {
                    m_tile[line][si] = *it;
                    break;
                }
            }
        }
    } else {
        m_tile[line][si] = nullptr;
    }
    // Emptying any other line cannot lower the maximum, so the scan is skipped for those.
    if (m_lineCount[line] == 0 && c.col == m_maxCol) recountMaxCol();
}

void Board::recountMaxCol() {
    m_maxCol = 0;
    for (int i = static_cast<int>(m_lineCount.size()) - 1; i >= 0; --i) {
        if (m_lineCount[static_cast<std::size_t>(i)] > 0) {
            m_maxCol = std::max(0, i + m_tileBase);
            return;
        }
    }
}

bubbleInfo* Board::getBubbleByRowAndCol(int row, int col) const {
    Cell c{row, col};
    // A lookup outside the stored lines answers null and, unlike slot, never grows the index.
    if (!isIndexable(c) || m_tile.empty() || col < m_tileBase) return nullptr;
    auto line = static_cast<std::size_t>(col - m_tileBase);
    if (line >= m_tile.size()) return nullptr;
    return m_tile[line][static_cast<std::size_t>(row - INDEX_MIN_SLOT)];
}

// Rebuilds the index from the records' present cells. indexRemove finds a record by its current
// row and column, so changing those on a listed record leaves the index stale until this runs.
// m_tileBase needs no reset, since slot sets it anew when the index is empty.
void Board::resetShowBubblesTile() {
    m_tile.clear();
    m_tileCount.clear();
    m_lineCount.clear();
    m_maxCol = 0;
    m_duplicates = 0;
    for (bubbleInfo* b : m_show) indexAdd(*b);
}

bool Board::cellFree(Cell c) const { return at(c) == nullptr; }

bool Board::cellUsable(Cell c) const {
    if (!isIndexable(c)) return false;
    // A wheel accepts any free cell the index can hold; the other level types also need it to be
    // within the board.
    if (levelType != LevelType::Wheel && !isOnBoard(c)) return false;
    return cellFree(c);
}

bool Board::lineShown(int col) const {
    int i = col - m_shownBase;
    if (i < 0 || i >= static_cast<int>(m_shown.size())) return false;
    return m_shown[static_cast<std::size_t>(i)] != 0;
}

void Board::setLineShown(int col, bool shown) {
    // This list has its own base, separate from the index. With base 0, setting column -1 inserts
    // one entry and column 0 moves to position 1. Columns never set read as not shown.
    if (col < m_shownBase) {
        m_shown.insert(m_shown.begin(), static_cast<std::size_t>(m_shownBase - col), 0);
        m_shownBase = col;
    }
    auto i = static_cast<std::size_t>(col - m_shownBase);
    if (i >= m_shown.size()) m_shown.resize(i + 1, 0);
    m_shown[i] = shown ? 1 : 0;
}

// ---------------------------------------------------------------- board list

bubbleInfo& Board::createShowBubble_shadow(int row, int col, int id) {
    bubbleInfo& s = newRecord();
    s.row = row;
    s.col = col;
    s.id = id;
    s.shadow = true;
    addShowBubble(s);
    return s;
}

bubbleInfo& Board::createShowBubble(int row, int col, int id) {
    // create looks for CHICK in the layout to centre the wheel, but the record on the board
    // carries GOD.
    if (levelType == LevelType::Wheel && id == ids::CHICK) id = ids::GOD;
    bubbleInfo& b = newRecord();
    b.id = id;
    b.row = row;
    b.col = col;
    b.color = id;
    if (id == ids::EATER) b.hp = 3;
    if (id == ids::WANDERER) b.color = m_ports.random->random(5) - 1;
    if (id == ids::BOSS || ids::isAnimal(id)) {
        collection.push_back(0);
        // Groups count from 1 across bosses and animals together, and group n owns entry n - 1 of
        // collection. If a boss comes first and an animal second, the animal is group 2:
        // animalBubbles grows to two lists and the first stays empty.
        b.group = static_cast<int>(collection.size());
        b.color = -1;
        b.bossColor = -1;
        auto& pieces = id == ids::BOSS ? bossBubbles : animalBubbles;
        if (pieces.size() < static_cast<std::size_t>(b.group)) pieces.resize(static_cast<std::size_t>(b.group));
        BubbleList& piece = pieces[static_cast<std::size_t>(b.group - 1)];
        piece.assign(1, &b);
        // The piece's own record comes first in its list, then its shadows, which carry the same
        // id and group so that any cell of the piece leads back to the whole.
        for (Cell c : getshadowPos(row, col, id)) {
            bubbleInfo& s = createShowBubble_shadow(c.row, c.col, id);
            s.group = b.group;
            s.color = b.color;
            s.bossColor = b.bossColor;
            piece.push_back(&s);
        }
    }
    addShowBubble(b);
    return b;
}

void Board::addShowBubble(bubbleInfo& b) {
    // A second listing would raise the cell's count twice while a removal lowers it once.
    if (b.onBoard) return;
    b.check = 0;  // a record coming back (a shot taken back, a wanderer) carries no stale mark
    m_show.push_back(&b);
    indexAdd(b);
}

bool Board::removeFromBoard(bubbleInfo& b) {
    if (!b.onBoard) return false;
    auto it = std::find(m_show.begin(), m_show.end(), &b);
    if (it == m_show.end()) return false;
    m_show.erase(it);
    indexRemove(b);
    return true;
}

void Board::removeFromBoard(const BubbleList& list) {
    bool any = false;
    // Null entries, records already off the board and repeats are skipped, since the first pass
    // over a record clears its onBoard.
    for (bubbleInfo* b : list) {
        if (b && b->onBoard) {
            indexRemove(*b);  // clears onBoard, which marks it for the sweep below
            any = true;
        }
    }
    // One sweep removes the whole batch and keeps the order of the rest, which decides who takes
    // over a shared cell.
    if (any) std::erase_if(m_show, [](bubbleInfo* b) { return !b->onBoard; });
}

bool Board::removeShowBubbleByRowAndCol(int row, int col) {
    bubbleInfo* b = getBubbleByRowAndCol(row, col);
    return b && removeFromBoard(*b);
}

int Board::getCollection() const {
    return static_cast<int>(std::count(collection.begin(), collection.end(), 1));
}

BubbleList Board::freeAnimal(const bubbleInfo& cell) {
    if (!ids::isAnimal(cell.id) || cell.group < 1 || static_cast<std::size_t>(cell.group) > animalBubbles.size()) {
        return {};
    }
    // Moving the list out makes this work once per piece: a second call for the same group,
    // through whichever of its cells, finds it empty and returns nothing, so the piece is neither
    // counted nor removed again.
    BubbleList piece = std::move(animalBubbles[static_cast<std::size_t>(cell.group - 1)]);
    animalBubbles[static_cast<std::size_t>(cell.group - 1)].clear();
    if (piece.empty()) return {};
    if (static_cast<std::size_t>(cell.group) <= collection.size()) {
        collection[static_cast<std::size_t>(cell.group - 1)] = 1;
    }
    removeFromBoard(piece);
    return piece;
}

// ---------------------------------------------------------------- queue and queries

std::vector<int> Board::getColorMax() const {
    std::array<bool, 5> seen{};
    std::vector<int> out;
    for (const bubbleInfo* b : m_show) {
        // A boss is judged by bossColor because its plain colour is set to -1 at creation. Colours
        // come out in the order they first appear in m_show.
        int c = b->id == ids::BOSS ? b->bossColor : b->color;
        if (ids::isColour(c) && !seen[static_cast<std::size_t>(c)]) {
            seen[static_cast<std::size_t>(c)] = true;
            out.push_back(c);
            if (out.size() == 5) break;
        }
    }
    // With no colour on the board all five are offered, so a caller drawing from the list never
    // faces an empty one.
    if (out.empty()) out = {0, 1, 2, 3, 4};
    return out;
}

BubbleList Board::getCanCleans() {
    cleanCheck();
    BubbleList out;
    for (int s = 0; s < EVEN_SLOTS; ++s) {
        // Searches from the highest column down and stops at the first bubble, whether or not it
        // qualifies. If slot 3 is empty in columns 9 and 8 and filled in 7, only the bubble in 7
        // is considered.
        for (int l = m_maxCol; l >= 0; --l) {
            bubbleInfo* b = getBubbleByRowAndCol(s, l);
            if (!b) continue;
            if (b->id == ids::BOSS || !getNearLinked(*b, NearMode::Match, true).empty()) out.push_back(b);
            break;
        }
    }
    return out;
}

bubbleInfo& Board::createWaitBubble(std::optional<int> id, bool atFront) {
    int v = 0;
    if (id) {
        v = *id;
    } else {
        std::vector<int> colours = getColorMax();
        // Drawn even when the easy mode replaces the result below, so both modes use one random
        // number here.
        v = colours[static_cast<std::size_t>(m_ports.random->random(static_cast<int>(colours.size())) - 1)];
        if (easyModel) {
            // Picks a colour that can be matched now and is not yet waiting. If the slots offer 1,
            // 4 and 2 in that order and 2 is already queued, v ends as 4; if nothing qualifies,
            // the random draw stands.
            for (bubbleInfo* c : getCanCleans()) {
                int colour = c->id == ids::BOSS ? c->bossColor : c->color;
                if (!ids::isColour(colour)) continue;
                bool queued = std::any_of(waitBubbles.begin(), waitBubbles.end(),
                                          [&](const bubbleInfo* w) { return w->color == colour; });
                if (!queued) v = colour;  // the last qualifying slot wins
            }
        }
    }
    bubbleInfo& b = newRecord();
    b.id = v;
    b.color = v;
    b.mustFall = v == ids::LAVA;
    b.pos = m_shooter;
    m_ports.view->createBubbleSprite(b, silence);
    if (atFront) waitBubbles.insert(waitBubbles.begin(), &b);
    else waitBubbles.push_back(&b);
    return b;
}

// The number of columns counted from 0: a highest column of 11 gives 12. An empty board gives 1,
// the same as one that fills only column 0.
int Board::getColMax() const { return m_show.empty() ? 1 : m_maxCol + 1; }

BubbleList Board::getVisibleBubbles() {
    checkBaseLinked();
    if (levelType == LevelType::Wheel) return m_show;
    BubbleList out;
    // At most the nine highest columns count as visible: a maximum of 20 gives 12 to 20, a maximum
    // of 5 gives 0 to 5.
    int lo = std::max(m_maxCol - 8, 0);
    for (int s = 0; s < EVEN_SLOTS; ++s) {
        for (int l = lo; l <= m_maxCol; ++l) {
            if (bubbleInfo* b = getBubbleByRowAndCol(s, l)) out.push_back(b);
        }
    }
    return out;
}

BubbleList Board::getAllMonsterBubbles() {
    BubbleList all = getVisibleBubbles();
    std::erase_if(all, [](const bubbleInfo* b) { return b->id != ids::MONSTER; });
    return all;
}

std::optional<Cell> Board::getNullPos() {
    checkBaseLinked();  // anchors now carry state 1
    cleanCheck();
    int lo = levelType == LevelType::Wheel ? 0 : std::max(m_maxCol - 8, 0);
    std::vector<Cell> kept;
    for (int s = 0; s < ODD_SLOTS; ++s) {
        for (int l = lo; l <= m_maxCol; ++l) {
            Cell c{s, l};
            if (!cellFree(c)) continue;
            // A free cell is kept if it touches at least one bubble and none of them is an anchor;
            // a single neighbour with state 1 rules it out.
            NearList near = getNearLinked(c, NearMode::Plain, true);
            if (near.empty()) continue;
            bool anchorNext = std::any_of(near.begin(), near.end(), [](const bubbleInfo* n) { return n->state == 1; });
            if (!anchorNext) kept.push_back(c);
        }
    }
    // Without a candidate no random number is drawn.
    if (kept.empty()) return std::nullopt;
    return kept[static_cast<std::size_t>(m_ports.random->random(static_cast<int>(kept.size())) - 1)];
}

Point Board::gridRestPos() const {
    return {m_centre.x + GRID_NODE_OFFSET_X + offx, m_centre.y + GRID_NODE_OFFSET_Y + offy};
}

}  // namespace board

namespace board {

// Copies the state directly instead of going through create, so it needs no layout and draws no
// random numbers. The copy talks to the ports given here, not to the original's.
std::unique_ptr<Board> Board::clone(BoardPorts ports) const {
    BoardSetup setup;
    setup.levelType = levelType;
    setup.fricNum = fricNum;
    setup.easyModel = easyModel;
    setup.skillEnable = skillEnable;
    setup.centre = m_centre;
    setup.screenHeight = m_screenHeight;
    std::unique_ptr<Board> c(new Board(setup, ports));
    Board& m = *c;
    // The pool must be copied before anything is mapped, because map hands out addresses inside
    // the new pool. A record pointer copied without map would let the clone change the original's
    // bubbles.
    m.m_pool = m_pool;
    // Records keep their pool index as serial - 1, so every pointer maps by serial.
    auto map = [&m](const bubbleInfo* b) -> bubbleInfo* {
        return b ? &m.m_pool[static_cast<std::size_t>(b->serial - 1)] : nullptr;
    };
    auto mapList = [&map](const BubbleList& l) {
        BubbleList out;
        out.reserve(l.size());
        for (const bubbleInfo* b : l) out.push_back(map(b));
        return out;
    };
    m.waitBubbles = mapList(waitBubbles);
    m.flyBubbles = mapList(flyBubbles);
    m.flyBubbles2 = mapList(flyBubbles2);
    m.linkedBubbles = mapList(linkedBubbles);
    m.cleanBubbles = mapList(cleanBubbles);
    m.fallBubbles = mapList(fallBubbles);
    m.collection = collection;
    m.levelNeed = levelNeed;
    m.shootNum = shootNum;
    m.silence = silence;
    m.lastBubble = map(lastBubble);
    for (const BubbleList& l : bossBubbles) m.bossBubbles.push_back(mapList(l));
    for (const BubbleList& l : animalBubbles) m.animalBubbles.push_back(mapList(l));
    m.offx = offx;
    m.offy = offy;
    m.m_show = mapList(m_show);
    // The copied index still points at the original's records until the loop below redirects each
    // slot; empty slots stay null. The counts hold no pointers and are copied as they are.
    m.m_tile = m_tile;
    for (auto& line : m.m_tile)
        for (bubbleInfo*& s : line) s = map(s);
    m.m_tileCount = m_tileCount;
    m.m_lineCount = m_lineCount;
    m.m_tileBase = m_tileBase;
    m.m_maxCol = m_maxCol;
    m.m_duplicates = m_duplicates;
    m.m_shown = m_shown;
    m.m_shownBase = m_shownBase;
    m.m_shooter = m_shooter;
    for (const auto& e : m_pendingEnds) m.m_pendingEnds.push_back(e);
    for (const bubbleInfo* b : m_pendingFires) m.m_pendingFires.push_back(map(b));
    return c;
}

}  // namespace board
