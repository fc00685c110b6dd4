#pragma once
#include "app/layers/BaseLayer.h"
#include "engine/base/Math.h"
#include "engine/ui/LayoutOwner.h"

#include <memory>

class userData;

/// The tooltip of one sign-in slot: what that sign-in brings, on a bubble that points at the
/// slot from above (side 1), from its right (side 2) or from its left (side 3). The first touch
/// anywhere removes it and goes no further; it also goes by itself after LIFETIME seconds.
/// Added by signLayer on itself, which owns it.
class signItemLayer : public BaseLayer {
public:
    static constexpr double LIFETIME = 4.0;
    static constexpr float WIDTH = 260;
    static constexpr float ROW = 60;

    /// `data`: the player store of the owning popup, read for the slot's gifts and the sign-in
    /// count. `position` is the slot's centre in the parent's space.
    signItemLayer(const userData& data, eng::Vec2 position, int side, int slot);
    static std::shared_ptr<signItemLayer> create(const userData& data, eng::Vec2 position, int side, int slot) {
        return std::make_shared<signItemLayer>(data, position, side, slot);
    }

    bool onTouchBegan(const eng::Touch& touch) override;

    /// The number of reward rows shown.
    int rows() const { return m_rows; }
    eng::ui::LayoutOwner ui{"ui_sign_pop"};

private:
    int m_rows = 0;
};
