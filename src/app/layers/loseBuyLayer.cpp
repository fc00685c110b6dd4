/*
 * Offers one item for sale and charges for the record it was opened with, which can differ from
 * the item it displays. For a pack, itemOf picks the first entry to show, but the price and the
 * purchase still use the pack's own record. The constructor settles both, and the button handlers
 * then work from the stored record. Success and cancel both close through func, while a refused
 * purchase leaves the offer open beneath the shop.
 */
#include "app/layers/loseBuyLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/layers/popupPicture.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <exception>
#include <string>
#include <fmt/format.h>

namespace {
constexpr int SHOP_PAGE_FOR_TIP_ITEM = 2;

// Whole prices lose their decimals and others keep one: 12.0 gives "12" and 12.34 gives "12.3".
std::string priceText(double v) {
    if (std::floor(v) == v) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{:.1f}", v);
}
}  // namespace

// Only the first entry of a pack is shown. An empty pack text, the word "null" or a text that
// yields no entries makes the record stand for itself, with count 1.
loseBuyLayer::shownItem loseBuyLayer::itemOf(const propInfo& record) {
    if (record.propPack.empty() || record.propPack == "null") return {record.propId, "1"};
    const auto entries = userData::packEntries(record.propPack);
    if (entries.empty()) return {record.propId, "1"};
    long long id = record.propId;
    try {
        id = std::stoll(entries.front().id);
    } catch (const std::exception&) {
    }
    return {id, std::to_string(entries.front().count)};
}

loseBuyLayer::loseBuyLayer(MyApp& app, long long propId)
    : popupBase(app, {.controller = "lose_buy", .touch = popupTouch::blocker, .cues = false}) {
    popupPicture::loadSheets(app);
    bindButton("but_startgame", [this] { onOkClicked(); });
    bindButton("but_close", [this] { onCancelClicked(); });
    loadLayout("ui_w_lose_buy");

    userData& data = store();
    if (const propInfo* record = data.getPropInfos(propId)) offered = *record;
    eng::Label& priceLabel = ui.get<eng::Label>("price");
    if (!offered) {
        // An id the tables do not know: nothing to sell, the player can only close.
        priceLabel.setString("--");
        ui.node("price_gold").setVisible(false);
        ui.node("price_diamond").setVisible(false);
        ui.node("but_startgame").setVisible(false);
        return;
    }
    const shownItem item = itemOf(*offered);
    const propInfo* shown = data.getPropInfos(item.id);
    // A pack entry whose id is not in the tables borrows the offered record's picture, name and
    // text.
    const propInfo& look = shown ? *shown : *offered;

    eng::Node& icon = ui.node("icon");
    auto picture = popupPicture::frame(look.propIcon + ".png");
    picture->setScale(1.25f);
    popupPicture::replace(icon, picture);
    ui.get<eng::Label>("num").setString("x" + item.count);
    ui.get<eng::Label>("name").setString(look.propName);
    ui.get<eng::Label>("content").setString(look.propDesc);

    // Shown as the store charges it: gold first when the record has a gold price.
    if (auto cost = userData::costOf(*offered, 1)) {
        price = cost->cost;
        priceInGold = cost->gold;
        priceLabel.setString(priceText(price));
    } else {
        // Without a cost there is nothing to charge, so the button is hidden and the player can
        // only close.
        priceLabel.setString("--");
        ui.node("but_startgame").setVisible(false);
    }
    ui.node("price_gold").setVisible(offered && priceInGold);
    ui.node("price_diamond").setVisible(offered && !priceInGold);
}

std::shared_ptr<loseBuyLayer> loseBuyLayer::create(MyApp& app, long long propId) {
    return std::make_shared<loseBuyLayer>(app, propId);
}

std::shared_ptr<eng::Node> loseBuyLayer::open(popupRequest& request) {
    auto popup = create(*request.app, request.args.value("propId", 0LL));
    popup->func = request.slots.func;
    return popup;
}

void loseBuyLayer::onOkClicked() {
    // The first test ignores a press that arrives after closing; the second protects the
    // dereference of the optional below.
    if (!isOpen() || !offered) return;
    if (gameSound* s = sound()) s->playTouch();
    store().buyProp(*offered, 1, guard([this](int result) { buyEnd(result); }));
}

void loseBuyLayer::buyEnd(int result) {
    if (result == 1) {
        closeWith(func, false);
        return;
    }
    // The offer is not closed here, so the player can press buy again after visiting the shop.
    app().popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_FOR_TIP_ITEM}});
}

void loseBuyLayer::onCancelClicked() {
    if (!isOpen()) return;
    if (gameSound* s = sound()) s->playTouch();
    closeWith(func, false);
}
