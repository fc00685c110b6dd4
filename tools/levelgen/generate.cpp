/*
 * Builds level layouts from a plan and a seed, and assembles them into the level set and its
 * config text. An attempt passes one Draft through fixed stages: the shape marks cells, pieces
 * claim some, loose bubbles are dropped, special kinds replace others, and painting colours what
 * is left. generateLayout repeats this with a fresh random stream until the rules find no problem.
 * The stages share that stream, so adding, removing or reordering a random draw changes the
 * layouts a seed yields.
 */
#include "generate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/board/bubble.h"
#include "rng.h"
#include "rules.h"

namespace levelgen {

using namespace board;
namespace ids = bubbleIdTable;

namespace {

using Key = std::pair<int, int>;  // (row, col)
// In a Cell, col is the line counted down from the top and row the slot along that line. Keys sort
// by slot first, so walking a map runs down the board slot by slot; code that needs line order
// sorts for itself.
Key key(Cell c) { return {c.row, c.col}; }

/// Hex distance on the staggered grid (odd lines shifted right).
int hexDistance(Cell a, Cell b) {
    // Turns the staggered grid into skewed axes on which a hex step changes the coordinates
    // evenly. The cell {5, 6} becomes (2, 6) and {5, 7} becomes (2, 7), so their distance is (0 +
    // 1 + 1) / 2 = 1.
    auto cube = [](Cell c) {
        int q = c.row - (c.col - (isOddLine(c.col) ? 1 : 0)) / 2;
        return std::pair{q, c.col};
    };
    auto [aq, ar] = cube(a);
    auto [bq, br] = cube(b);
    int dq = aq - bq, dr = ar - br;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

// The wheel's centre: shapeMask measures its rings from here, keepConnected uses it as the anchor,
// and toLayout lists it as the chick.
constexpr Cell kGod{5, 6};

// The working state of one attempt. The map holds each cell a piece covers, while the two lists
// keep just the heads, which is what the layout stores. A cell missing from the map is empty
// space, which is not the same as -1.
struct Draft {
    std::map<Key, int> cells;  // id, or -1 for a colour still to choose
    std::vector<Cell> bossHeads;
    std::vector<std::pair<int, Cell>> animals;  // kind, head
};

bool inBoard(Cell c, LevelType type) {
    if (type == LevelType::Wheel) return isIndexable(c);
    return isOnBoard(c);
}

/// Drops cells no chain of neighbours ties to the anchors (line 0, or the god).
void keepConnected(Draft& d, LevelType type) {
    std::set<Key> seen;
    std::vector<Cell> todo;
    for (const auto& [k, id] : d.cells) {
        bool anchor = type == LevelType::Wheel ? Cell{k.first, k.second} == kGod : k.second == 0;
        // What hangs on a boss stays as well, as the boss's own cells count as anchors.
        if (type == LevelType::Bosses && id == ids::BOSS) anchor = true;
        if (anchor) {
            seen.insert(k);
            todo.push_back({k.first, k.second});
        }
    }
    while (!todo.empty()) {
        Cell c = todo.back();
        todo.pop_back();
        for (Cell n : neighbourCells(c)) {
            if (d.cells.count(key(n)) && !seen.count(key(n))) {
                seen.insert(key(n));
                todo.push_back(n);
            }
        }
    }
    for (auto it = d.cells.begin(); it != d.cells.end();) {
        // Just plain bubbles are dropped. A piece stays even when nothing ties it, so the heads
        // listed in the draft still match its cells.
        if (!seen.count(it->first) && it->second == -1) it = d.cells.erase(it);
        else ++it;
    }
}

void shapeMask(const LevelPlan& p, Rng& r, Draft& d) {
    if (p.type == LevelType::Wheel) {
        int R = p.lines;
        for (int l = kGod.col - R; l <= kGod.col + R; ++l) {
            // The range is wider than the board on purpose; the board test below removes the
            // surplus.
            for (int s = -2; s <= 12; ++s) {
                Cell c{s, l};
                int dist = hexDistance(c, kGod);
                if (dist == 0 || dist > R || !isOnBoard(c)) continue;
                bool keep = true;
                // With R = 4 the ring at distance 3 keeps about a third of its cells, which opens
                // a gap between the rim and the core. Neither shape thins the ring at distance 1,
                // so the god keeps its hold on the rest.
                if (p.shape == Shape::Ring && dist == R - 1 && R >= 3) keep = (s + l) % 3 == 0;
                if (p.shape == Shape::Spokes && dist >= 2) keep = !r.chance(0.22);
                if (keep) d.cells[key(c)] = -1;
            }
        }
        d.cells[key(kGod)] = ids::CHICK;
        return;
    }
    int n = p.lines;
    for (int l = 0; l < n; ++l) {
        int slots = slotsOfLine(l);
        for (int s = 0; s < slots; ++s) {
            bool keep = true;
            // The shapes leave the top lines whole, from one line for Holes to three for Vee, so
            // the parts below have something to hang from.
            switch (p.shape) {
                case Shape::Pyramid: keep = l < 2 || (s >= l / 3 && s < slots - l / 3); break;
                // Works in pairs of slots and leaves out each third pair, such as slots 4 and 5.
                case Shape::Columns: keep = l < 2 || (s / 2) % 3 != 2; break;
                case Shape::Zigzag: keep = l < 2 || (s + l / 2) % 5 != 0; break;
                case Shape::Vee: keep = l < 3 || std::abs(2 * s + (l & 1) - 10) >= l - 2; break;
                case Shape::Holes: keep = l < 1 || !r.chance(0.16); break;
                default: break;
            }
            if (keep) d.cells[{s, l}] = -1;
        }
    }
}

// Tests each cell, the head and those it covers, before writing the first one, so a refused piece
// leaves the draft untouched and the caller can try elsewhere.
bool placePiece(Draft& d, int kind, Cell head, LevelType type) {
    std::vector<Cell> cells = getshadowPos(head.row, head.col, kind);
    cells.push_back(head);
    for (Cell c : cells) {
        // Pieces keep off line 0 and the line under it, so they hang by bubbles that can go.
        if (!inBoard(c, type) || c.col < 2) return false;
        auto it = d.cells.find(key(c));
        // Empty space and uncoloured bubbles may both be taken; a cell that holds another piece
        // may not.
        if (it != d.cells.end() && it->second != -1) return false;
        // Animals never touch each other: each hangs by bubbles the player can cut.
        if (ids::isAnimal(kind)) {
            for (Cell n : neighbourCells(c)) {
                auto jt = d.cells.find(key(n));
                if (jt != d.cells.end() && ids::isAnimal(jt->second)) return false;
            }
        }
    }
    for (Cell c : cells) d.cells[key(c)] = kind;
    return true;
}

void placePieces(const LevelPlan& p, Rng& r, Draft& d) {
    int n = p.lines;
    if (p.type == LevelType::Bosses) {
        // The curtain below the first boss: every other bubble or so, so shots find a way in.
        for (auto it = d.cells.begin(); it != d.cells.end();) {
            bool curtain = it->first.second >= n - 2 && it->second == -1;
            if (curtain && r.chance(0.45)) it = d.cells.erase(it);
            else ++it;
        }
        // The boss that fights first hangs at the bottom where shots reach it; the others wait
        // higher up, behind bubbles the player clears on the way.
        std::vector<int> slots = {5, 2, 8, 5};
        // Decides by chance which side the second boss takes; the third gets the other. A single
        // boss is free to stand anywhere from slot 2 to 8.
        if (r.chance(0.5)) std::swap(slots[1], slots[2]);
        if (p.pieces == 1) slots[0] = 2 + r.below(7);
        // Later bosses stand a line or two up, behind a ragged curtain of bubbles.
        int cover = p.difficulty > 0.6 ? 2 : p.difficulty > 0.3 ? 1 : 0;
        for (int i = 0; i < p.pieces && i < static_cast<int>(slots.size()); ++i) {
            Cell h{slots[static_cast<std::size_t>(i)], std::max(3, n - 2 - cover - 3 * i)};
            if (h.col % 2 && h.row > 8) h.row = 8;
            // A boss that doesn't fit is passed over; the shorter list makes generateLayout reject
            // the attempt.
            if (placePiece(d, ids::BOSS, h, p.type)) d.bossHeads.push_back(h);
        }
        return;
    }
    if (p.type != LevelType::Animals) return;
    std::vector<int> kinds;
    for (int i = 0; i < p.pieces; ++i) {
        int k = p.pieceKinds[static_cast<std::size_t>(r.below(static_cast<int>(p.pieceKinds.size())))];
        kinds.push_back(k);
    }
    // Overwrites the first drawn kind, so the new animal is certain to be tried. This needs a plan
    // with at least one piece.
    if (p.introduces && ids::isAnimal(p.introduces)) kinds[0] = p.introduces;
    for (int k : kinds) {
        for (int tries = 0; tries < 60; ++tries) {
            int lo = std::max(2, n / 2 - 1);
            int hi = k == ids::CHICK ? n - 1 : n - 2;
            if (hi < lo) hi = lo;
            Cell h{r.below(11), lo + r.below(hi - lo + 1)};
            // These heads keep away from the side edges. A rejected position still uses up one of
            // the 60 tries, and an animal that finds no place leaves the list short.
            if (k == ids::EAGLE && (h.row < 1 || h.row > 8)) continue;
            if (k == ids::DOG && (h.row < 1 || h.row > 9)) continue;
            if (!isOnBoard(h)) continue;
            if (placePiece(d, k, h, p.type)) {
                d.animals.push_back({k, h});
                break;
            }
        }
    }
}

// The ranges grow with difficulty: at 0.5 a level gets 2 to 5 mystery bubbles and 1 to 3 inert
// ones. Kinds not named here get 0.
int countFor(int kind, double dif, Rng& r) {
    switch (kind) {
        case ids::LIGHTNING:
        case ids::BOMB: return 1 + r.below(2 + static_cast<int>(dif * 2));
        case ids::MYSTERY: return 2 + r.below(2 + static_cast<int>(dif * 4));
        case ids::INERT: return 1 + r.below(2 + static_cast<int>(dif * 2));
        case ids::BLOCKER: return 2 + r.below(2 + static_cast<int>(dif * 3));
        case ids::WANDERER: return 1 + r.below(2 + static_cast<int>(dif * 2));
        case ids::EATER: return 1 + (dif > 0.6 ? r.below(2) : 0);
        case ids::MONSTER: return 1 + (dif > 0.75 ? r.below(2) : 0);
        default: return 0;
    }
}

void placeSpecials(const LevelPlan& p, Rng& r, Draft& d) {
    std::vector<Cell> free;
    for (const auto& [k, id] : d.cells) {
        if (id != -1) continue;
        if (k.second == 0 && p.type != LevelType::Wheel) continue;  // the top line stays colours
        free.push_back({k.first, k.second});
    }
    // On the wheel nothing that can never leave may touch the god: it would stay for ever.
    auto allowedAt = [&](int kind, Cell c) {
        if (p.type != LevelType::Wheel || (kind != ids::INERT && kind != ids::BLOCKER && kind != ids::MONSTER)) return true;
        return !areNeighbours(c, kGod);
    };
    // At most one free cell in six becomes special: 60 free cells allow 10. The kinds share this
    // budget in list order.
    int budget = static_cast<int>(free.size()) / 6;
    std::vector<int> kinds = p.kinds;
    // The kind a level introduces goes first, so the budget always has room for it.
    if (auto it = std::find(kinds.begin(), kinds.end(), p.introduces); it != kinds.end()) std::rotate(kinds.begin(), it, it + 1);
    for (int kind : kinds) {
        // The introduced kind is certain to be used and takes no random draw; any other has an
        // even chance.
        bool present = kind == p.introduces || r.chance(0.5);
        if (!present) continue;
        int count = countFor(kind, p.difficulty, r);
        if (kind == p.introduces) count = std::max(count, kind == ids::EATER || kind == ids::MONSTER ? 1 : 2);
        for (int i = 0; i < count && budget > 0 && !free.empty(); ++i) {
            // Monsters and eaters sit low, where the player sees them work.
            std::size_t at = static_cast<std::size_t>(r.below(static_cast<int>(free.size())));
            if (kind == ids::MONSTER || kind == ids::EATER) {
                // Up to four further draws compete with the first and the lowest cell wins, which
                // favours the bottom without fixing the place.
                for (int t = 0; t < 4; ++t) {
                    std::size_t other = static_cast<std::size_t>(r.below(static_cast<int>(free.size())));
                    if (free[other].col > free[at].col) at = other;
                }
            }
            // A forbidden cell costs one of the count but no budget, and stays free for the other
            // kinds.
            if (!allowedAt(kind, free[at])) continue;
            d.cells[key(free[at])] = kind;
            // Removing the cell keeps a later special from replacing this one.
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
            --budget;
        }
    }
}

/// Same-colour groups of the painted cells, each as a list of cells.
std::vector<std::vector<Cell>> groups(const std::map<Key, int>& colour) {
    std::vector<std::vector<Cell>> out;
    std::set<Key> seen;
    for (const auto& [k, c] : colour) {
        if (seen.count(k)) continue;
        std::vector<Cell> g{{k.first, k.second}};
        seen.insert(k);
        // The list is also the queue: found cells are appended and visited in turn. It goes by
        // index because push_back may move the elements.
        for (std::size_t i = 0; i < g.size(); ++i) {
            for (Cell n : neighbourCells(g[i])) {
                auto it = colour.find(key(n));
                if (it != colour.end() && it->second == c && !seen.count(key(n))) {
                    seen.insert(key(n));
                    g.push_back(n);
                }
            }
        }
        out.push_back(std::move(g));
    }
    return out;
}

void paint(const LevelPlan& p, Rng& r, Draft& d, std::array<std::vector<Cell>, 5>& fixed) {
    std::vector<int> palette = {0, 1, 2, 3, 4};
    // Shuffles before cutting the list, so levels with fewer colours differ in which ones they
    // use. The plan may ask for at most 5, as resize would pad the list with more zeros.
    for (int i = 4; i > 0; --i) std::swap(palette[static_cast<std::size_t>(i)], palette[static_cast<std::size_t>(r.below(i + 1))]);
    palette.resize(static_cast<std::size_t>(p.colours));
    std::map<Key, int> colour;
    std::vector<Cell> order;
    for (const auto& [k, id] : d.cells)
        if (id == -1) order.push_back({k.first, k.second});
    // Goes line by line from the top, so that apart from the first cells there are usually
    // coloured neighbours to copy from.
    std::sort(order.begin(), order.end(), [](Cell a, Cell b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    for (Cell c : order) {
        std::vector<int> near;
        for (Cell n : neighbourCells(c)) {
            auto it = colour.find(key(n));
            if (it != colour.end()) near.push_back(it->second);
        }
        int col;
        // A colour appears in near once per neighbour, so common ones are likelier: beside two of
        // one colour and one of another, the first is copied two times in three.
        if (!near.empty() && r.chance(p.cluster)) col = near[static_cast<std::size_t>(r.below(static_cast<int>(near.size())))];
        else col = palette[static_cast<std::size_t>(r.below(static_cast<int>(palette.size())))];
        colour[key(c)] = col;
    }
    // Break up groups beyond the plan's size: one bubble of such a group takes another colour.
    for (int round = 0; round < 400; ++round) {
        bool changed = false;
        for (const auto& g : groups(colour)) {
            if (static_cast<int>(g.size()) <= p.maxGroup) continue;
            Cell c = g[static_cast<std::size_t>(r.below(static_cast<int>(g.size())))];
            int was = colour[key(c)];
            std::vector<int> other;
            // Prefers a colour that no neighbour has, so the changed bubble doesn't enlarge
            // another group. If each one touches, any colour but the old one will do.
            for (int k : palette) {
                bool touches = false;
                for (Cell n : neighbourCells(c)) {
                    auto it = colour.find(key(n));
                    touches |= it != colour.end() && it->second == k;
                }
                if (k != was && !touches) other.push_back(k);
            }
            if (other.empty())
                for (int k : palette)
                    if (k != was) other.push_back(k);
            colour[key(c)] = other[static_cast<std::size_t>(r.below(static_cast<int>(other.size())))];
            changed = true;
            break;
        }
        if (!changed) break;
    }
    // The index into the fixed list is the colour number itself, not its place in the shuffled
    // palette.
    for (Cell c : order) fixed[static_cast<std::size_t>(colour[key(c)])].push_back(c);
}

levelLayout toLayout(const LevelPlan& p, Draft& d, Rng& r) {
    levelLayout l;
    l.fileName = mapIdOf(p.level);
    l.need = p.type == LevelType::TopLine ? p.need : 0;
    paint(p, r, d, l.fixedList);
    std::map<int, std::vector<Cell>> singles;
    for (const auto& [k, id] : d.cells) {
        // Pieces are skipped because the map holds every cell they cover; they are added further
        // down by their heads, the wheel's chick from its fixed cell.
        if (id == -1 || ids::isPiece(id)) continue;
        singles[id].push_back({k.first, k.second});
    }
    for (auto& [id, cells] : singles) {
        std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
        l.specialList.push_back({id, cells});
    }
    if (p.type == LevelType::Wheel) l.specialList.push_back({ids::CHICK, {kGod}});
    std::map<int, std::vector<Cell>> animals;
    for (const auto& [kind, head] : d.animals) animals[kind].push_back(head);
    for (auto& [kind, heads] : animals) l.specialList.push_back({kind, heads});
    if (!d.bossHeads.empty()) {
        // The first placed (the middle or the lowest) is listed last: it fights first.
        std::vector<Cell> heads(d.bossHeads.rbegin(), d.bossHeads.rend());
        l.specialList.push_back({ids::BOSS, heads});
    }
    return l;
}

}  // namespace

// The stream depends on the seed, the level and the attempt number alone, so the same plan and
// seed give the same layout again. The first attempt that passes is returned; after 400 failures
// the error names the last rule problem seen.
Result<levelLayout> generateLayout(const LevelPlan& plan, std::uint64_t seed) {
    std::string last;
    for (int attempt = 0; attempt < 400; ++attempt) {
        Rng r(mixSeed(seed, static_cast<std::uint64_t>(plan.level), static_cast<std::uint64_t>(attempt)));
        Draft d;
        shapeMask(plan, r, d);
        placePieces(plan, r, d);
        // Places ran out for some piece. A new attempt is simpler than making room, and the level
        // never gets fewer pieces than planned.
        if (plan.type == LevelType::Animals && static_cast<int>(d.animals.size()) < plan.pieces) continue;
        if (plan.type == LevelType::Bosses && static_cast<int>(d.bossHeads.size()) < plan.pieces) continue;
        // Must come after the pieces, since bosses count as anchors and the boss curtain has lost
        // bubbles, and before the specials, since it removes just the uncoloured cells.
        keepConnected(d, plan.type);
        placeSpecials(plan, r, d);
        levelLayout l = toLayout(plan, d, r);
        auto problems = checkLevelRules(l, plan.type);
        if (problems.empty()) return l;
        last = problems.front();
    }
    return Error{mapIdOf(plan.level) + ": no layout kept the rules (" + last + ")"};
}

}  // namespace levelgen

namespace levelgen {

// Covers the levels in order and gives up at the first one without a layout, returning no partial
// set. With the same seed and the stored ease it arrives at the layout the bot was measured on.
board::Result<std::vector<GeneratedLevel>> generateAll(std::uint64_t seed, const std::map<int, Calibrated>& calibration) {
    std::vector<GeneratedLevel> out;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        GeneratedLevel g;
        auto it = calibration.find(level);
        g.plan = planFor(level, it != calibration.end() ? it->second.ease : 0);
        auto l = generateLayout(g.plan, seed);
        if (!l) return l.error();
        g.layout = std::move(l.value());
        g.layoutText = board::layoutToJson(g.layout) + "\n";
        // A level not yet calibrated was planned with ease 0 and gets estimated values. They need
        // the finished layout, so this follows its generation.
        g.values = it != calibration.end() ? it->second : provisional(g.plan, g.layout);
        g.row = levelRow(g.plan, g.values);
        out.push_back(std::move(g));
    }
    return out;
}

std::string configText(const std::vector<GeneratedLevel>& levels) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& g : levels) rows.push_back(g.row);
    // Indents by one space and writes characters beyond ASCII as they are, not as escapes.
    return rows.dump(1, ' ', false) + "\n";
}

}  // namespace levelgen
