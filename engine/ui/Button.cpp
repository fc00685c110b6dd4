/*
 * Turns the touches of one finger into button presses and picks the look to show. began claims a
 * touch and sets m_tracking; moved, ended and cancelled do nothing without it. Once a drag inside
 * a scroll view passes DRAG_SLOP, m_handedOver is set and the rest of the touch goes to the view,
 * so the release handler does not fire. A change of m_pressed or m_enabled has to be followed by
 * showState, which derives pictures and tint from them.
 */
#include "engine/ui/Button.h"

#include "engine/data/Pictures.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

namespace {
constexpr Color PRESSED_TINT{200, 200, 200};
constexpr Color DISABLED_TINT{128, 128, 128};
}  // namespace

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    m_listener = std::make_shared<TouchListener>();
    m_listener->swallow = true;
    // The lambdas hold a raw this: the button owns the listener, so a shared pointer here would
    // form a cycle, and shared_from_this does not work inside a constructor.
    m_listener->onBegan = [this](const Touch& t) { return began(t); };
    m_listener->onMoved = [this](const Touch& t) { moved(t); };
    m_listener->onEnded = [this](const Touch& t) { ended(t); };
    m_listener->onCancelled = [this](const Touch& t) { cancelled(t); };
    addTouchListener(m_listener);
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->setPictures(normal, pressed, disabled);
    return b;
}

void Button::setPictures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    for (auto* s : {&m_normal, &m_pressedLook, &m_disabledLook}) {
        if (*s) removeChild(s->get());
        s->reset();
    }
    auto place = [this](const std::string& picture) -> std::shared_ptr<Sprite> {
        if (picture.empty()) return nullptr;
        auto s = makePicture(picture);
        s->setAnchorPoint({0, 0});
        addChild(s, -1);
        return s;
    };
    m_normal = place(normal);
    m_pressedLook = place(pressed);
    m_disabledLook = place(disabled);
    // The normal picture alone sets the size; without one the content size stays as it was.
    if (m_normal) setContentSize(m_normal->getContentSize());
    showState();
}

void Button::setNormalPicture(const std::string& picture) {
    if (!m_normal) return;
    setPicture(*m_normal, picture);
    setContentSize(m_normal->getContentSize());
}

void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) m_pressed = false;
    showState();
}

void Button::setSwallow(bool swallow) {
    m_swallow = swallow;
    m_listener->swallow = swallow;
}

void Button::showState() {
    bool pressedPicture = m_pressed && m_pressedLook;
    bool disabledPicture = !m_enabled && m_disabledLook;
    if (m_normal) m_normal->setVisible(!pressedPicture && !disabledPicture);
    if (m_pressedLook) m_pressedLook->setVisible(pressedPicture);
    if (m_disabledLook) m_disabledLook->setVisible(disabledPicture);
    Color tint = Color::white();
    // A tint stands in only for a look that has no picture of its own, and disabled is checked
    // before pressed.
    if (!m_enabled && !m_disabledLook) tint = DISABLED_TINT;
    else if (m_pressed && !m_pressedLook) tint = PRESSED_TINT;
    if (m_normal) m_normal->setColor(tint);
}

ScrollView* Button::scrollParent() const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
    return nullptr;
}

bool Button::inside(Vec2 world) const {
    if (!hitTest(world)) return false;
    // Hidden since the press began (by its handler's neighbours, a timeline): no longer there.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // A button scrolled out of its view cannot be touched where it no longer shows.
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(p); sv && !sv->hitTest(world)) return false;
    return true;
}

bool Button::began(const Touch& touch) {
    // m_tracking turns away a second finger while the first is still down.
    if (!m_enabled || m_tracking || !inside(touch.location)) return false;
    m_tracking = true;
    m_handedOver = false;
    m_pressed = true;
    showState();
    if (m_onPress) {
        auto keep = shared_from_this();  // the callback may remove this button
        // A copy is called because the callback may replace m_onPress, which would destroy the
        // function while it runs.
        Handler fn = m_onPress;
        fn(*this);
    }
    return true;
}

void Button::moved(const Touch& touch) {
    if (!m_tracking) return;
    if (m_handedOver) {
        if (ScrollView* sv = scrollParent()) sv->forwardedMoved(touch);
        return;
    }
    // Distance is measured from where the finger went down: a move of (6, 8) is exactly 10 and
    // stays with the button, (6, 9) is about 10.8 and goes to the view.
    if (ScrollView* sv = scrollParent();
        sv && sv->canScroll() && touch.location.distance(touch.startLocation) > DRAG_SLOP) {
        m_handedOver = true;
        m_pressed = false;
        showState();
        // The button claimed this touch, so the view is given a began before its first move.
        sv->forwardedBegan(touch);
        sv->forwardedMoved(touch);
        return;
    }
    bool in = inside(touch.location) && m_enabled;
    if (in != m_pressed) {
        m_pressed = in;
        showState();
    }
}

void Button::ended(const Touch& touch) {
    if (!m_tracking) return;
    m_tracking = false;
    if (m_handedOver) {
        m_handedOver = false;
        if (ScrollView* sv = scrollParent()) sv->forwardedEnded(touch);
        return;
    }
    // Worked out before m_pressed is cleared. The handler runs last, so it sees a button already
    // released.
    bool fire = m_pressed && m_enabled && inside(touch.location);
    m_pressed = false;
    showState();
    if (fire && m_handler) {
        auto keep = shared_from_this();  // the handler may remove this button
        Handler fn = m_handler;          // or replace itself
        fn(*this);
    }
}

void Button::cancelled(const Touch& touch) {
    if (!m_tracking) return;
    m_tracking = false;
    if (m_handedOver) {
        m_handedOver = false;
        // The view receives a cancel as an ordinary end of the drag.
        if (ScrollView* sv = scrollParent()) sv->forwardedEnded(touch);
    }
    m_pressed = false;
    showState();
}

}  // namespace eng::ui
