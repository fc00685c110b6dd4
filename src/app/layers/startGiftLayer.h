#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The day's constellation gift notice: today's group of three signs, the privilege of the
/// day and today's sign text. It takes every touch; a tap anywhere calls `close` (which every
/// opener sets) and removes it.
class startGiftLayer : public popupBase {
public:
    explicit startGiftLayer(MyApp& app);
    static std::shared_ptr<startGiftLayer> create(MyApp& app);
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    bool onTouchBegan(const eng::Touch& touch) override;

    eng::ui::LayoutOwner& startGift = ui;
};
