#pragma once
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

#include <memory>

/// Whether a popup blocks every touch below it while it is shown.
enum class popupTouch {
    blocker,  ///< a swallowing listener claims every touch (modal notes, the wait overlay)
    none,     ///< no listener of its own: touches beside the popup reach what lies below
};

/// The base of the popup layers. With the blocker it installs one swallowing one-by-one
/// listener that forwards to the three hooks; the popups that are not modal are built
/// without it. Owned by whatever the popup is added to.
class BaseLayer : public eng::Layer {
public:
    explicit BaseLayer(popupTouch touch);
    /// A plain touch blocker (the ready popup lays one over the screen while it animates).
    static std::shared_ptr<BaseLayer> create(popupTouch touch = popupTouch::blocker);

    /// Installs the listener; it swallows unless `swallow` is false. Replaces an earlier one.
    void initTouch(bool swallow = true);
    /// Switches swallowing of the installed listener (nothing without one).
    void setSwallow(bool swallow);
    /// The installed listener, or nullptr.
    eng::TouchListener* listener() const { return m_listener; }

    /// Whether the layer claims a touch that begins at `touch.location` (design pixels).
    /// By default it claims every touch.
    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);

private:
    eng::TouchListener* m_listener = nullptr;
};
