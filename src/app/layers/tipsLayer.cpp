#include "app/layers/tipsLayer.h"

#include "engine/scene/Label.h"

tipsLayer::tipsLayer() : BaseLayer(popupTouch::none) {
    ui_w_window.setHandler("but_buy", [this](eng::ui::Button&) { close(onOk); });
    ui_w_window.setHandler("but_close", [this](eng::ui::Button&) { close(onCancel); });
    layout = ui_w_window.load("ui_w_window");
    addChild(layout);
}

std::shared_ptr<tipsLayer> tipsLayer::create() { return std::make_shared<tipsLayer>(); }

void tipsLayer::setTile(const std::string& text) {
    ui_w_window.get<eng::Label>("trip_tip_text").setString(text);
}

void tipsLayer::setContent(const std::string& text) {
    ui_w_window.get<eng::Label>("content_text").setString(text);
}

void tipsLayer::close(const callback& f) {
    // The callback may open another dialog or drop the opener; keep this one until it is gone.
    auto self = shared_from_this();
    const callback run = f;
    if (run) run(this);
    removeFromParent();
}
