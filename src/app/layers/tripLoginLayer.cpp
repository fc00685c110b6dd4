#include "app/layers/tripLoginLayer.h"

#include "app/MyApp.h"
#include "app/scenes/MainMenuScene.h"

tripLoginLayer::tripLoginLayer() : popupBase({.controller = "tripLoginTipLayer", .touch = popupTouch::none}) {
    setName("tripLoginLayer");
    bindButton("but_other", [] {});
    bindButton("but_close", [this] { closeWith(slot{}); });
    bindButton("but_startgame", [] {
        if (MyApp* app = MyApp::current())
            ViewBase::make<MainMenuScene>(nullptr, "MainMenuScene")->showWithScene(app->director());
    });
    loadLayout("ui_notice");
}
