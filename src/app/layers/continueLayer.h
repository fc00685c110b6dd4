#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The continue prompt: one button, which runs `closed` and removes the prompt. No sound.
/// Nothing in the game opens it.
class continueLayer : public popupBase {
public:
    explicit continueLayer(MyApp& app);
    static std::shared_ptr<continueLayer> create(MyApp& app) { return std::make_shared<continueLayer>(app); }
    /// The factory's builder: the `closed` slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);
};
