#pragma once
#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

/// The layout and animation show-case, started with `bubble --demo-ui`: the layout "ui_demo"
/// (a panel that pops in by its "in" timeline, then pulses its button by "loop"), a text input,
/// a scrolling list whose rows report taps, and "demo_bubble" armatures bobbing, cycling colours
/// and bursting on PLAY (the burst's end puts the bubble back to its bob).
class uiDemoScene : public eng::Scene {
public:
    /// The show-case for `director`, whose layouts and animations it uses.
    static std::shared_ptr<uiDemoScene> create(eng::Director& director);

private:
    void build(eng::Director& director);

    eng::ui::LayoutOwner m_owner{"ui_demo"};
};
