/*
 * Collects the broken rules of a board layout as lines of text, where an empty list means the
 * layout passed. A layout goes through the game's validator first, then becomes a real Board so
 * that loose cells are found by the game's own code, and last meets the tests of its level type.
 * These type tests work on a map from cell to id that is built once per layout. The shipped-level
 * check reads the level list, parses the layout file of each row and puts the level number before
 * each problem.
 */
#include "rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/board/board.h"
#include "plan.h"
#include "rng.h"

namespace levelgen {

using namespace board;
namespace ids = bubbleIdTable;

namespace {

// Drops each callback it is given, so nothing the board schedules for later ever runs during a
// check.
struct NoTimer final : IScheduler {
    void after(double, std::function<void()>) override {}
};

std::string cellText(Cell c) { return "(" + std::to_string(c.row) + ", " + std::to_string(c.col) + ")"; }

/// id of every listed cell (pieces' extra cells included), colours as 0.
std::map<std::pair<int, int>, int> cellIds(const levelLayout& l) {
    std::map<std::pair<int, int>, int> out;
    for (const auto& g : l.groudRandomList)
        for (Cell c : g.cells) out[{c.row, c.col}] = 0;
    for (const auto& f : l.fixedList)
        for (Cell c : f) out[{c.row, c.col}] = 0;
    for (Cell c : l.pureRandomList) out[{c.row, c.col}] = 0;
    for (const auto& s : l.specialList) {
        for (Cell c : s.cells) {
            out[{c.row, c.col}] = s.id;
            // The further cells of a large piece get the id of its head, so later tests see the
            // whole piece and not one cell with gaps around it.
            for (Cell x : getshadowPos(c.row, c.col, s.id)) out[{x.row, x.col}] = s.id;
        }
    }
    return out;
}

}  // namespace

bool emptiableOnLine0(int id) {
    return ids::isColour(id) || id == ids::LIGHTNING || id == ids::BOMB || id == ids::MYSTERY || id == ids::WANDERER;
}

double wheelReach(const levelLayout& layout) {
    // The god's screen place: the cell's own place, since the grid node moves with the offsets.
    Cell god{5, 5};
    // With no god in the layout, cell (5, 5) stands in. checkLevelRules picks its god the same
    // way, and the two must agree, because this reach is compared with distances from that god.
    for (const auto& s : layout.specialList)
        if (s.id == ids::CHICK && !s.cells.empty()) god = s.cells[0];
    // The result is the smallest of four distances from the god to the window edges. For the two
    // sides, a god at x = 350 has 350 - 30 = 320 to the left and 610 - 350 = 260 to the right, so
    // at most 260 can be returned.
    Point g = getPosByRowAndCol(god.row, god.col);
    double sx = kCentreX + GRID_NODE_OFFSET_X + g.x;
    double sy = kCentreY + GRID_NODE_OFFSET_Y + g.y;
    // A bubble leaves above H - 100, below cy - 120 and beyond cx -/+ 290 (tested on its centre).
    return std::min({CONFIG_SCREEN_HEIGHT - 100 - sy, sy - (kCentreY - 120), sx - (kCentreX - 290),
                     (kCentreX + 290) - sx});
}

std::vector<std::string> checkLevelRules(const levelLayout& layout, LevelType type) {
    std::vector<std::string> out;
    // The game's own check first: unique and valid cells, colours, ids, pieces and their types.
    if (auto e = validateLevelLayout(layout, type)) {
        // Nothing else is tested after this, so a layout the game refuses yields this one message.
        out.push_back(e->message);
        return out;
    }
    auto idsByCell = cellIds(layout);

    // The board gets pointers to rng and timer, so both are declared before it and outlive it. The
    // seed is fixed, which keeps the check from varying between runs.
    Rng rng(7);
    NoTimer timer;
    BoardSetup setup;
    setup.levelType = type;
    auto made = Board::create(layout, setup, BoardPorts{&rng, &timer, nullptr, nullptr});
    if (!made) {
        out.push_back(made.error().message);
        return out;
    }
    Board& b = *made.value();
    if (b.showBubbles().empty()) out.push_back("the board is empty");
    for (Cell c : b.looseCells()) out.push_back("cell " + cellText(c) + " hangs loose at the first shot");

    // This is a line index counted from 0, so an index equal to MAX_LINES already means one line
    // too many. The message adds 1 to turn the index into a count.
    int deepest = 0;
    for (const auto& [cell, id] : idsByCell) deepest = std::max(deepest, cell.second);
    if (type != LevelType::Wheel && deepest >= MAX_LINES) {
        out.push_back("the board starts " + std::to_string(deepest + 1) + " lines deep (at most " +
                      std::to_string(MAX_LINES) + ")");
    }

    switch (type) {
        case LevelType::TopLine: {
            // Empty slots are reported one by one and never counted here. A full line with 4 such
            // cells and a need of 5 is still reported, since the goal could not be met.
            int emptiable = 0;
            for (int s = 0; s < EVEN_SLOTS; ++s) {
                auto it = idsByCell.find({s, 0});
                if (it == idsByCell.end()) {
                    out.push_back("line 0 is not full: slot " + std::to_string(s) + " is empty");
                    continue;
                }
                if (emptiableOnLine0(it->second)) ++emptiable;
            }
            if (emptiable < layout.need) {
                out.push_back("line 0 holds " + std::to_string(emptiable) + " cells that can be emptied, fewer than need " +
                              std::to_string(layout.need));
            }
            break;
        }
        case LevelType::Wheel: {
            // Cells are counted, not list entries, so one entry with two cells makes two gods.
            int gods = 0;
            for (const auto& s : layout.specialList)
                if (s.id == ids::CHICK) gods += static_cast<int>(s.cells.size());
            if (gods != 1) out.push_back("a wheel holds " + std::to_string(gods) + " gods, not one");
            Cell god{5, 5};
            for (const auto& s : layout.specialList)
                if (s.id == ids::CHICK && !s.cells.empty()) god = s.cells[0];
            for (const auto& [cell, id] : idsByCell) {
                // Only cells that touch the god are held to this; the same kinds further out pass.
                bool stays = id == ids::INERT || id == ids::BLOCKER || id == ids::MONSTER;
                if (stays && areNeighbours({cell.first, cell.second}, god)) {
                    out.push_back("cell " + cellText({cell.first, cell.second}) + ": kind " + std::to_string(id) +
                                  " next to the god can never leave the wheel");
                }
            }
            // Turning keeps a cell's distance from the god, so one comparison covers every angle.
            // The small margin lets a cell exactly at the limit pass despite rounding.
            double reach = wheelReach(layout);
            Point g = getPosByRowAndCol(god.row, god.col);
            for (const auto& [cell, id] : idsByCell) {
                Point p = getPosByRowAndCol(cell.first, cell.second);
                if (getLength(p, g) > reach + 1e-6) {
                    out.push_back("cell " + cellText({cell.first, cell.second}) + " leaves the wheel's window when it turns");
                }
            }
            break;
        }
        case LevelType::Bosses: {
            // Empty cells a shot can fly through, flooded from below the board.
            std::set<std::pair<int, int>> open;
            std::vector<Cell> todo;
            // The flood starts from the whole line under the deepest filled one and never goes
            // below it, which keeps the search finite.
            int below = deepest + 1;
            for (int s = 0; s < slotsOfLine(below); ++s) {
                open.insert({s, below});
                todo.push_back({s, below});
            }
            while (!todo.empty()) {
                Cell c = todo.back();
                todo.pop_back();
                for (Cell n : neighbourCells(c)) {
                    if (!isOnBoard(n) || n.col > below || idsByCell.count({n.row, n.col}) || open.count({n.row, n.col})) continue;
                    // A cell is marked when it is queued, not when it is taken out, so no cell
                    // enters the list twice.
                    open.insert({n.row, n.col});
                    todo.push_back(n);
                }
            }
            // One open cell beside any part of any boss is enough. The flood follows neighbouring
            // empty cells and does not trace shot angles. A layout without a boss leaves this
            // false too.
            bool reachable = false;
            for (const auto& s : layout.specialList) {
                if (s.id != ids::BOSS) continue;
                for (Cell h : s.cells) {
                    std::vector<Cell> cells = getshadowPos(h.row, h.col, ids::BOSS);
                    cells.push_back(h);
                    for (Cell c : cells)
                        for (Cell n : neighbourCells(c))
                            if (open.count({n.row, n.col})) reachable = true;
                }
            }
            if (!reachable) out.push_back("no boss can be reached by a shot");
            break;
        }
        // Animal levels have only the common tests above.
        case LevelType::Animals: break;
    }
    return out;
}

}  // namespace levelgen

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace levelgen {

std::vector<std::string> checkShippedLevels(const std::string& root) {
    std::vector<std::string> out;
    std::ifstream in(root + "/res/config/levelConfig.json");
    // Exceptions are switched off, so a missing or malformed file gives a discarded value, which
    // is not an array and is reported by the next line.
    auto rows = nlohmann::json::parse(in, nullptr, false);
    if (!rows.is_array()) return {"levelConfig.json does not read as a list"};
    if (rows.size() != LEVEL_COUNT) out.push_back("levelConfig.json holds " + std::to_string(rows.size()) + " rows");
    for (const auto& r : rows) {
        // Ids start above 10000, so bId 10012 is level 12. A row without the field shows up as
        // level -10000.
        int level = r.value("bId", 0) - 10000;
        std::string mapId = r.value("mapId", std::string());
        auto type = levelTypeFromBType(r.value("bType", 0));
        if (!type) {
            out.push_back("level " + std::to_string(level) + ": bad bType");
            continue;
        }
        // The name is checked before it becomes part of a path. Like the other failures in this
        // loop, a bad one skips just its own row.
        if (auto e = checkMapId(mapId)) {
            out.push_back("level " + std::to_string(level) + ": " + e->message);
            continue;
        }
        std::ifstream f(root + "/res/LevelData/" + mapId, std::ios::binary);
        if (!f) {
            out.push_back("level " + std::to_string(level) + ": " + mapId + " is missing");
            continue;
        }
        std::stringstream text;
        text << f.rdbuf();
        auto layout = parseLevelLayout(text.str(), mapId, *type);
        if (!layout) {
            out.push_back("level " + std::to_string(level) + ": " + layout.error().message);
            continue;
        }
        for (const auto& p : checkLevelRules(layout.value(), *type)) out.push_back("level " + std::to_string(level) + ": " + p);
    }
    return out;
}

}  // namespace levelgen
