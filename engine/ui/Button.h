#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace eng::ui {

class ScrollView;

/// A picture button of a layout (or made in code): a touch that goes down inside it presses it,
/// and lifting the finger inside fires its handler. Moving out releases the pressed look
/// (moving back in restores it); lifting outside, or a cancel, fires nothing. It swallows the
/// touches it claims unless told otherwise; a disabled button claims nothing. Inside a scroll
/// view, a press that starts to drag hands the touch to the view, so lists scroll over buttons.
class Button : public Node {
public:
    using Handler = std::function<void(Button&)>;

    Button();
    ~Button() override = default;
    /// Pictures are named as in layout files ("#frame.png" or a file); pressed and disabled may
    /// be empty (the button then darkens or greys its normal picture).
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                                          const std::string& disabled = {});

    void setPictures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    /// Changes the normal picture only (a timeline's picture key does this).
    void setNormalPicture(const std::string& picture);

    /// Fired when a press is released inside the button.
    virtual void setHandler(Handler fn) { m_handler = std::move(fn); }
    /// True when a handler is set.
    virtual bool hasHandler() const { return static_cast<bool>(m_handler); }
    /// Fired when a touch goes down on the button.
    void setOnPress(Handler fn) { m_onPress = std::move(fn); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setSwallow(bool swallow);
    bool isSwallow() const { return m_swallow; }
    bool isPressed() const { return m_pressed; }

    /// Design pixels a press may move before a scroll view ancestor takes the touch.
    static constexpr float DRAG_SLOP = 10.0f;

private:
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void cancelled(const Touch& touch);
    bool inside(Vec2 world) const;
    void showState();
    ScrollView* scrollParent() const;

    std::shared_ptr<Sprite> m_normal, m_pressedLook, m_disabledLook;
    std::shared_ptr<TouchListener> m_listener;
    Handler m_handler, m_onPress;
    bool m_enabled = true;
    bool m_swallow = true;
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_handedOver = false;
};

}  // namespace eng::ui
