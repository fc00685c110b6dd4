#pragma once
#include "app/layers/popupBase.h"

#include <memory>

/// The login screen's guest notice: what a guest account keeps, and the way into the game.
class tripLoginLayer : public popupBase {
public:
    explicit tripLoginLayer(MyApp& app);
    static std::shared_ptr<tripLoginLayer> create(MyApp& app) { return std::make_shared<tripLoginLayer>(app); }

    eng::ui::LayoutOwner& tripLoginTipLayer = ui;
};
