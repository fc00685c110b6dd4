/*
 * Offers one gift pack by id, buys it through giftPurchase and reports to its opener through
 * several callbacks. The constructor fills the texts, picture and price from the pack's record;
 * buyPropEnd() takes the result, records what was bought, refreshes the opener and starts the
 * goods flying. The end of that flight and the close button both lead to onClose(), which runs the
 * closing callbacks.
 */
#include "app/layers/giftCommonLayer.h"

#include "app/MyApp.h"
#include "app/layers/giftPrice.h"
#include "app/layers/giftPurchase.h"
#include "app/layers/popupPicture.h"
#include "app/layers/rewardFly.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {
constexpr float TAG_SCALE = 0.7f;
}  // namespace

// The picture numbers do not follow the order of the ids: 20014 has 7 and 20016 has 5. The empty
// text for another id also serves fromRequest() as a test for a known pack.
std::string giftCommonLayer::tagPicture(long long propId) {
    switch (propId) {
    case 20001: return "tag_special_1_android.png";
    case 20002: return "tag_special_2_android.png";
    case 20011: return "tag_special_3_android.png";
    case 20012: return "tag_special_4_android.png";
    case 20014: return "tag_special_7_android.png";
    case 20015: return "tag_special_6_android.png";
    case 20016: return "tag_special_5_android.png";
    default: return {};
    }
}

giftCommonLayer::giftCommonLayer(MyApp& app, long long propId)
    : popupBase(app, {.controller = "giftCommonLayer", .cues = false}), index(propId) {
    popupPicture::loadSheets(app);
    bindButton("but_sys_close", [this] { onClose(); });
    bindButton("but_start", [this] { buy(); });
    loadLayout("ui_gift_common");

    const ::propInfo* record = store().getPropInfos(index);
    ui.get<eng::Label>("gift_name_text").setString(record ? record->propName : "");
    ui.get<eng::Label>("gift_name_desc").setString(record ? record->propDesc : "");
    const std::string tag = tagPicture(index);
    auto picture = popupPicture::file(tag.empty() ? "tag_special_1_android.png" : tag);
    picture->setName("gift_icon");
    picture->setScale(TAG_SCALE);
    popupPicture::replace(ui.node("gift_icon"), picture);
    picture->setAnchorPoint({0.5f, 0.5f});  // centred where the placeholder group stood
    giftPrice::show(ui, record);
    if (auto* s = sound()) s->playOpenMenu();
}

std::shared_ptr<eng::Node> giftCommonLayer::fromRequest(popupRequest& request) {
    const long long id = request.args.value("packId", 0LL);
    // Either a tag picture or a record is enough to open the offer; a known id without a record
    // opens with empty texts. Missing "packId" counts as 0.
    if (!tagPicture(id).empty() || request.app->userData().getPropInfos(id)) {
        auto offer = create(*request.app, id);
        offer->setUpdateCallBack(request.slots.update);
        offer->close = request.slots.close;
        offer->closed = request.slots.closed;
        return offer;
    }
    eng::log("giftCommonLayer: no pack {} to offer", request.args.dump());
    return popupFactory::notAvailable(request);
}

void giftCommonLayer::buy() {
    giftPurchase::buy(*this, "giftCommonLayer", index, propInfo, [this] { runRefresh(); },
                      [this](int result) { buyPropEnd(result); });
}

void giftCommonLayer::buyPropEnd(int result) {
    if (result != 1) {
        showWaitOutcome(FAILURE_TEXT);
        return;
    }
    // Remembered for onClose(), which would otherwise report this pack as left unbought.
    if (index == LOSS_STREAK_PACK) _buyTag = 1;
    if (index == SECOND_GIFT_PACK) {
        // The window closes for good: stored now, not with some later save.
        store().userInfo.buy2Gift = 1;
        store().updateUserEng();
    }
    showWaitOutcome(SUCCESS_TEXT);
    runRefresh();
    // Without pack data nothing flies and onClose() is not called from here, so the offer stays
    // until the close button.
    if (propInfo)
        palyAnimition(*this, app().random(), app().director().getVisibleSize(), store(), *propInfo,
                      guard([this] { onClose(); }));
}

void giftCommonLayer::onClose() {
    // The close button and the end of the flight can both arrive; the first one closes and the
    // second does nothing.
    if (isClosing()) return;
    if (auto* s = sound()) s->playTouch();
    const bool unbought = index == LOSS_STREAK_PACK && _buyTag != 1;
    const auto c = close;
    const auto d = closed;
    const auto withPack = closedWithPack;
    // The action captures copies and not `this`, so it needs nothing from the offer when it runs.
    closeWith(
        [c, d, withPack, unbought] {
            if (c) c();
            // closedWithPack takes the place of closed, so just one of them runs, after close. It
            // gets LOSS_STREAK_PACK if that pack was not bought, and nullopt after its purchase or
            // for another pack.
            if (withPack) withPack(unbought ? std::optional<long long>(LOSS_STREAK_PACK) : std::nullopt);
            else if (d) d();
        },
        false);
}

void giftCommonLayer::runRefresh() {
    if (!updateShowViewCallBack) return;
    // The copy keeps the function alive while it runs, even if it sets a new callback or removes
    // the offer.
    const slot f = updateShowViewCallBack;
    f();
}
