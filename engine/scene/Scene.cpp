/*
 * Builds full-screen containers, sized at construction from the current Director's visible size,
 * or 640x1136 without one.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {
namespace {
Size screenSize() {
    if (Director* d = Director::current()) return d->getVisibleSize();
    return {640, 1136};
}
}  // namespace

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(screenSize());
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(screenSize());
}

ColorLayer::ColorLayer(Color color) {
    setColor(color);
    setOpacity(color.a);
}

// The delegated constructor sets the screen size first, so the given size has to be applied after
// it.
ColorLayer::ColorLayer(Color color, Size size) : ColorLayer(color) { setContentSize(size); }

void ColorLayer::draw(DrawVisitor& visitor, const DrawState& state) const {
    visitor.drawColorLayer(*this, state);
}

}  // namespace eng
