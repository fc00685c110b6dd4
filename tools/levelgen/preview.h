#pragma once

#include <string>
#include <vector>

#include "generate.h"

namespace levelgen {

/// A contact sheet of layouts (bubbles as coloured discs, kinds as marked discs), for looking
/// at a run of levels without starting the game.
bool drawPreview(const std::vector<const GeneratedLevel*>& levels, const std::string& pngPath);

}  // namespace levelgen
