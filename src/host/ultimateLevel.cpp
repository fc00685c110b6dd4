/*
 * Supplies the endless palaces and lays out their boards. `readUltimateLevels` starts from the
 * built-in table and replaces a row only when the file's row at the same position passes all
 * checks, so its callers get a full list whatever the text holds, with the reasons for refused
 * rows in `problem`. `makeUltimateLayout` then turns one palace into cells, drawing from the given
 * random source: special cells are chosen first, and the colours are filled in around them.
 */
#include "host/ultimateLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/board/bubble.h"
#include "app/board/constants.h"
#include "app/board/geometry.h"
#include "engine/base/Random.h"

namespace ids = board::bubbleIdTable;

namespace {

// Both ends belong to the range: with 3 to 5 colours, 3 and 5 are accepted.
struct range {
    int lo, hi;
};
constexpr range COLOURS{3, 5};
constexpr range LINES{12, 60};
constexpr range CLEAR{10, 2000};
constexpr range DESCEND{1, 30};
constexpr int MAX_KIND_COUNT = 40;

/// Kinds a palace may scatter: they sit on a top-line board without a goal of their own.
bool scatterable(int id) {
    return id == ids::LIGHTNING || id == ids::BOMB || id == ids::INERT || id == ids::MYSTERY ||
           id == ids::BLOCKER;
}

bool within(const nlohmann::json& v, range r, int& out) {
    if (!v.is_number_integer()) return false;
    // Read as `long long`, so 5000000000 is compared at its full value and refused, not cut down
    // to an int first. `out` is written only on success, and a number such as 12.0 already fails
    // the integer test above.
    const long long n = v.get<long long>();
    if (n < r.lo || n > r.hi) return false;
    out = static_cast<int>(n);
    return true;
}

/// One row of the file, or nothing with the reason.
bool readRow(const nlohmann::json& j, int stage, ultimateLevel& row, std::string& why) {
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    // The stage comes from the row's position; a stage written in the file is not read.
    row.stage = stage;
    if (auto it = j.find("name"); it != j.end() && it->is_string()) row.name = it->get<std::string>();
    auto need = [&](const char* key, range r, int& out) {
        auto it = j.find(key);
        if (it != j.end() && within(*it, r, out)) return true;
        why = std::string("\"") + key + "\" missing or outside " + std::to_string(r.lo) + ".." + std::to_string(r.hi);
        return false;
    };
    // Stops at the first key that fails, so `why` names one problem per row even when several
    // values are wrong.
    if (!need("colours", COLOURS, row.colours) || !need("lines", LINES, row.lines) ||
        !need("clear", CLEAR, row.clear) || !need("descend", DESCEND, row.descend))
        return false;
    row.kinds.clear();
    row.kindCount = 0;
    if (auto it = j.find("kinds"); it != j.end()) {
        if (!it->is_array()) {
            why = "\"kinds\" is not a list";
            return false;
        }
        for (const auto& k : *it) {
            if (!k.is_number_integer() || !scatterable(k.get<int>())) {
                why = "\"kinds\" holds " + k.dump() + ", not one of 8, 9, 10, 11, 16";
                return false;
            }
            row.kinds.push_back(k.get<int>());
        }
        // `kindCount` is required only when there are kinds to place. A row without "kinds", or
        // with an empty list, is valid and keeps a count of 0.
        if (!row.kinds.empty() && !need("kindCount", {0, MAX_KIND_COUNT}, row.kindCount)) return false;
    }
    return true;
}

// Joins several problems with "; ", and does nothing when the caller passed no string.
void note(std::string* problem, const std::string& text) {
    if (!problem) return;
    if (!problem->empty()) *problem += "; ";
    *problem += text;
}

}  // namespace

// The order matters: `readUltimateLevels` pairs entry i with file row i and stage i + 1, so there
// must be one row for each stage, in stage order.
std::vector<ultimateLevel> defaultUltimateLevels() {
    using K = std::vector<int>;
    // stage, name, colours, kinds, kindCount, lines, clear, descend
    return {
        {1, "白羊宫", 3, {}, 0, 16, 40, 8},
        {2, "金牛宫", 3, K{ids::BOMB}, 2, 18, 50, 8},
        {3, "双子宫", 4, K{ids::LIGHTNING}, 2, 18, 60, 7},
        {4, "巨蟹宫", 4, K{ids::BOMB, ids::INERT}, 4, 20, 70, 7},
        {5, "狮子宫", 4, K{ids::LIGHTNING, ids::BOMB}, 4, 20, 80, 6},
        {6, "处女宫", 4, K{ids::MYSTERY, ids::INERT}, 5, 22, 90, 6},
        {7, "天秤宫", 5, K{ids::BOMB, ids::MYSTERY}, 4, 22, 90, 6},
        {8, "天蝎宫", 5, K{ids::LIGHTNING, ids::BLOCKER}, 5, 24, 100, 5},
        {9, "射手宫", 5, K{ids::BOMB, ids::INERT, ids::MYSTERY}, 6, 24, 110, 5},
        {10, "摩羯宫", 5, K{ids::LIGHTNING, ids::BLOCKER, ids::INERT}, 6, 26, 120, 5},
        {11, "水瓶宫", 5, K{ids::BOMB, ids::MYSTERY, ids::BLOCKER}, 7, 28, 130, 4},
        {12, "双鱼宫", 5, K{ids::LIGHTNING, ids::BOMB, ids::MYSTERY, ids::BLOCKER}, 8, 30, 150, 4},
    };
}

int clampUltimateStage(int stage) { return std::clamp(stage, 1, ULTIMATE_STAGES); }

std::vector<ultimateLevel> readUltimateLevels(std::string_view text, std::string* problem) {
    if (problem) problem->clear();
    std::vector<ultimateLevel> rows = defaultUltimateLevels();
    // Parsed with exceptions off: broken text gives a discarded value, which is tested next, and
    // does not throw.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        note(problem, text.empty() ? "ultimateLevel.json: missing or empty, the built-in palaces are played"
                                   : "ultimateLevel.json: not a JSON list, the built-in palaces are played");
        return rows;
    }
    for (int i = 0; i < ULTIMATE_STAGES; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= root.size()) {
            note(problem, "ultimateLevel.json: no row for stage " + std::to_string(i + 1) + ", the built-in row is played");
            continue;
        }
        // Filled apart from `rows`, so a row that fails halfway is dropped whole. One bad "clear"
        // therefore brings back the built-in row entirely, not a mixture of the two.
        ultimateLevel row;
        std::string why;
        if (readRow(root[at], i + 1, row, why)) {
            if (row.name.empty()) row.name = rows[at].name;
            rows[at] = row;
        } else {
            note(problem, "ultimateLevel.json: row " + std::to_string(i + 1) + ": " + why + ", the built-in row is played");
        }
    }
    if (root.size() > static_cast<std::size_t>(ULTIMATE_STAGES))
        note(problem, "ultimateLevel.json: rows past the twelfth are not played");
    return rows;
}

board::levelLayout makeUltimateLayout(const ultimateLevel& palace, eng::Random& random) {
    // random(k) draws 1..k.
    board::levelLayout layout;
    layout.fileName = "ultimateLevel.json stage " + std::to_string(palace.stage);
    layout.need = board::EVEN_SLOTS;
    // Held within the colour count because a cell's colour is used below as an index into
    // `fixedList`.
    const int colours = std::clamp(palace.colours, 1, board::bubbleIdTable::COLOUR_COUNT);
    const int lines = std::max(palace.lines, 1);
    // Specials go on distinct cells of the lower half, never on the ceiling line.
    std::vector<board::Cell> specialCells;
    const int want = palace.kinds.empty() ? 0 : palace.kindCount;
    // A draw may hit a cell already taken, so the tries are limited to 20 per special: 4 wanted
    // allow 80. If they run out, the board simply has fewer specials.
    for (int tries = 0; static_cast<int>(specialCells.size()) < want && tries < want * 20; ++tries) {
        const int col = lines / 2 + random.random(std::max(1, lines - lines / 2)) - 1;
        const int slots = board::isOddLine(col) ? board::ODD_SLOTS : board::EVEN_SLOTS;
        const board::Cell c{random.random(slots) - 1, std::max(col, 1)};
        if (std::find(specialCells.begin(), specialCells.end(), c) == specialCells.end()) specialCells.push_back(c);
    }
    std::vector<std::vector<int>> colourOf(static_cast<std::size_t>(lines));
    for (int col = 0; col < lines; ++col) {
        const int slots = board::isOddLine(col) ? board::ODD_SLOTS : board::EVEN_SLOTS;
        auto& line = colourOf[static_cast<std::size_t>(col)];
        line.resize(static_cast<std::size_t>(slots));
        for (int row = 0; row < slots; ++row) {
            // Clumps: most cells take the colour of the cell beside or above them.
            int c = random.random(colours) - 1;
            const int pick = random.random(10) - 1;
            if (pick < 4 && row > 0) c = line[static_cast<std::size_t>(row - 1)];
            else if (pick < 7 && col > 0) {
                const auto& above = colourOf[static_cast<std::size_t>(col - 1)];
                // Odd and even lines differ in slots, so the last cell of a longer line has no
                // cell at its own index above and takes the last one there.
                c = above[static_cast<std::size_t>(std::min<int>(row, static_cast<int>(above.size()) - 1))];
            }
            // Stored for special cells too, so that their neighbours have a colour to copy; the
            // test below only keeps such a cell out of `fixedList`.
            line[static_cast<std::size_t>(row)] = c;
            const board::Cell cell{row, col};
            if (std::find(specialCells.begin(), specialCells.end(), cell) != specialCells.end()) continue;
            layout.fixedList[static_cast<std::size_t>(c)].push_back(cell);
        }
    }
    for (std::size_t i = 0; i < specialCells.size(); ++i) {
        // Kinds take turns over the chosen cells: two kinds and four cells give the first kind
        // cells 0 and 2, the second 1 and 3.
        const int id = palace.kinds[i % palace.kinds.size()];
        auto it = std::find_if(layout.specialList.begin(), layout.specialList.end(),
                               [id](const board::levelLayout::Special& s) { return s.id == id; });
        if (it == layout.specialList.end()) {
            layout.specialList.push_back({id, {}});
            // Found again after the `push_back`, so it points at the new entry and each id keeps a
            // single entry holding all its cells.
            it = std::prev(layout.specialList.end());
        }
        it->cells.push_back(specialCells[i]);
    }
    return layout;
}
