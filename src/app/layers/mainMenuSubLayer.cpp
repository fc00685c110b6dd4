/*
 * Connects the strip's buttons to callbacks that its opener supplies, and sets the badges once
 * while it is being built. A press on a feature button goes through entry(), which runs the
 * matching callback and then closes the strip; the close button calls close() directly.
 */
#include "app/layers/mainMenuSubLayer.h"

#include "app/MyApp.h"
#include "app/badgeWobble.h"
#include "app/scenes/MainMenuScene.h"

namespace {
constexpr int QA_QUESTIONS = 5;
}

mainMenuSubLayer::mainMenuSubLayer(MyApp& app)
    : popupBase(app, {.controller = "ui_scene_sub", .touch = popupTouch::none, .veil = false, .cues = false}) {
    setName("mainMenuSubLayer");
    // Passes the member's address, not its value: the callbacks are still empty here, and entry()
    // reads them at the press, so the opener can fill them in after creation.
    bindButton("but_sign", [this] { entry(&mainMenuSubLayer::onButton1); });
    bindButton("but_qa", [this] { entry(&mainMenuSubLayer::onButton2); });
    bindButton("but_affiche", [this] { entry(&mainMenuSubLayer::onButton3); });
    bindButton("but_notice", [this] { entry(&mainMenuSubLayer::onButton4); });
    bindButton("but_7day_gift", [this] { entry(&mainMenuSubLayer::onButton5); });
    bindButton("but_sys_close", [this] { close(); });
    loadLayout("ui_maps_sub_menu");
    setBadges();
}

void mainMenuSubLayer::close() { closeWith(slot{}, false); }

void mainMenuSubLayer::entry(std::function<void()> mainMenuSubLayer::*field) {
    // A copy, so the running function stays alive even if the handler replaces or clears the
    // field.
    const std::function<void()> run = this->*field;
    if (!run) return;
    // The hub's handler first, so what it opens is on the hub before the strip goes.
    run();
    close();
}

void mainMenuSubLayer::setBadges() {
    MyApp& app = this->app();
    const ::userData& store = app.userData();
    ui.node("sign_red_tip").setVisible(false);

    const bool signWaits = MainMenuScene::signWaits(store);
    // An unset id counts as nothing waiting; 4 wobbles, 5 does not.
    const bool qaWaits = store.curQaId && *store.curQaId < QA_QUESTIONS;
    const bool sevenWaits = store.sevenDayPassed && *store.sevenDayPassed == 0;
    struct badge {
        const char* node;
        bool waits;
    };
    for (const badge& b : {badge{"sign", signWaits}, badge{"qa_gift", qaWaits}, badge{"7day_gift", sevenWaits}}) {
        if (b.waits)
            badgeWobble(ui.node(b.node), app.random());
        else
            stopBadgeWobble(ui.node(b.node));
    }
}
