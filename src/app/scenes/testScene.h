#pragma once
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

#include <memory>

/// A test scene for the result layout: each touch on its background alternately shows the
/// layout "ui_win" and removes it again.
class testScene : public eng::Scene {
public:
    testScene();
    static std::shared_ptr<testScene> create() { return std::make_shared<testScene>(); }

    std::shared_ptr<eng::Layer> bgLayer;
    bool flag = true;  ///< true: the next touch shows the layout
    std::unique_ptr<eng::ui::LayoutOwner> ui_win_layer;

private:
    std::shared_ptr<eng::Node> m_win;
};
