#pragma once

#include <string>
#include <vector>

#include "app/board/levelLayout.h"

/// The shape of the map's difficulty: for every level its goal type, its colours and lines,
/// the kinds it may hold, the kind it introduces, and its help text. The generator builds a
/// layout to this plan; calibration then sets the shots and the star scores.

namespace levelgen {

inline constexpr int LEVEL_COUNT = 180;
/// No board starts deeper than this (lines 0 to MAX_LINES - 1).
inline constexpr int MAX_LINES = 18;

enum class Shape { Full, Pyramid, Columns, Zigzag, Vee, Holes, Disk, Ring, Spokes };

struct LevelPlan {
    int level = 1;
    board::LevelType type = board::LevelType::TopLine;
    double difficulty = 0;  ///< 0 (a stroll) .. 1 (the hardest of the map)
    bool rest = false;  ///< an easier level after a hard one
    bool hard = false;
    bool gentle = false;  ///< first level of a goal type or of a kind
    int colours = 4;
    int lines = 6;  ///< lines of the board; the rings of a wheel
    Shape shape = Shape::Full;
    double cluster = 0.5;  ///< how often a bubble takes a neighbour's colour
    int maxGroup = 5;  ///< no same-colour group starts larger
    std::vector<int> kinds;  ///< special kinds the level may hold
    int introduces = 0;  ///< the kind (or piece) first shown here, 0 for none
    std::vector<int> pieceKinds;  ///< animal kinds allowed (animal levels)
    int pieces = 0;  ///< animals or bosses
    int need = 0;  ///< top-line goal
    int tipText = 0;  ///< tipWord id of the help, 0 for none
    int bgPng = 1;
    int ease = 0;
};

/// The help texts the levels point at: tipWord id, the level that shows it, its picture.
struct HelpTip {
    int tipId;
    int level;
    const char* what;  ///< what the picture shows (a kind id, or a word for the artgen)
};
const std::vector<HelpTip>& helpTips();

/// "help_N.png" for a tipWord id.
std::string helpImage(int tipId);

/// Goal type of a level.
board::LevelType levelTypeOf(int level);

/// The first level that may hold each special kind (8, 9, 10, 11, 12, 14, 16, 17, 21, 22).
int introLevel(int kind);

/// The plan of a level; `ease` steps (from calibration) make it easier.
LevelPlan planFor(int level, int ease = 0);

/// The layout file of a level ("levelN.json").
std::string mapIdOf(int level);

}  // namespace levelgen
