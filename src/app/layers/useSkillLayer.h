#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The confirm strip of the in-level items: OK and close, each calling its callback (when
/// set) with the strip, then removing it. It does not cover the board: only its buttons react.
class useSkillLayer : public popupBase {
public:
    explicit useSkillLayer(MyApp& app);
    static std::shared_ptr<useSkillLayer> create(MyApp& app);
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    eng::ui::LayoutOwner& ui_use_skill = ui;
};
