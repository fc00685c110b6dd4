#pragma once
#include "engine/scene/Node.h"

namespace eng {
class Random;
}

/// The action tag of a running wobble, so a second start can see it.
constexpr int BADGE_WOBBLE_TAG = 0x0b0b;

/// The attention wobble of a hub element: wait 1 or 2 s (a new whole number each time), turn
/// to -15, +15, -15, +15, -15, +15 degrees and back to 0, 0.2 s a turn, and start again.
/// A node has at most one wobble: starting it where one runs leaves that one running.
/// `random` must outlive the node (the application's random source does).
void badgeWobble(eng::Node& node, eng::Random& random);
/// Stops the wobble: cancels the node's running actions and stands it upright.
void stopBadgeWobble(eng::Node& node);
/// Whether a wobble runs on the node.
bool isBadgeWobbling(const eng::Node& node);
