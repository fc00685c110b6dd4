/*
 * Loads one layout through its owner, gives each handler the layout left unbound an empty action,
 * and shows the result, starting a named timeline last.
 */
#include "demo/layoutPreview.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

std::shared_ptr<layoutPreview> layoutPreview::create(const std::string& layout, const std::string& timeline) {
    auto scene = std::make_shared<layoutPreview>();
    scene->build(layout, timeline);
    return scene;
}

void layoutPreview::build(const std::string& layout, const std::string& timeline) {
    addChild(eng::ColorLayer::create({46, 52, 64, 255}), -1);
    m_owner.setCentred(true);
    auto root = m_owner.load(layout);
    // A load error is only logged: building goes on, and error() still reports it to the caller.
    if (const auto& e = m_owner.getError()) eng::log("layout preview: {}", e->text());
    // A preview has no screen logic behind it: every button is quietly bound to nothing.
    for (const std::string& handler : m_owner.unboundHandlers()) m_owner.setHandler(handler, [](eng::ui::Button&) {});
    addChild(root, 0);
    if (!timeline.empty()) m_owner.timelines().play(timeline);
}
