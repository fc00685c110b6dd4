/*
 * Builds one of several out-of-shots offers and turns the player's answer into the opener's retry
 * or close slot. The constructor hides all the style nodes, shows those that belong to the flag,
 * and stores the award item for the level type. A paid continue checks the balance, asks the store
 * and returns through buyPropEnd, which grants the item before retry runs. The free retry skips
 * all of that and goes straight to the slot.
 */
#include "app/layers/loseStepLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/gameSound.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/palaceRow.h"
#include "app/layers/popupPicture.h"
#include "app/looseValue.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

// Types 0 and 4 have their own award; every other value, unknown ones included, gets the ice
// arrow, 10002.
loseStepLayer::award loseStepLayer::awardFor(int levelType) {
    if (levelType == 0) return {"icon_fire_ball", 10001};
    if (levelType == 4) return {"icon_magma_ball", 10005};
    return {"icon_ice_arrow", 10002};
}

loseStepLayer::loseStepLayer(MyApp& app, int flag_, int levelType, int stage)
    : popupBase(app, {.controller = "ui_loseStep_layer", .touch = popupTouch::blocker, .cues = false}),
      flag(flag_),
      style(levelType) {
    popupPicture::loadSheets(app);
    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_sys_close2", [this] { onClose(); });
    bindButton("but_ios_diamond", [this] { onDiamondGoOn(); });
    // The free retry continues at once, without an award item.
    bindButton("but_free_retry", [this] {
        if (gameSound* s = sound()) s->playTouch();
        closeWith(retry, false);
    });
    loadLayout("ui_lose_2");
    // All nine styles start hidden so that a case only has to switch on its own. An unknown flag
    // therefore shows none of them, just the background.
    for (int i = 1; i <= 9; ++i) ui.node(fmt::format("style{}", i)).setVisible(false);
    ui.node("style_bg").setVisible(true);

    userData& data = store();
    switch (flag) {
        case 1: {
            auto pic = popupPicture::frame("icon_skill_08.png");
            popupPicture::replace(ui.node("pic"), pic);
            ui.node("style3").setVisible(true);
            ui.node("award_layer").setVisible(false);
            break;
        }
        case 2:
            if (data.plantForm && *data.plantForm == "ios") {
                ui.node("style5").setVisible(true);
                ui.node("style6").setVisible(true);
                // This text is separate from CONTINUE_DIAMONDS, which decides the balance check,
                // so the two must be changed together.
                ui.get<eng::Label>("ios_diamond").setString("28");
                ui.get<eng::Label>("tip_ios_text").setString("步数用完了……\n加5步接着玩好不好？");
            } else {
                // Without an answer, or with one that is not 1, review stays false and style7 is
                // shown.
                bool review = false;
                if (auto answer = app.umengTool().getIsReview()) review = loose::intOr(answer->value, 0) == 1;
                ui.node(review ? "style8" : "style7").setVisible(true);
            }
            break;
        case 3: ui.node("style8").setVisible(true); break;
        case 4: {
            // Both groups move up by 150 from where the layout put them: a y of 100 becomes 250.
            for (const char* name : {"award_layer", "style9"}) {
                eng::Node& n = ui.node(name);
                n.setPosition(n.getPositionX(), n.getPositionY() + 150);
            }
            ui.node("style9").setVisible(true);
            ui.node("style_bg").setVisible(false);
            auto desc = data.tables.ultimateAwardDesc.find(stage);
            // A stage without a description clears the text instead of leaving the layout's
            // sample.
            ui.get<eng::Label>("tip_text55").setString(desc != data.tables.ultimateAwardDesc.end() ? desc->second : "");
            showPalace(stage);
            break;
        }
        default: break;
    }

    const award a = awardFor(levelType);
    // Kept for buyPropEnd, which grants this item once the continue has been paid.
    propid = a.propId;
    ui.get<eng::Label>("award_num").setString("+1");
    // The layout's icon is only a placeholder. It is hidden, and the award's own layout is added
    // to the same parent at its position and z-order.
    eng::Node& icon = ui.node("award_icon");
    icon.setVisible(false);
    if (icon.getParent()) {
        auto root = m_icon.load(a.iconLayout);
        if (root) {
            root->setPosition(icon.getPosition());
            icon.getParent()->addChild(root, icon.getLocalZOrder());
        }
    }
}

void loseStepLayer::showPalace(int stage) {
    // The same row as the award board's, so every tile (diamonds too) has its picture.
    auto item = palaceRow::build(m_palace, stage, store());
    // Without a row for the stage, the rest of the form still works and just lacks the palace.
    if (!item) return;
    item->setPosition(230, 62);
    ui.node("ultimate_temp").addChild(item);
    // These are the row's state marks, and the offer shows the award without them.
    for (const char* name : {"stamp", "effect1", "effect2", "black"}) m_palace.node(name).setVisible(false);
}

std::shared_ptr<loseStepLayer> loseStepLayer::create(MyApp& app, int flag, int levelType, int stage) {
    return std::make_shared<loseStepLayer>(app, flag, levelType, stage);
}

std::shared_ptr<eng::Node> loseStepLayer::open(popupRequest& request) {
    // Missing arguments give the shots-used-up form, level type 0 and stage 1.
    auto popup = create(*request.app, request.args.value("flag", 2), request.args.value("levelType", 0),
                        request.args.value("stage", 1));
    popup->retry = request.slots.retry;
    popup->close = request.slots.close;
    return popup;
}

void loseStepLayer::onClose() {
    if (!isOpen()) return;
    if (gameSound* s = sound()) s->playTouch();
    app().umengTool().recordGiftPACKEvent("Step gift package", "close");
    closeWith(close, false);
}

void loseStepLayer::onDiamondGoOn() {
    if (!isOpen()) return;
    if (gameSound* s = sound()) s->playTouch();
    userData& data = store();
    // A balance of exactly 28 is enough; 27 opens the shop over the offer, which stays for another
    // try.
    if (data.userInfo.diamond < CONTINUE_DIAMONDS) {
        app().popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_FOR_CONTINUE}});
        return;
    }
    data.getStepBydiamond(waitForStore([this](int result) { buyPropEnd(result); }));
}

void loseStepLayer::buyPropEnd(int result) {
    if (result == 1) {
        // The wait is ended first, then the item is granted and last the popup closes, so the
        // store already holds the item when retry runs.
        endStoreWait();
        // The item is granted here for styles 0 to 3 and for forms other than 1. Style 4 passes on
        // to retry without a grant.
        if (flag != 1 && style < 4) store().giveWinProp(propid, 1);
        closeWith(retry, false);
    } else if (result == -1) {
        showWaitOutcome("连接超时");
    } else if (result == -2) {
        showWaitOutcome("同步数据出错");
    } else if (result == SYNC_WAITS) {
        // Nothing was charged: the server's copy is applied first, through the revert dialog,
        // and the offer stays for the player to continue with it.
        confirmUpdateData(store(), *this, waitOverlay(), {});
    }
}
