/*
 * Offers two ways out, each handing closeWith its own callback. open wraps the request's plain
 * slots so that they fit callbacks that receive the popup.
 */
#include "app/layers/useSkillLayer.h"

#include "app/popupFactory.h"

useSkillLayer::useSkillLayer(MyApp& app)
    : popupBase(app, {.controller = "ui_use_skill", .veil = false, .cues = false}) {
    bindButton("trip_button", [this] {
        if (isOpen()) closeWith(okCallBack);
    });
    bindButton("but_close", [this] {
        if (isOpen()) closeWith(cancelCallBack);
    });
    loadLayout("ui_use_skill");
}

std::shared_ptr<useSkillLayer> useSkillLayer::create(MyApp& app) { return std::make_shared<useSkillLayer>(app); }

std::shared_ptr<eng::Node> useSkillLayer::open(popupRequest& request) {
    auto popup = create(*request.app);
    // An unset slot leaves the callback unset, so the wrapper never calls an empty one.
    if (auto ok = request.slots.func) popup->setOkCallBack([ok](popupBase*) { ok(); });
    if (auto cancel = request.slots.close) popup->setCancelCallBack([cancel](popupBase*) { cancel(); });
    return popup;
}
