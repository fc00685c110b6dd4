/*
 * Shows a prompt with one button, which closes it with the opener's closed slot, attached after
 * construction and read at the tap.
 */
#include "app/layers/continueLayer.h"

#include "app/popupFactory.h"

continueLayer::continueLayer(MyApp& app) : popupBase(app, {.controller = "continueLayer", .cues = false}) {
    bindButton("but_game_continue", [this] { closeWith(closed, false); });
    loadLayout("ui_game_continue");
}

std::shared_ptr<eng::Node> continueLayer::fromRequest(popupRequest& request) {
    auto prompt = create(*request.app);
    prompt->closed = request.slots.closed;
    return prompt;
}
