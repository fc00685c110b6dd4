#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The continue prompt: one button, which runs `closed` and removes the prompt. No sound.
/// Nothing in the game opens it.
class continueLayer : public popupBase {
public:
    continueLayer();
    static std::shared_ptr<continueLayer> create() { return std::make_shared<continueLayer>(); }
    /// The factory's builder: the `closed` slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);
};
