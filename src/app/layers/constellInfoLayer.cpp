/*
 * Shows one sign's texts and figure and reports the player's choice. Confirming stores the sign
 * and calls the close slot without closing the card itself; cancelling closes the card and leaves
 * the stored sign alone.
 */
#include "app/layers/constellInfoLayer.h"

#include "app/gameSound.h"
#include "app/layers/constellFigure.h"
#include "app/layers/popupPicture.h"
#include "app/userData/userData.h"
#include "app/zodiac.h"
#include "engine/scene/Label.h"

constellInfoLayer::constellInfoLayer(MyApp& app, int sign)
    : popupBase(app, {.controller = "constell", .cues = false}), m_sign(sign) {
    setName("constellInfoLayer");
    bindButton("but_buy", [this] { onOK(); });
    bindButton("but_cancel", [this] { onCancel(); });
    bindButton("but_sys_close", [this] { onCancel(); });
    loadLayout("ui_w_constellation_info");
    ::userData& data = store();
    // The tip texts lie in two runs of twelve: sign 5 reads 1032 here and 1044 on the next line.
    ui.get<eng::Label>("label1").setString(data.tipWord(1027 + sign));
    ui.get<eng::Label>("label2").setString(data.tipWord(1039 + sign));
    ui.get<eng::Label>("label3").setString(constellRangeText(sign));
    eng::Node& spot = ui.node("sprite1");
    if (auto figure = constellFigure::create(sign)) {
        figure->setPosition(spot.getPosition().x, spot.getPosition().y - constellFigure::lowering(sign));
        if (eng::Node* holder = spot.getParent()) holder->addChild(figure, spot.getLocalZOrder());
        // Hidden only once a figure exists to replace it; otherwise the placeholder stays in view.
        spot.setVisible(false);
    }
    if (gameSound* s = sound()) s->playOpenMenu();
}

void constellInfoLayer::onOK() {
    if (isClosing()) return;
    if (gameSound* s = sound()) {
        s->playOpenMenu();
        s->playCloseMenu();
    }
    // Kept and written at once: the choice must survive a crash before the next save.
    store().setConstell(m_sign);
    // Called last, after the sign is stored, because the callback may lead to this card's removal.
    const slot next = close;
    if (next) next();
}

void constellInfoLayer::onCancel() {
    if (gameSound* s = sound()) {
        s->playTouch();
        s->playCloseMenu();
    }
    closeWith(slot{}, false);
}
