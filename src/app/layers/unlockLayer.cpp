/*
 * Sets up a small popup whose only working button closes it with an empty slot, so no opener hears
 * of it.
 */
#include "app/layers/unlockLayer.h"

#include "app/popupFactory.h"

unlockLayer::unlockLayer(MyApp& app) : popupBase(app, {.controller = "unlockLayer", .cues = false}) {
    bindButton("but_sys_close", [this] { closeWith(slot{}, false); });
    bindButton("but_get_star", [] {});
    bindButton("but_unlock", [] {});
    loadLayout("ui_w_unlock");
}

std::shared_ptr<eng::Node> unlockLayer::fromRequest(popupRequest& request) { return create(*request.app); }
