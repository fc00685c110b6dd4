#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// A free gift pack granted on the device when the player accepts it, in one of three styles
/// on one layout: 1 the newcomer pack, 2 the holiday pack, 3 the apology pack. The hub's chain
/// opens style 3 at zOrder::OFFER and goes on in its `close` slot, which runs however the popup
/// goes.
class noviciateLayer : public popupBase {
public:
    static constexpr int NEWCOMER = 1;
    static constexpr int HOLIDAY = 2;
    static constexpr int APOLOGY = 3;
    /// The holiday pack's fly-ins run this long before the popup goes (s).
    static constexpr double HOLIDAY_STAY = 3.0;

    /// `style` 1, 2 or 3; anything else is the newcomer pack.
    explicit noviciateLayer(MyApp& app, int style = NEWCOMER);
    static std::shared_ptr<noviciateLayer> create(MyApp& app, int style = NEWCOMER) {
        return std::make_shared<noviciateLayer>(app, style);
    }
    /// The popup factory's builder: `style` of the args (absent: 1); the `close` slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void onCancel();
    void onOK();
    int style() const { return m_style; }

private:
    void setSlot(int n, const std::string& picture, float scale, const std::string& count);
    eng::Vec2 worldOf(const std::string& node);

    int m_style;
};
