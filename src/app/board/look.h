#pragma once

#include <string>

#include "app/board/bubble.h"

/// What a bubble looks like, as data: the view binding turns it into a sprite or an animation
/// node, so the board's kinds and their pictures are decided in one place.

namespace board {

struct BubbleLook {
    bool none = false;  ///< extra cells of a piece have no picture
    bool animation = false;  ///< a skeletal animation by name; else a sprite frame
    std::string name;  ///< frame ("#2.png") or animation ("bubble_8")
    std::string movement;  ///< movement to play ("" for frames)
    bool randomIdle = false;  ///< wait 1..5 s, play the movement, start over when it completes
    bool playNow = false;  ///< also play the movement at once (the wanderer)
    double scale = 1;
    bool shine = false;  ///< colour bubbles: "#5.png" child, tag 1, at (29, 29)
    bool frozen = false;  ///< paused under the "bubble_ice_lion" overlay playing "ice_star"
    double offsetY = 0;  ///< picture offset from the cell centre (the dog hangs 29 below)
};

/// The picture of a record while `silence` completed shots stay frozen.
BubbleLook lookOf(const bubbleInfo& b, int silence);

}  // namespace board
