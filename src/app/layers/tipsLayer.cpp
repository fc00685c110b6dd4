/*
 * Wires the two buttons of a message dialog to callbacks. The lambdas read onOk and onCancel at
 * the time of the tap, so an opener can set them after creation.
 */
#include "app/layers/tipsLayer.h"

#include "engine/scene/Label.h"

tipsLayer::tipsLayer()
    : popupBase({.controller = "ui_w_window", .touch = popupTouch::none, .veil = false, .cues = false}) {
    bindButton("but_buy", [this] { closeWith([this] { if (onOk) onOk(this); }); });
    bindButton("but_close", [this] { closeWith([this] { if (onCancel) onCancel(this); }); });
    // Shares ownership of the loaded node, which lives at least as long as `layout` holds it.
    layout = loadLayout("ui_w_window").shared_from_this();
}

std::shared_ptr<tipsLayer> tipsLayer::create() { return std::make_shared<tipsLayer>(); }

void tipsLayer::setTile(const std::string& text) {
    ui_w_window.get<eng::Label>("trip_tip_text").setString(text);
}

void tipsLayer::setContent(const std::string& text) {
    ui_w_window.get<eng::Label>("content_text").setString(text);
}
