#pragma once
#include "engine/base/Math.h"

/// The map's path segments uncover from the end where the walk starts: from the left edge
/// (direct 1), the right edge (2) or the bottom edge (3), as mapData::directOf gives them.
namespace pathReveal {

/// The part of a segment's picture `full` shown once `grown` units of it have uncovered; 0
/// hides it, the full width (or height) shows it whole.
eng::Rect shownPart(const eng::Rect& full, int direct, float grown);

}  // namespace pathReveal
