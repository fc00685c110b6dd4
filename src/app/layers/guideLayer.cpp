/*
 * Places a hand at a point, keeps that point and compares later touches with it.
 */
#include "app/layers/guideLayer.h"

#include "app/popupFactory.h"

#include <cmath>

guideLayer::guideLayer(MyApp& app, float x, float y)
    : popupBase(app, {.controller = "ui_hand", .touch = popupTouch::blocker, .veil = false, .cues = false}),
      m_point{x, y} {
    loadLayout("tutorial_hand").setPosition(x, y);
}

std::shared_ptr<guideLayer> guideLayer::create(MyApp& app, float x, float y) {
    return std::make_shared<guideLayer>(app, x, y);
}

std::shared_ptr<eng::Node> guideLayer::open(popupRequest& request) {
    auto popup = create(*request.app, request.args.value("x", 0.0f), request.args.value("y", 0.0f));
    // The request's slot takes no argument while `close` passes the popup, so a wrapper drops it.
    // An unset slot leaves `close` unset.
    if (auto done = request.slots.close) popup->close = [done](popupBase*) { done(); };
    return popup;
}

bool guideLayer::onTouchBegan(const eng::Touch& touch) {
    // The hand's point is in the popup's space, which is the screen's.
    const eng::Vec2 at = convertToNodeSpace(touch.location);
    // The edge counts: with the hand at x 100, a touch at 145 closes it and one at 146 does not,
    // given a matching y.
    if (std::fabs(at.x - m_point.x) <= HALF_SIDE && std::fabs(at.y - m_point.y) <= HALF_SIDE) closeWith(close, false);
    return true;
}
