#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/board/geometry.h"
#include "app/board/result.h"

/// The level layout file: which cells start with which bubbles. Parsed and checked here so the
/// game's loader and the level generator refuse exactly the same files.

namespace board {

/// Goal type of a level; the level row's bType is this + 1.
enum class LevelType : int { TopLine = 0, Animals = 1, Wheel = 2, Bosses = 3 };

/// levelType from a row's bType (1..4); nothing for any other value.
std::optional<LevelType> levelTypeFromBType(int bType);

struct levelLayout {
    struct ColourGroup {
        std::vector<int> colours;  ///< one of these is drawn for all the cells
        std::vector<Cell> cells;
    };
    struct Special {
        int id = 0;
        std::vector<Cell> cells;  ///< for a piece, the head cells
    };

    std::string fileName;  ///< used in messages
    int need = 0;  ///< top-line goal: empty slots of line 0 needed
    std::array<std::vector<Cell>, 5> fixedList;  ///< cells of colour 0..4
    std::vector<Cell> pureRandomList;
    std::vector<ColourGroup> groudRandomList;
    std::vector<Special> specialList;

    /// Every listed cell, pieces' extra cells excluded.
    std::size_t listedCells() const;
};

/// Extra cells of a piece with its head at (row, col), in their fixed order (dog: 2, eagle and
/// boss: 6, every other kind: none).
std::vector<Cell> getshadowPos(int row, int col, int id);

/// Parses and checks a layout. The error message names the file and the place:
/// "L001.json: specialList[2] cell (3, 4): already used by fixedList[0] (3, 4)".
Result<levelLayout> parseLevelLayout(std::string_view text, std::string_view fileName, LevelType type);

/// The same check without keeping the result; nothing when the layout is good.
std::optional<Error> validateLevelLayout(std::string_view text, std::string_view fileName, LevelType type);

/// Checks an already-built layout (for a generator that builds it in memory).
std::optional<Error> validateLevelLayout(const levelLayout& layout, LevelType type);

/// A level row's mapId must be a bare file name: letters, digits, '.', '_' and '-', no path
/// parts, not starting with '.', at most 64 characters. Nothing when it is good.
std::optional<Error> checkMapId(std::string_view mapId);

/// Writes a layout as JSON text in the file's own shape (for tools and tests).
std::string layoutToJson(const levelLayout& layout);

}  // namespace board
