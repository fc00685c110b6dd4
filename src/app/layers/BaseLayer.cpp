/*
 * Gives popups a touch listener that calls virtual hooks, so a subclass changes touch handling by
 * overriding them; with popupTouch::none the constructor installs no listener.
 */
#include "app/layers/BaseLayer.h"

BaseLayer::BaseLayer(popupTouch touch) {
    if (touch == popupTouch::blocker) initTouch(true);
}

std::shared_ptr<BaseLayer> BaseLayer::create(popupTouch touch) {
    return std::make_shared<BaseLayer>(touch);
}

void BaseLayer::initTouch(bool swallow) {
    // Without this removal a second initTouch would leave the old listener calling the same hooks.
    if (m_listener) removeTouchListener(m_listener);
    auto l = std::make_shared<eng::TouchListener>();
    // The hooks are virtual: the listener asks the layer at touch time, never at construction.
    l->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    l->onMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    l->onEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    l->swallow = swallow;
    // The node takes over the shared pointer; the raw one kept here serves setSwallow and later
    // removal.
    m_listener = addTouchListener(std::move(l));
}

void BaseLayer::setSwallow(bool swallow) {
    if (m_listener) m_listener->swallow = swallow;
}

bool BaseLayer::onTouchBegan(const eng::Touch&) { return true; }

void BaseLayer::onTouchMoved(const eng::Touch&) {}

void BaseLayer::onTouchEnded(const eng::Touch&) {}
