#pragma once
#include "app/layers/popupBase.h"

#include <memory>

/// The card of one sign: its name, dates, description and standing figure. Confirming keeps the
/// sign as the player's (stored at once) and calls `close`, leaving the card's removal to the grid
/// that opened it; cancelling removes the card, and the grid shows again. Only the grid opens it.
class constellInfoLayer : public popupBase {
public:
    constellInfoLayer(MyApp& app, int sign);
    static std::shared_ptr<constellInfoLayer> create(MyApp& app, int sign) {
        return std::make_shared<constellInfoLayer>(app, sign);
    }

    void onOK();
    void onCancel();
    int sign() const { return m_sign; }

private:
    int m_sign;
};
