#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The time-limited offer of gift pack PACK_ID, bought once with diamonds on the device. No
/// screen opens it yet; it is registered so that one can. `closed` runs when it goes.
class timeGiftLayer : public popupBase {
public:
    static constexpr long long PACK_ID = 20014;
    static constexpr double NOTE_STAND = 1.0;   ///< the "not enough diamonds" note stands (s)
    static constexpr double NOTE_SHRINK = 0.3;  ///< then shrinks away (s)

    /// `count`: the number of packs left, shown as count + "个".
    timeGiftLayer(MyApp& app, int count);
    static std::shared_ptr<timeGiftLayer> create(MyApp& app, int count) {
        return std::make_shared<timeGiftLayer>(app, count);
    }
    /// The popup factory's builder: `count` of the args (absent: 1); the `closed` slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void onBuy();
    void onClose();
};
