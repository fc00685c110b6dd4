#pragma once
#include "engine/base/Color.h"

#include <memory>

namespace eng {
class Node;
namespace ui {
class LayoutOwner;
}
}  // namespace eng
class userData;

/// One palace row of the endless mode, from the layout "ui_infinite_level_item" (480 x 140):
/// the palace's name on its tinted band, its badge, and one tile per entry of its award
/// ("award12.json"). Used by the palace award board and the endless revive offer.
namespace palaceRow {

inline constexpr int PALACES = 12;
inline constexpr float ROW_WIDTH = 480, ROW_HEIGHT = 140;
inline constexpr int MAX_TILES = 5;
inline constexpr int NAME_BASE = 1183;      ///< tipWord 1184..1195: the palaces' names
inline constexpr int HEADLINE_BASE = 1169;  ///< tipWord 1170..1181: "palace cleared" headlines

/// The row tint of palace 1..12 (white outside).
eng::Color tintOf(int palace);
/// The x of tile `index` (0-based) of a row of `count` tiles (1..5), centred on the row.
float tileX(int count, int index);
/// Loads the row for `palace` through `owner` and fills it; its glows, stamp and cover are
/// left as the layout has them. Null when the layout cannot be read.
std::shared_ptr<eng::Node> build(eng::ui::LayoutOwner& owner, int palace, userData& store);

}  // namespace palaceRow
