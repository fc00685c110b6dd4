#pragma once
#include <functional>

#include "engine/base/Math.h"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger, in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;          ///< where the finger is now
    Vec2 previousLocation;  ///< where it was at the previous event
    Vec2 startLocation;     ///< where it went down
};

/// A one-by-one touch listener attached to a node (Node::addTouchListener). `onBegan` claims
/// the touch by returning true; the claimer then gets moved, ended and cancelled for that touch.
/// A claiming listener with `swallow` set stops the touch from reaching listeners behind it.
/// Listeners are asked front-most first in draw order; hidden or paused nodes and nodes outside
/// the running scene are skipped. Unset callbacks do nothing (an unset onBegan declines).
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
    bool enabled = true;

    /// The node the listener is attached to, or nullptr once detached.
    Node* owner() const { return m_owner; }

private:
    friend class Node;
    Node* m_owner = nullptr;
};

}  // namespace eng
