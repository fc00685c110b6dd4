#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/board/board.h"
#include "fakes.h"

// A compact text form of a board for fixtures and expectations. One text line per board line,
// line 0 first; every non-space character is one slot, left to right (odd lines may be indented
// by a space so the stagger shows):
//
//   R Y B G P   colour bubbles 0..4        r y b g p   wanderers (17) of that colour
//   L lightning   X bomb   I inert   ? mystery   M monster   E eater   K blocker
//   C chick (god on a wheel level)   D dog   A eagle   O boss  (the head cell; write its extra
//   cells as +, which building ignores)   @ god   * rainbow   ~ lava   # any other id   . empty

namespace boardtest {

struct TextLayout {
    board::levelLayout layout;
    std::vector<std::pair<board::Cell, int>> wanderers;  ///< cell and colour
};

/// The layout a board text describes (need defaults to 1).
TextLayout layoutFromText(std::string_view text, int need = 1);

/// Builds a board from text through the real layout check and construction; a refused layout
/// fails the running test and answers null.
std::unique_ptr<board::Board> makeBoard(std::string_view text, Fakes& fakes,
                                        board::LevelType type = board::LevelType::TopLine,
                                        board::BoardSetup setup = {}, int need = 1);

/// The board as text, lines 0..maxCol, odd lines indented, trailing empties dropped.
std::string boardToText(const board::Board& b);

/// A hand-written board text in the form boardToText writes (for comparisons).
std::string normalise(std::string_view text);

}  // namespace boardtest
