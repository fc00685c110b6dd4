/*
 * Turns touches on a hit rectangle into taps, with up to three pictures showing its state. The
 * four touch handlers share one pressed flag: a touch that begins inside sets it, too long a move
 * clears it, and lifting the finger runs the callback if it is still set. Moving never sets it
 * again, so a press that strayed is lost even when the finger returns.
 */
#include "app/ScrollMenu.h"

#include "config.h"
#include "engine/data/Pictures.h"

#include <cmath>

ScrollMenu::ScrollMenu(eng::Rect hitRect, const std::string& normalImage,
                       const std::string& selectImage, const std::string& disableImage,
                       callback onPress)
    : callBack(std::move(onPress)),
      rect(hitRect),
      viewRect(0, 0, CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT) {
    normal = addPicture(normalImage, true);
    select = addPicture(selectImage, false);
    disable = addPicture(disableImage, false);

    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [this](const eng::Touch& t) { return onBegan(t); };
    l->onMoved = [this](const eng::Touch& t) { onMoved(t); };
    l->onEnded = [this](const eng::Touch& t) { onEnded(t); };
    l->onCancelled = [this](const eng::Touch& t) { onCancelled(t); };
    l->swallow = false;
    addTouchListener(std::move(l));
}

std::shared_ptr<ScrollMenu> ScrollMenu::create(eng::Rect rect, const std::string& normalImage,
                                               const std::string& selectImage,
                                               const std::string& disableImage, callback callBack) {
    return std::make_shared<ScrollMenu>(rect, normalImage, selectImage, disableImage,
                                        std::move(callBack));
}

eng::Sprite* ScrollMenu::addPicture(const std::string& name, bool visible) {
    // An empty name leaves the member null, so the setters test each pointer before using it.
    if (name.empty()) return nullptr;
    auto sprite = eng::ui::makePicture(name);
    sprite->setAnchorPoint({0, 0});  // pictures sit at the layer's origin
    sprite->setVisible(visible);
    addChild(sprite);
    return sprite.get();
}

void ScrollMenu::setEnable(bool flag) {
    enable = flag;
    // Without a disabled picture the normal one stays as it is, and only onBegan refusing the
    // touch shows that the target is off.
    if (!disable) return;
    disable->setVisible(!flag);
    if (normal) normal->setVisible(flag);
}

void ScrollMenu::setSelect(bool flag) {
    selectState = flag;
    if (!select) return;
    select->setVisible(flag);
    if (normal) normal->setVisible(!flag);
}

bool ScrollMenu::checkInView(eng::Vec2 point) const { return viewRect.containsPoint(point); }

bool ScrollMenu::onBegan(const eng::Touch& touch) {
    const eng::Vec2 p = touch.location;
    // The hit test uses the button's own coordinates, which follow the scrolling map; the view
    // check needs the raw screen point.
    if (!enable || !rect.containsPoint(convertToNodeSpace(p)) || !checkInView(p)) return false;
    // Kept in screen coordinates: measured in the button's space, a map that follows the finger
    // would hide the movement.
    beganPos = p;
    setSelect(true);
    return true;
}

void ScrollMenu::onMoved(const eng::Touch& touch) {
    if (!selectState) return;
    const eng::Vec2 q = touch.location;
    // Measured from where the finger went down, so slow drift adds up: 3 across and 1 up makes 4
    // and still taps, 3 and 2 makes 5 and drops the press.
    if (std::fabs(beganPos.x - q.x) + std::fabs(beganPos.y - q.y) > MOVE_LIMIT) setSelect(false);
}

void ScrollMenu::onEnded(const eng::Touch&) {
    if (!selectState) return;
    setSelect(false);
    // The callback may replace or clear itself (a map point that locks after its tap).
    const callback run = callBack;
    if (run) run(this);
}

void ScrollMenu::onCancelled(const eng::Touch&) {
    // The finger was taken away (focus lost, the scene went): release without a tap.
    if (selectState) setSelect(false);
}
