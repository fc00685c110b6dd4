/*
 * Runs the sign choice: binds one button per sign, opens a card for the tapped one and closes
 * itself once the card confirms. The card's close slot leads to selected, which passes on the
 * opener's own close callback.
 */
#include "app/layers/constellLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/constellInfoLayer.h"
#include "app/zodiac.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

constellLayer::constellLayer(MyApp& app) : popupBase(app, {.controller = "constellation", .cues = false}) {
    setName("constellLayer");
    app.addSpriteSheet("constellation");
    for (int i = 1; i <= CONSTELL_COUNT; ++i) {
        const std::string name = fmt::format("btn{}", i);
        // The name is captured by value, as the loop's string is gone by the time of a tap.
        bindButton(name, [this, name] {
            // The sign is the button's tag, as the layout gives it.
            auto* b = ui.find(name);
            const int sign = b ? b->getTag() : 0;
            // A missing button gives 0, which this test drops.
            if (sign >= 1 && sign <= CONSTELL_COUNT) select(sign);
        });
    }
    loadLayout("ui_w_constellation");
}

std::shared_ptr<eng::Node> constellLayer::fromRequest(popupRequest& request) {
    auto grid = create(*request.app);
    // The slots are copied into the callback because it may run long after the request is gone.
    grid->close = [slots = request.slots] { slots.runClose(); };
    return grid;
}

void constellLayer::select(int sign) {
    if (isClosing()) return;
    if (gameSound* s = sound()) s->playTouch();
    auto card = constellInfoLayer::create(app(), sign);
    card->close = guard([this] { selected(); });
    addChild(card, CARD_Z);
}

void constellLayer::selected() {
    // The card on the grid goes with it.
    closeWith(close, false);
}
