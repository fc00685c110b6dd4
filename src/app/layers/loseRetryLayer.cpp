/*
 * Tells the player that the level was lost and hands the choice back to the opener through one of
 * two slots. The constructor plays the losing sound, fills in the level and the reason, and sets
 * the menu music to start later. Both buttons then check that the notice is still open before they
 * close it with their own slot.
 */
#include "app/layers/loseRetryLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/popupFactory.h"
#include "app/layers/popupPicture.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"

#include <string>

loseRetryLayer::loseRetryLayer(MyApp& app)
    : popupBase(app, {.controller = "ui_retry_layer", .touch = popupTouch::blocker, .cues = false}) {
    if (gameSound* s = sound()) s->playLose();
    bindButton("but_retry", [this] { onRetry(); });
    bindButton("but_sys_close", [this] { onClose(); });
    // The two rank buttons get empty handlers, so pressing them does nothing here.
    bindButton("but_friend_rank", [] {});
    bindButton("but_all_rank", [] {});
    loadLayout("ui_lose_1");

    userData& data = store();
    ui.get<eng::Label>("baffle_text").setString("Level" + std::to_string(data.curLevel));
    // The layout's caption is hidden, and a system-font label takes its position, anchor and
    // z-order, so it sits in the same spot. The caption stays in the tree because these values are
    // read from it.
    eng::Node& caption = ui.node("retry_caption");
    caption.setVisible(false);
    auto replay = eng::Label::createWithSystemFont("Replay", "Arial", 50);
    replay->setPosition(caption.getPosition());
    replay->setAnchorPoint(caption.getAnchorPoint());
    if (caption.getParent()) caption.getParent()->addChild(replay, caption.getLocalZOrder());
    if (const levelInfo* row = data.getLevelInfo(data.curLevel)) {
        // An empty string means no text for this type; the layout's own text then stays, as it
        // does when the level has no row.
        if (const char* text = failText(row->bType); *text) ui.get<eng::Label>("fail_text").setString(text);
    }
    // The menu music waits four seconds after the notice is built, leaving time for the losing
    // sound.
    after("menuMusic", 4.0, [this] {
        if (gameSound* s = sound()) s->playMenuBgm();
    });
}

std::shared_ptr<loseRetryLayer> loseRetryLayer::create(MyApp& app) { return std::make_shared<loseRetryLayer>(app); }

std::shared_ptr<eng::Node> loseRetryLayer::open(popupRequest& request) {
    auto popup = create(*request.app);
    popup->retry = request.slots.retry;
    popup->close = request.slots.close;
    return popup;
}

// Returns string literals and never null, so the caller may read the first character without a
// check.
const char* loseRetryLayer::failText(int bType) {
    switch (bType) {
        case 1: return "Access to spiritual \npower is not enough";
        case 2: return "Did not liberate all the gods";
        case 3: return "Divine power failed to rescue ah";
        case 4: return "Snake God Block contempt \nof looking at you";
        default: return "";
    }
}

void loseRetryLayer::onRetry() {
    // Once the notice has closed, a further press is neither recorded nor allowed to run the slot
    // again.
    if (!isOpen()) return;
    app().umengTool().recordCustomId("clickedRetyrBtn", "点击重试关卡");
    if (gameSound* s = sound()) s->playTouch();
    closeWith(retry);
}

void loseRetryLayer::onClose() {
    if (!isOpen()) return;
    if (gameSound* s = sound()) s->playTouch();
    closeWith(close);
}
