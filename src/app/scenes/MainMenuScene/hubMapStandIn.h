#pragma once
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>

class userData;

/// What the hub shows in place of the world map until the map layer is built: a plain
/// night-sky background that keeps the map's side of the hub's contract, so the chains run
/// as they will on the real map. `gotoMyPosition` scrolls for 60 frames (nothing moves),
/// re-enables the my-position button and reports `gotoMyPositionEnd`; `first` moves the head
/// to the next level as the map does and reports `firstEnd` a second later. Owned by the hub.
class hubMapStandIn : public eng::Layer {
public:
    static constexpr int SCROLL_FRAMES = 60;
    static constexpr double WALK_SECONDS = 1.0;

    explicit hubMapStandIn(::userData& store);
    static std::shared_ptr<hubMapStandIn> create(::userData& store);

    /// The entry scroll towards the next level.
    void gotoMyPosition();
    /// Stores the next level as the head's place; when the head did not stand there (or
    /// stands on level 1, the very first walk), walks it there, sets curLevel and calls
    /// firstEnd when the walk has ended. Stored with a plain save.
    void first();

    std::function<void()> startGame;
    std::function<void(int)> setMypositionBtn;
    std::function<void(bool)> setMypositionBtnEnable;
    std::function<void()> gotoMyPositionEnd;
    std::function<void()> firstEnd;

private:
    ::userData& m_store;
};
