#pragma once

#include <functional>

#include "app/board/bubble.h"

/// What the board core needs from the world around it: randomness, time, pictures and sound.
/// The level scene supplies engine-backed versions; tests supply fakes. Every view and sound
/// call has a do-nothing default, so a binding only fills in what it shows.

namespace board {

/// Uniform whole numbers.
class IRandom {
public:
    virtual ~IRandom() = default;
    /// A whole number from 1 to k (k >= 1).
    virtual int random(int k) = 0;
};

/// Delayed calls on the main thread.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    /// Calls fn once after `seconds` of game time.
    /// @warning fn may outlive the caller's stack; capture nothing that dies sooner.
    virtual void after(double seconds, std::function<void()> fn) = 0;
};

/// The board's pictures. Records carry opaque sprite handles the binding may use.
class IBoardView {
public:
    virtual ~IBoardView() = default;
    /// A queue bubble was made and needs its picture (createBubbleSprite).
    virtual void createBubbleSprite(bubbleInfo& /*b*/, int /*silence*/) {}
    /// An attached shot's picture goes to the centre of its cell.
    virtual void placeOnCell(bubbleInfo& /*b*/) {}
    /// A mystery bubble on a shown line took the colour in b.id: swap the picture, play the burst.
    virtual void mysteryChanged(bubbleInfo& /*b*/) {}
    /// A lightning on a shown line starts its "hit" (mirrored on the right half).
    virtual void lightningHit(bubbleInfo& /*b*/, bool /*mirrored*/) {}
    /// The lightning's bolt runs along its line.
    virtual void lightningBolt(bubbleInfo& /*b*/) {}
    /// A bomb on a shown line plays "hit"; `done` must be called once when it completes (also when
    /// the movement is missing), after which the bomb's picture may go.
    virtual void bombHit(bubbleInfo& /*b*/, std::function<void()> done) { done(); }
    /// A shot fell back below the shooter (wheel only) and is gone.
    virtual void shotLost(bubbleInfo& /*b*/) {}
};

/// Sound cues the board plays itself.
class ICues {
public:
    virtual ~ICues() = default;
    virtual void playHitWall() {}
    virtual void playDead11() {}
    virtual void playLighting() {}
    virtual void playBomb() {}
};

/// The collaborators of one board; view and cues may be null.
struct BoardPorts {
    IRandom* random = nullptr;
    IScheduler* scheduler = nullptr;
    IBoardView* view = nullptr;
    ICues* cues = nullptr;
};

}  // namespace board
