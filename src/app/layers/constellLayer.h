#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The sign choice grid: the twelve signs, one button each. A tap opens the sign's card over the
/// grid; confirming there keeps the sign, calls `close` once and removes the grid with its card.
/// There is no other way out. Opened by the hub's entry chain at zOrder::NOTICE while the player
/// has no sign (and by the privilege popup for a player without one).
class constellLayer : public popupBase {
public:
    static constexpr int CARD_Z = 5;

    explicit constellLayer(MyApp& app);
    static std::shared_ptr<constellLayer> create(MyApp& app) { return std::make_shared<constellLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Opens the card of the tapped button's sign (its tag, 1..12).
    void select(int sign);
    /// The card's confirm: the opener's `close`, then the grid goes.
    void selected();
};
