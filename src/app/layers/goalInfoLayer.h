#pragma once
#include "app/layers/popupBase.h"

#include <memory>
#include <string>

struct popupRequest;

/// The goal notice at a level's start, one layout per goal type (1 top line, 2 animals,
/// 3 wheel, 4 boss). It takes every touch; a tap anywhere calls `close` (which every opener
/// sets) and removes it.
class goalInfoLayer : public popupBase {
public:
    goalInfoLayer(MyApp& app, int goalType);
    static std::shared_ptr<goalInfoLayer> create(MyApp& app, int goalType);
    /// The popup factory's builder: args {"goalType": 1..4, "content": text}.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    /// Sets the goal text.
    void setContent(const std::string& text);
    /// Kept for its callers; the notice has no title.
    void setTile(const std::string&) {}

    bool onTouchBegan(const eng::Touch& touch) override;

    eng::ui::LayoutOwner& goal_info = ui;
};
