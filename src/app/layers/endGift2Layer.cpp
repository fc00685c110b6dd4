/*
 * Shows one gift pack with a title, tag picture and price picked by pack id and platform, and
 * sells it. The constructor binds the buttons, loads the layout and fills it; both start buttons
 * lead to buy(), whose outcome comes back through buyPropEnd(). A success refreshes the opener and
 * sends the goods flying, and the offer itself goes only through cancel(), which hands it to
 * closeWithOffer.
 */
#include "app/layers/endGift2Layer.h"

#include "app/MyApp.h"
#include "app/layers/giftCommonLayer.h"
#include "app/layers/giftPurchase.h"
#include "app/layers/popupPicture.h"
#include "app/layers/rewardFly.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

// The picture number comes from the switch, not from the id's digits: 20011 on iOS gives
// "tag_special_3_ios.png".
std::string endGift2Layer::tagPicture(long long propId, bool ios) {
    int n = 0;
    switch (propId) {
    case 20001: n = 1; break;
    case 20002: n = 2; break;
    case 20011: n = 3; break;
    case 20012: n = 4; break;
    default: return {};
    }
    return "tag_special_" + std::to_string(n) + (ios ? "_ios.png" : "_android.png");
}

std::string endGift2Layer::iosPrice(long long propId) {
    switch (propId) {
    case 20001: return "200";
    case 20002: return "290";
    case 20011: return "150";
    case 20012: return "180";
    default: return {};
    }
}

endGift2Layer::endGift2Layer(MyApp& app, long long propId)
    : popupBase(app, {.controller = "endGift2Layer", .cues = false}), index(propId) {
    popupPicture::loadSheets(app);
    bindButton("but_sys_close", [this] { cancel(); });
    bindButton("but_start", [this] { buy(); });
    bindButton("but_start_ios", [this] { buy(); });
    loadLayout("u_w_end_gif2");

    // The type is written ::propInfo because the member propInfo hides it here. Without a record
    // the title keeps the layout's own text.
    if (const ::propInfo* record = store().getPropInfos(index)) ui.get<eng::Label>("title_text").setString(record->propName);
    const bool ios = app.host().isIos();
    ui.node("ios_layer").setVisible(ios);
    ui.node("android_layer").setVisible(!ios);
    const std::string tag = tagPicture(index, ios);
    // An id with no tag of its own borrows the picture of 20001, so the offer still has one.
    auto picture = popupPicture::file(tag.empty() ? tagPicture(20001, ios) : tag);
    picture->setName("pic");
    popupPicture::replace(ui.node("pic"), picture);
    picture->setAnchorPoint({0.5f, 0.5f});
    if (ios) ui.get<eng::Label>("diamond_text_ios").setString(iosPrice(index));
    else ui.node("diamond_text").setVisible(false);
    if (auto* s = sound()) s->playOpenMenu();
}

std::shared_ptr<eng::Node> endGift2Layer::fromRequest(popupRequest& request) {
    auto offer = create(*request.app, request.args.value("packId", 20001LL));
    offer->setUpdateCallBack(request.slots.update);
    if (auto c = request.slots.close) offer->closeWithOffer = [c](endGift2Layer*) { c(); };
    return offer;
}

void endGift2Layer::buy() {
    giftPurchase::buy(*this, "endGift2Layer", index, propInfo, [this] { runRefresh(); },
                      [this](int result) { buyPropEnd(result); });
}

void endGift2Layer::buyPropEnd(int result) {
    if (result != 1) {
        showWaitOutcome(giftCommonLayer::FAILURE_TEXT);
        return;
    }
    showWaitOutcome(giftCommonLayer::SUCCESS_TEXT);
    runRefresh();
    // The older offer's fly-in leaves it open.
    if (propInfo) palyAnimition(*this, app().random(), app().director().getVisibleSize(), store(), *propInfo, {});
}

void endGift2Layer::cancel() {
    if (isClosing()) return;
    if (auto* s = sound()) s->playTouch();
    // The closing action holds its own copy of the callback, and it passes `this`, so it has to
    // run while the offer still exists.
    const auto c = closeWithOffer;
    closeWith([this, c] { if (c) c(this); }, false);
}

void endGift2Layer::runRefresh() {
    if (!updateShowViewCallBack) return;
    // Calling a copy keeps the running function alive even if the callback replaces the member or
    // destroys the offer.
    const slot f = updateShowViewCallBack;
    f();
}
