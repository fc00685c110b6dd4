#pragma once
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

/// One layout alone, for looking at it as it is written: `bubble --layout NAME [--play
/// TIMELINE] --screenshot FILE`. The layout stands centred on the visible screen over a plain
/// backdrop, as a popup would; its buttons are bound to nothing, so a press does nothing. With a
/// timeline it plays that one, otherwise the layout's own autoplay.
class layoutPreview : public eng::Scene {
public:
    static std::shared_ptr<layoutPreview> create(const std::string& layout, const std::string& timeline = {});

    /// The load error, if the layout did not load.
    const std::optional<eng::ui::FormatError>& error() const { return m_owner.getError(); }
    eng::ui::LayoutOwner& owner() { return m_owner; }

private:
    void build(const std::string& layout, const std::string& timeline);

    eng::ui::LayoutOwner m_owner{"preview"};
};
