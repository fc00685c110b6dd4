#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The tutorial hand: the hand layout stands on a screen point and takes every touch; only a
/// touch that begins within 45 units of the point (a 90 x 90 square) calls `close`, when set,
/// with the hand, and removes it. Touches elsewhere are swallowed.
class guideLayer : public popupBase {
public:
    static constexpr float HALF_SIDE = 45;

    guideLayer(MyApp& app, float x, float y);
    static std::shared_ptr<guideLayer> create(MyApp& app, float x, float y);
    /// The popup factory's builder: args {"x", "y"}.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    bool onTouchBegan(const eng::Touch& touch) override;

    eng::ui::LayoutOwner& ui_hand = ui;
    /// Called with the hand when the player taps it.
    dialogSlot close;

private:
    eng::Vec2 m_point;
};
