#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The stage-total award list of the endless mode: every award of "totalRaceAward.json" with
/// the points it needs; the rows before the current stage carry the done stamp. Opened by the
/// endless ready popup on itself when the player asks for an award not yet earned.
class totalAwardLayer : public popupBase {
public:
    static constexpr float LIST_WIDTH = 480, LIST_HEIGHT = 620;
    static constexpr float ROW_WIDTH = 400, ROW_HEIGHT = 165;

    totalAwardLayer(MyApp& app, int stage);
    static std::shared_ptr<totalAwardLayer> create(MyApp& app, int stage) {
        return std::make_shared<totalAwardLayer>(app, stage);
    }
    /// The factory's builder: args {"stage"}; slot `close`.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    int stage = 1;
};
