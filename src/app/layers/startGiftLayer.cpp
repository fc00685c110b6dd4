/*
 * Fills the day's gift popup once, in the constructor, from values the store already holds: three
 * sign pictures, a privilege icon for some awards, and a tip text. A tap hands the opener's
 * `close` slot to closeWith.
 */
#include "app/layers/startGiftLayer.h"

#include "app/layers/popupPicture.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

startGiftLayer::startGiftLayer(MyApp& app)
    : popupBase(app, {.controller = "startGift", .touch = popupTouch::blocker, .cues = false}) {
    popupPicture::loadSheets(app);
    loadLayout("ui_w_start_gift");
    userData& data = store();
    // The array counts from 0 and the layout's nodes from 1, so curConsetell[0] goes to "pic1".
    for (int i = 0; i < 3; ++i) {
        if (auto* pic = dynamic_cast<eng::Sprite*>(ui.find(fmt::format("pic{}", i + 1))))
            pic->setTexture(fmt::format("constellation{}.png", data.curConsetell[static_cast<std::size_t>(i)]));
    }
    // Award values other than 3 and 4 give a null pointer, which leaves the layout's own picture
    // in place.
    const char* privilege = data.curConsetellAward == 3 ? "icon_skill_04.png" : data.curConsetellAward == 4 ? "icon_skill_03.png" : nullptr;
    if (privilege)
        if (auto* pic = dynamic_cast<eng::Sprite*>(ui.find("pic"))) pic->setTexture(privilege);
    // A constellDate of 2 reads tip 1041.
    ui.get<eng::Label>("tip_text").setString(data.tipWord(1039 + data.constellDate));
}

std::shared_ptr<startGiftLayer> startGiftLayer::create(MyApp& app) { return std::make_shared<startGiftLayer>(app); }

std::shared_ptr<eng::Node> startGiftLayer::open(popupRequest& request) {
    auto popup = create(*request.app);
    popup->close = request.slots.close;
    return popup;
}

bool startGiftLayer::onTouchBegan(const eng::Touch&) {
    closeWith(close, false);
    return true;
}
