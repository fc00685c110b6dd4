#pragma once
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace eng {
class Random;
namespace ui {
class TimelinePlayer;
}
}  // namespace eng

/// The idle pulse of a layout element: wait 1 or 2 s (a new whole number each time), play the
/// timeline `timeline` of `player` with a tween of `tweenSeconds`, and repeat for the life of
/// `node` (the timer is the node's, so it ends with it). `random` must outlive the node.
void idlePulse(eng::Node& node, std::shared_ptr<eng::ui::TimelinePlayer> player, std::string timeline,
               double tweenSeconds, eng::Random& random);
