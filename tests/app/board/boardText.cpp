/*
 * Turns small text drawings into bubble boards and boards back into text, so tests can state
 * positions as pictures. A drawing is split into rows of characters, sorted into a level layout
 * and handed to Board::create; the way back reads each slot and prints one character for it. Both
 * normalise and boardToText end in render, so an expected drawing and a real board compare as
 * equal strings whatever their spacing.
 */
#include "boardText.h"

#include <gtest/gtest.h>

#include <map>

namespace boardtest {

using namespace board;
namespace ids = bubbleIdTable;

namespace {

// Blank lines are trimmed only at the two ends, so a raw string may open with a line break. Those
// in the middle stay, because a line's index is its line on the board.
std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    lines.push_back(cur);
    auto blank = [](const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; };
    while (!lines.empty() && blank(lines.front())) lines.erase(lines.begin());
    while (!lines.empty() && blank(lines.back())) lines.pop_back();
    return lines;
}

std::vector<std::vector<char>> tokens(std::string_view text) {
    std::vector<std::vector<char>> out;
    for (const std::string& l : textLines(text)) {
        std::vector<char> row;
        for (char ch : l) {
            // Spacing is only for the eye, the indent of odd lines included. " R . B" gives R in
            // slot 0 and B in slot 2, so an empty slot before a bubble must be drawn as '.'.
            if (ch != ' ' && ch != '\t' && ch != '\r') row.push_back(ch);
        }
        out.push_back(row);
    }
    return out;
}

// Both cases of a letter give the same colour; the caller tells a fixed bubble from a wanderer by
// the case.
int colourOf(char ch) {
    switch (ch) {
        case 'R': case 'r': return 0;
        case 'Y': case 'y': return 1;
        case 'B': case 'b': return 2;
        case 'G': case 'g': return 3;
        case 'P': case 'p': return 4;
        default: return -1;
    }
}

int specialOf(char ch) {
    switch (ch) {
        case 'L': return ids::LIGHTNING;
        case 'X': return ids::BOMB;
        case 'I': return ids::INERT;
        case '?': return ids::MYSTERY;
        case 'M': return ids::MONSTER;
        case 'E': return ids::EATER;
        case 'K': return ids::BLOCKER;
        // Either letter places a CHICK, whereas charOf prints '@' only for GOD.
        case 'C': case '@': return ids::CHICK;
        case 'D': return ids::DOG;
        case 'A': return ids::EAGLE;
        case 'O': return ids::BOSS;
        default: return -1;
    }
}

char charOf(const bubbleInfo& b) {
    // Tested before the id, so a shadow prints as '+' whatever bubble it belongs to.
    if (b.shadow) return '+';
    static const char colours[] = "RYBGP";
    static const char wanderers[] = "rybgp";
    switch (b.id) {
        case ids::LIGHTNING: return 'L';
        case ids::BOMB: return 'X';
        case ids::INERT: return 'I';
        case ids::MYSTERY: return '?';
        case ids::MONSTER: return 'M';
        case ids::EATER: return 'E';
        case ids::BLOCKER: return 'K';
        case ids::CHICK: return 'C';
        case ids::DOG: return 'D';
        case ids::EAGLE: return 'A';
        case ids::BOSS: return 'O';
        case ids::GOD: return '@';
        case ids::RAINBOW: return '*';
        case ids::LAVA: return '~';
        // A wanderer's colour is in its color field, not its id. '#' marks one without a valid
        // colour.
        case ids::WANDERER: return ids::isColour(b.color) ? wanderers[b.color] : '#';
        default: return ids::isColour(b.id) ? colours[b.id] : '#';
    }
}

std::string render(const std::vector<std::vector<char>>& grid) {
    std::string out;
    for (std::size_t l = 0; l < grid.size(); ++l) {
        std::vector<char> row = grid[l];
        while (!row.empty() && row.back() == '.') row.pop_back();
        std::string line = (l % 2 == 1) ? " " : "";
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) line += ' ';
            line += row[i];
        }
        if (l) out += '\n';
        out += line;
    }
    // Trailing empty lines say nothing.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace

TextLayout layoutFromText(std::string_view text, int need) {
    TextLayout out;
    out.layout.fileName = "text";
    out.layout.need = need;
    // Keeps the ids in the order they first appear, since the map would sort them by number.
    std::vector<int> order;
    std::map<int, std::vector<Cell>> specials;
    auto grid = tokens(text);
    for (std::size_t l = 0; l < grid.size(); ++l) {
        for (std::size_t s = 0; s < grid[l].size(); ++s) {
            char ch = grid[l][s];
            Cell c{static_cast<int>(s), static_cast<int>(l)};
            if (ch == '.' || ch == '+') continue;
            int colour = colourOf(ch);
            // 'R' and 'r' are both colour 0, but only the capital is a fixed bubble; 'r' goes on
            // as a WANDERER.
            if (colour >= 0 && ch >= 'A' && ch <= 'Z') {
                out.layout.fixedList[static_cast<std::size_t>(colour)].push_back(c);
                continue;
            }
            int id = colour >= 0 ? ids::WANDERER : specialOf(ch);
            if (id < 0) {
                ADD_FAILURE() << "unknown board character '" << ch << "'";
                continue;
            }
            // The special list holds only an id and its cells, so the colour is kept aside for
            // makeBoard to apply.
            if (id == ids::WANDERER) out.wanderers.push_back({c, colour});
            if (!specials.count(id)) order.push_back(id);
            specials[id].push_back(c);
        }
    }
    for (int id : order) out.layout.specialList.push_back({id, specials[id]});
    return out;
}

std::unique_ptr<Board> makeBoard(std::string_view text, Fakes& fakes, LevelType type, BoardSetup setup, int need) {
    TextLayout t = layoutFromText(text, need);
    setup.levelType = type;
    auto made = Board::create(t.layout, setup, fakes.ports());
    if (!made.ok()) {
        ADD_FAILURE() << made.error().message;
        return nullptr;
    }
    std::unique_ptr<Board> b = std::move(made.value());
    // Applied once the board exists, replacing whatever colour creation gave the wanderer. A cell
    // that holds no bubble is skipped.
    for (auto [cell, colour] : t.wanderers) {
        if (bubbleInfo* w = b->at(cell)) w->color = colour;
    }
    return b;
}

std::string boardToText(const Board& b) {
    std::vector<std::vector<char>> grid;
    // maxCol is the index of the last line, hence the + 1. A board without bubbles keeps an empty
    // grid and gives an empty string.
    if (!b.showBubbles().empty()) grid.resize(static_cast<std::size_t>(b.maxCol() + 1));
    for (std::size_t l = 0; l < grid.size(); ++l) {
        int col = static_cast<int>(l);
        grid[l].assign(static_cast<std::size_t>(slotsOfLine(col)), '.');
        for (int s = 0; s < slotsOfLine(col); ++s) {
            if (const bubbleInfo* x = b.getBubbleByRowAndCol(s, col)) grid[l][static_cast<std::size_t>(s)] = charOf(*x);
        }
    }
    return render(grid);
}

std::string normalise(std::string_view text) { return render(tokens(text)); }

}  // namespace boardtest
