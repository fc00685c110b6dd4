/*
 * Turns the JSON text of a level into a levelLayout, checks it against the rules of its level
 * type, and writes a layout back as JSON. parseLevelLayout drives the reading: the text becomes a
 * JSON tree, Parser copies the tree into lists of cells while checking shapes, and
 * validateLevelLayout then checks ids, cell ranges, overlaps and the level's goal. Each stage
 * relies on the one before it and stops at its first fault, which comes back as an Error naming
 * the file and the place. checkMapId stands apart and tests just the form of a map name.
 */
#include "app/board/levelLayout.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "app/board/bubble.h"

namespace board {

using nlohmann::json;
namespace ids = bubbleIdTable;

namespace {

std::string cellText(Cell c) {
    std::string s = "(";
    s += std::to_string(c.row);
    s += ", ";
    s += std::to_string(c.col);
    s += ")";
    return s;
}

// Builds "file: where: what". An empty `where` drops the middle part, for faults that concern the
// whole file, such as a missing key.
Error fail(std::string_view file, const std::string& where, const std::string& what) {
    std::string m(file);
    m += ": ";
    if (!where.empty()) m += where + ": ";
    m += what;
    return Error{m};
}

const char* typeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "text";
        case json::value_t::boolean: return "true/false";
        case json::value_t::discarded: return "nothing";
        // Signed, unsigned and floating numbers are separate types in the JSON library and all end
        // up here.
        default: return "a number";
    }
}

/// A whole number, or nothing (fractions, text and huge values are refused).
std::optional<int> wholeNumber(const json& v) {
    if (v.is_number_integer()) {
        auto n = v.get<long long>();
        if (n < -1000000 || n > 1000000) return std::nullopt;
        return static_cast<int>(n);
    }
    // The library stores a number written with a point or an exponent as a float, so 3.0 and 1e2
    // pass as 3 and 100 while 2.5 is refused. The limit is tested before the cast, which is
    // undefined for a value that does not fit an int.
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 1000000) return static_cast<int>(d);
    }
    return std::nullopt;
}

/// Finds where a text that is not JSON breaks, without throwing: a number beyond double range
/// is reported like a syntax error, at its place.
struct ErrorPlace {
    std::size_t byte = 0;
    std::size_t tokenLength = 0;
    std::string why;
    // The reader calls one of these for each token, and true tells it to go on. The values are
    // dropped, since this pass is run for the position of the fault alone.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    // Returning false ends the read, so the fields describe the first fault. The quoted token is
    // cut at 40 characters to keep a long string in the file from flooding the message.
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        byte = position;
        tokenLength = token.size();
        // 406 is the library's id for a number that overflows a double; the text around it may be
        // well-formed JSON.
        why = e.id == 406 ? "number out of range" : "syntax error";
        if (!token.empty()) why += " at '" + token.substr(0, 40) + "'";
        return false;
    }
};

std::string jsonErrorPlace(std::string_view text) {
    ErrorPlace place;
    json::sax_parse(text.begin(), text.end(), &place);
    // The reader stands on the last character of the token it refused; report where it began.
    std::size_t at = place.byte > place.tokenLength ? place.byte - place.tokenLength : 0;
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "not valid JSON (line " + std::to_string(line) + " column " + std::to_string(column) + ": " + place.why +
           ")";
}

// Walks the JSON tree for one file. Its methods set `err` before they return false, null or
// nothing, and callers return at once, so `err` keeps the first fault and parseLevelLayout can
// read it whenever parse gives no layout. `file` is a view, so the name must outlive the parser.
struct Parser {
    std::string_view file;
    std::optional<Error> err;

    bool number(const json& v, const std::string& where, int& out) {
        auto n = wholeNumber(v);
        if (!n) {
            err = fail(file, where, std::string("expected a whole number, found ") + typeName(v));
            return false;
        }
        out = *n;
        return true;
    }

    // Reads a flat list of row, col pairs: [3, 0, 4, 0] becomes cells (3, 0) and (4, 0). Whether a
    // cell lies on the board is left to validateLevelLayout, which knows the level type. On
    // failure `out` may already hold the pairs read so far.
    bool cells(const json& v, const std::string& where, std::vector<Cell>& out) {
        if (!v.is_array()) {
            err = fail(file, where, std::string("expected a cell list, found ") + typeName(v));
            return false;
        }
        // Must come before the loop, which reads v[i + 1] and would step past the end of an odd
        // list.
        if (v.size() % 2 != 0) {
            err = fail(file, where, "a cell list holds row, col pairs, but it has an odd length (" +
                                        std::to_string(v.size()) + ")");
            return false;
        }
        out.reserve(v.size() / 2);
        for (std::size_t i = 0; i < v.size(); i += 2) {
            Cell c;
            if (!number(v[i], where + "[" + std::to_string(i) + "]", c.row)) return false;
            if (!number(v[i + 1], where + "[" + std::to_string(i + 1) + "]", c.col)) return false;
            out.push_back(c);
        }
        return true;
    }

    // The pointer returned leads into `root` and is valid as long as that tree is alive and
    // unchanged. An empty list is accepted, but a null under the key is refused like any other
    // non-list.
    const json* list(const json& root, const char* key) {
        auto it = root.find(key);
        if (it == root.end()) {
            err = fail(file, "", std::string("missing key \"") + key + "\"");
            return nullptr;
        }
        if (!it->is_array()) {
            err = fail(file, key, std::string("expected a list, found ") + typeName(*it));
            return nullptr;
        }
        return &*it;
    }

    // Checks the outer shape alone; the caller still has to check what the two entries hold. The
    // rfind call at position 0 is a prefix test on `where`, used to word the message for the list
    // being read.
    bool pair(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 2) {
            err = fail(file, where, std::string("expected a two-entry list [") +
                                        (where.rfind("special", 0) == 0 ? "id" : "colours") + ", cells], found " +
                                        (v.is_array() ? "a list of " + std::to_string(v.size()) : typeName(v)));
            return false;
        }
        return true;
    }

    std::optional<levelLayout> parse(const json& root) {
        levelLayout out;
        out.fileName = std::string(file);
        if (!root.is_object()) {
            err = fail(file, "", std::string("expected an object at the top, found ") + typeName(root));
            return std::nullopt;
        }
        // A missing or null "need" keeps the default here because the parser does not know the
        // level type. parseLevelLayout insists on the key for top-line levels.
        if (auto it = root.find("need"); it != root.end() && !it->is_null()) {
            if (!number(*it, "need", out.need)) return std::nullopt;
        }
        const json* fixed = list(root, "fixedList");
        if (!fixed) return std::nullopt;
        // The position in the list is the colour, and the loop below uses it directly as an index
        // into out.fixedList, so the size is checked first. Fewer than five lists are fine.
        if (fixed->size() > 5) {
            err = fail(file, "fixedList", "holds " + std::to_string(fixed->size()) +
                                              " lists; there are only five colours");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < fixed->size(); ++i) {
            const json& l = (*fixed)[i];
            if (l.is_null()) continue;  // a missing colour
            if (!cells(l, "fixedList[" + std::to_string(i) + "]", out.fixedList[i])) return std::nullopt;
        }
        const json* pure = list(root, "pureRandomList");
        if (!pure || !cells(*pure, "pureRandomList", out.pureRandomList)) return std::nullopt;
        const json* groups = list(root, "groudRandomList");
        if (!groups) return std::nullopt;
        for (std::size_t i = 0; i < groups->size(); ++i) {
            std::string where = "groudRandomList[" + std::to_string(i) + "]";
            const json& e = (*groups)[i];
            if (!pair(e, where)) return std::nullopt;
            levelLayout::ColourGroup g;
            if (!e[0].is_array()) {
                err = fail(file, where + "[0]", std::string("expected a colour list, found ") + typeName(e[0]));
                return std::nullopt;
            }
            // Any whole number is taken as a colour at this stage; validateLevelLayout refuses
            // those that are not one of the five, and an empty colour list too.
            for (std::size_t k = 0; k < e[0].size(); ++k) {
                int colour = 0;
                if (!number(e[0][k], where + "[0][" + std::to_string(k) + "]", colour)) return std::nullopt;
                g.colours.push_back(colour);
            }
            if (!cells(e[1], where + "[1]", g.cells)) return std::nullopt;
            out.groudRandomList.push_back(std::move(g));
        }
        const json* specials = list(root, "specialList");
        if (!specials) return std::nullopt;
        for (std::size_t i = 0; i < specials->size(); ++i) {
            std::string where = "specialList[" + std::to_string(i) + "]";
            const json& e = (*specials)[i];
            if (!pair(e, where)) return std::nullopt;
            levelLayout::Special s;
            if (!number(e[0], where + "[0]", s.id)) return std::nullopt;
            if (!cells(e[1], where + "[1]", s.cells)) return std::nullopt;
            out.specialList.push_back(std::move(s));
        }
        return out;
    }
};

bool cellAllowed(Cell c, LevelType type) {
    if (type == LevelType::Wheel) {
        return isIndexable(c) && c.col >= WHEEL_MIN_LINE && c.col <= LAYOUT_MAX_LINE;
    }
    return isOnBoard(c) && c.col <= LAYOUT_MAX_LINE;
}

// Expects a cell that cellAllowed has refused. Off the wheel the line is tested first, so when it
// is in range the slot must be the fault, and the text gives the slots of that line.
std::string allowedText(Cell c, LevelType type) {
    if (type == LevelType::Wheel) {
        return "outside the board (slots " + std::to_string(INDEX_MIN_SLOT) + " to " +
               std::to_string(INDEX_MAX_SLOT) + ", lines " + std::to_string(WHEEL_MIN_LINE) + " to " +
               std::to_string(LAYOUT_MAX_LINE) + ")";
    }
    if (c.col < 0 || c.col > LAYOUT_MAX_LINE) {
        return "outside the board (lines 0 to " + std::to_string(LAYOUT_MAX_LINE) + ")";
    }
    return std::string("outside the board (line ") + std::to_string(c.col) + " is " +
           (isOddLine(c.col) ? "odd: slots 0 to 9)" : "even: slots 0 to 10)");
}

}  // namespace

// bType counts from 1 and the enum values from 0, so 1 becomes value 0 and 4 becomes value 3.
// Reordering LevelType would change what a bType means.
std::optional<LevelType> levelTypeFromBType(int bType) {
    if (bType < 1 || bType > 4) return std::nullopt;
    return static_cast<LevelType>(bType - 1);
}

// Counts cells as listed, so a dog adds 1 although it covers three cells. Nothing is deduplicated,
// which makes no difference once the layout has passed validation.
std::size_t levelLayout::listedCells() const {
    std::size_t n = pureRandomList.size();
    for (const auto& l : fixedList) n += l.size();
    for (const auto& g : groudRandomList) n += g.cells.size();
    for (const auto& s : specialList) n += s.cells.size();
    return n;
}

// Gives the cells a large piece covers besides (r, c) itself, which callers must handle
// separately. A dog adds the two cells below it: at (4, 2) these are (4, 3) and (3, 3), while on
// an odd line they are slots r and r + 1. An eagle or boss adds all six neighbours. Other ids add
// nothing. The cells are not checked against the board.
std::vector<Cell> getshadowPos(int r, int c, int id) {
    bool odd = isOddLine(c);
    if (id == ids::DOG) {
        return {{r, c + 1}, {odd ? r + 1 : r - 1, c + 1}};
    }
    if (id == ids::EAGLE || id == ids::BOSS) {
        if (odd) return {{r - 1, c}, {r + 1, c}, {r, c + 1}, {r, c - 1}, {r + 1, c + 1}, {r + 1, c - 1}};
        return {{r - 1, c}, {r + 1, c}, {r, c + 1}, {r, c - 1}, {r - 1, c + 1}, {r - 1, c - 1}};
    }
    return {};
}

std::optional<Error> validateLevelLayout(const levelLayout& layout, LevelType type) {
    std::string_view file = layout.fileName;
    // Which list first took each cell, so a clash names both places.
    std::map<std::pair<int, int>, std::string> used;
    // Claims a cell for `where`. The range is checked first, so the map holds allowed cells alone.
    // emplace leaves an existing entry untouched, which is why `it->second` still names the first
    // user when a second one clashes.
    auto take = [&](Cell c, const std::string& where) -> std::optional<Error> {
        if (!cellAllowed(c, type)) return fail(file, where + " cell " + cellText(c), allowedText(c, type));
        auto [it, fresh] = used.emplace(std::pair{c.row, c.col}, where + " " + cellText(c));
        if (!fresh) {
            return fail(file, where + " cell " + cellText(c), "already used by " + it->second);
        }
        return std::nullopt;
    };
    auto listCells = [&](const std::vector<Cell>& cells, const std::string& where) -> std::optional<Error> {
        for (Cell c : cells) {
            if (auto e = take(c, where)) return e;
        }
        return std::nullopt;
    };

    // The lists are claimed in a fixed order: random groups, fixed colours, pure random, then
    // specials. In a clash between two lists the later one is reported as the fault and the
    // earlier as the user.
    for (std::size_t i = 0; i < layout.groudRandomList.size(); ++i) {
        const auto& g = layout.groudRandomList[i];
        std::string where = "groudRandomList[" + std::to_string(i) + "]";
        if (g.colours.empty()) return fail(file, where, "the colour list is empty");
        for (int colour : g.colours) {
            if (!ids::isColour(colour)) {
                return fail(file, where, "colour " + std::to_string(colour) + " is not one of 0 to 4");
            }
        }
        if (auto e = listCells(g.cells, where)) return e;
    }
    for (std::size_t i = 0; i < layout.fixedList.size(); ++i) {
        if (auto e = listCells(layout.fixedList[i], "fixedList[" + std::to_string(i) + "]")) return e;
    }
    if (auto e = listCells(layout.pureRandomList, "pureRandomList")) return e;

    int gods = 0, animals = 0, bosses = 0;
    for (std::size_t i = 0; i < layout.specialList.size(); ++i) {
        const auto& s = layout.specialList[i];
        std::string where = "specialList[" + std::to_string(i) + "]";
        if (!ids::isLayoutId(s.id)) return fail(file, where, "unknown bubble id " + std::to_string(s.id));
        bool piece = ids::isPiece(s.id) && !(type == LevelType::Wheel && s.id == ids::CHICK);
        if (piece && type == LevelType::TopLine) {
            return fail(file, where, "id " + std::to_string(s.id) +
                                         " is an animal or boss, which a top-line level cannot hold");
        }
        if (type == LevelType::Wheel && (s.id == ids::DOG || s.id == ids::EAGLE || s.id == ids::BOSS)) {
            return fail(file, where, "id " + std::to_string(s.id) + " cannot stand on a wheel level");
        }
        // Goal entries of animals and bosses share one numbering; keeping each kind to its own
        // level type keeps the boss list dense (the last entry is the one that fights).
        if (type == LevelType::Animals && s.id == ids::BOSS) {
            return fail(file, where, "id 23 belongs on a boss level");
        }
        if (type == LevelType::Bosses && ids::isAnimal(s.id)) {
            return fail(file, where, "id " + std::to_string(s.id) + " belongs on an animal level");
        }
        for (Cell c : s.cells) {
            if (auto e = take(c, where)) return e;
            for (Cell x : getshadowPos(c.row, c.col, s.id)) {
                if (auto e = take(x, where + " piece at " + cellText(c))) return e;
            }
        }
        // The wheel test must come first: the god shares id 20 with an animal, and counted as one
        // it would leave `gods` at 0 and fail the goal check below. An entry with an empty cell
        // list adds nothing, so it cannot meet a goal.
        if (type == LevelType::Wheel && s.id == ids::CHICK) gods += static_cast<int>(s.cells.size());
        else if (ids::isAnimal(s.id)) animals += static_cast<int>(s.cells.size());
        else if (s.id == ids::BOSS) bosses += static_cast<int>(s.cells.size());
    }

    // Each type needs something to win by. `need` is checked for top-line levels alone; on the
    // others any value passes.
    switch (type) {
        case LevelType::TopLine:
            if (layout.need < 1 || layout.need > EVEN_SLOTS) {
                return fail(file, "need", "a top-line level needs 1 to 11 empty slots of line 0, not " +
                                              std::to_string(layout.need));
            }
            break;
        case LevelType::Animals:
            if (animals == 0) return fail(file, "specialList", "an animal level holds no animal (ids 20 to 22)");
            break;
        case LevelType::Wheel:
            if (gods == 0) return fail(file, "specialList", "a wheel level holds no god (id 20)");
            break;
        case LevelType::Bosses:
            if (bosses == 0) return fail(file, "specialList", "a boss level holds no boss (id 23)");
            break;
    }
    return std::nullopt;
}

Result<levelLayout> parseLevelLayout(std::string_view text, std::string_view fileName, LevelType type) {
    // With exceptions off, bad text gives a discarded value instead of a throw. That value carries
    // no position, so the text is read a second time, on failure alone, to find the place.
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return fail(fileName, "", jsonErrorPlace(text));
    Parser p{fileName, std::nullopt};
    auto layout = p.parse(root);
    if (!layout) return *p.err;
    // The tree is asked because layout.need cannot tell a missing key from one that holds the
    // default. The contains test must stay first: operator[] on a non-const object inserts a null
    // for a missing key. parse has already made sure that the root is an object.
    if (type == LevelType::TopLine && (!root.contains("need") || root["need"].is_null())) {
        return fail(fileName, "", "missing key \"need\" (a top-line level's goal)");
    }
    if (auto e = validateLevelLayout(*layout, type)) return *e;
    return std::move(*layout);
}

// Runs the full parse and drops the layout, so it accepts exactly the texts that parseLevelLayout
// accepts.
std::optional<Error> validateLevelLayout(std::string_view text, std::string_view fileName, LevelType type) {
    auto r = parseLevelLayout(text, fileName, type);
    if (r.ok()) return std::nullopt;
    return r.error();
}

// Refuses anything but a bare name. Slashes and backslashes are not in the allowed set, so the
// name cannot lead into another directory, and the ban on a leading dot also rules out "." and
// "..". 64 characters pass and 65 do not. The message quotes at most 80 characters of the name.
std::optional<Error> checkMapId(std::string_view mapId) {
    auto bad = [&](const std::string& why) {
        return Error{"mapId \"" + std::string(mapId.substr(0, 80)) + "\": " + why};
    };
    if (mapId.empty()) return bad("empty");
    if (mapId.size() > 64) return bad("longer than 64 characters");
    if (mapId.front() == '.') return bad("must not start with '.'");
    for (char ch : mapId) {
        // Plain ranges give the same answer under any locale, and the bytes of non-ASCII
        // characters fall outside them.
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '.' || ch == '_' || ch == '-';
        if (!ok) return bad("must be a bare file name (letters, digits, '.', '_', '-')");
    }
    return std::nullopt;
}

// Writes the keys that Parser reads, in the same shapes, so the spelling "groudRandomList" must
// match on both sides. The file name is not written, and a colour that was null in the source
// comes out as an empty list.
std::string layoutToJson(const levelLayout& layout) {
    auto flat = [](const std::vector<Cell>& cells) {
        // Starts as an explicit array because a default json value is null: a list without cells
        // would then be written as null, which Parser refuses for "pureRandomList".
        json a = json::array();
        for (Cell c : cells) {
            a.push_back(c.row);
            a.push_back(c.col);
        }
        return a;
    };
    json root;
    root["need"] = layout.need;
    root["fixedList"] = json::array();
    for (const auto& l : layout.fixedList) root["fixedList"].push_back(flat(l));
    root["pureRandomList"] = flat(layout.pureRandomList);
    root["groudRandomList"] = json::array();
    for (const auto& g : layout.groudRandomList) root["groudRandomList"].push_back(json::array({g.colours, flat(g.cells)}));
    root["specialList"] = json::array();
    for (const auto& s : layout.specialList) root["specialList"].push_back(json::array({s.id, flat(s.cells)}));
    return root.dump();
}

}  // namespace board
