/*
 * Binds the guest notice's buttons: closing passes an empty slot, so no callback of an opener
 * runs, and starting shows a new main menu scene through the director.
 */
#include "app/layers/tripLoginLayer.h"

#include "app/MyApp.h"
#include "app/scenes/MainMenuScene.h"

tripLoginLayer::tripLoginLayer(MyApp& app)
    : popupBase(app, {.controller = "tripLoginTipLayer", .touch = popupTouch::none}) {
    setName("tripLoginLayer");
    bindButton("but_other", [] {});
    bindButton("but_close", [this] { closeWith(slot{}); });
    bindButton("but_startgame", [this] {
        ViewBase::make<MainMenuScene>(this->app())->showWithScene(this->app().director());
    });
    loadLayout("ui_notice");
}
