/*
 * Puts a result card together over a given background picture, then turns the screen into an image
 * file. The constructor fills the layout and ends in captureCard, which works on a popupBase so
 * that another card can use it too. The capture runs later from a timer on the card, and that same
 * step closes the card.
 */
#include "app/layers/shareLayer.h"

#include "app/MyApp.h"
#include "app/layers/popupPicture.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/levelHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

shareLayer::shareLayer(MyApp& app, const std::string& background, double percent, const std::string& levelText,
                       const std::string& scoreText)
    : popupBase(app, {.controller = "shareLayer", .veil = false, .cues = false}) {
    const bool endless = store().curLevel == ULTIMATE_LEVEL;
    loadLayout(endless ? "ui_w_share_bg_inflnite" : "ui_w_share_bg");

    // The layout's own background only marks the place: it is hidden, and the picture's lower left
    // corner goes to its position.
    eng::Node& bg = ui.node("bg");
    bg.setVisible(false);
    if (eng::Node* parent = bg.getParent()) {
        auto picture = eng::Sprite::create(background);
        picture->setName("shareBackground");
        picture->setAnchorPoint({0, 0});
        picture->setScale(BACKGROUND_SCALE);
        picture->setPosition(bg.getPosition());
        parent->addChild(picture, -1);
    }
    // Rounds down and then limits to 0..100: 87.6 shows as 87%, and 130 as 100%.
    const int p = int(std::clamp(std::floor(percent), 0.0, 100.0));
    eng::Node& rate = ui.node("rate");
    rate.setVisible(false);
    if (eng::Node* parent = rate.getParent()) {
        auto label = eng::Label::createWithBMFont("share_number.fnt", std::to_string(p) + "%");
        label->setName("ratePercent");
        label->setPosition(rate.getPosition());
        parent->addChild(label, rate.getLocalZOrder() + 1);
    }
    // Crops the bar's texture instead of scaling it: 50 percent shows 228 of the 456 units.
    ui.get<eng::Sprite>("bar_my_score").setTextureRect({0, 0, BAR_WIDTH * float(p) / 100.f, BAR_HEIGHT});
    if (!endless) ui.get<eng::Label>("baffle_text").setString(levelText);
    ui.get<eng::Label>("number_score").setString(scoreText);
    captureCard(*this);
}

void shareLayer::captureCard(popupBase& card) {
    const eng::Director& d = card.app().director();
    card.setScale(d.getVisibleSize().width / d.getDesignSize().width);
    // The constructors call this before the card can be in a scene, so an immediate capture would
    // miss it.
    card.after("capture", CAPTURE_DELAY, [&card] {
        MyApp& app = card.app();
        const std::string path = (std::filesystem::path(app.files().writableFolder()) / CAPTURE_FILE).string();
        const eng::Status status = app.screenCapture().capture(path);
        if (status.ok()) {
            if (levelHost* host = levelHostOf(card)) host->gameData().shareBackBg = path;
        } else {
            // No picture to share: the host keeps the capture it had.
            eng::log("shareLayer: the screen capture failed: {}", status.error);
        }
        // Runs after a failed capture too, so the card does not stay on screen.
        card.closeWith(card.closed, false);
    });
}
