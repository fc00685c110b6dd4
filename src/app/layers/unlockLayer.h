#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The unlock window of a map area: its close button removes it; the star and unlock buttons
/// do nothing. No sound, no slots. Nothing in the game opens it.
class unlockLayer : public popupBase {
public:
    explicit unlockLayer(MyApp& app);
    static std::shared_ptr<unlockLayer> create(MyApp& app) { return std::make_shared<unlockLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);
};
