/*
 * Sells the sign-in day's pack and carries a purchase from the button press to closing. The
 * factory looks the pack up and yields nothing when there is none to sell, while the constructor
 * fills in the price row. A press either opens the diamond shop or sends the purchase, whose
 * result comes back to buyPropEnd.
 */
#include "app/layers/limitPropLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/layers/rewardFly.h"
#include "app/userData/packText.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <vector>

limitPropLayer::limitPropLayer(MyApp& app, const propInfo& pack)
    : popupBase(app, {.controller = "ui_w_window", .cues = false}), m_pack(pack) {
    setName("limitPropLayer");
    app.addSpriteSheet("shop_icons");
    bindButton("but_close", [this] { onClose(); });
    bindButton("but_buy", [this] { onBuyEvent(); });
    loadLayout("ui_w_time_gift");

    // A diamond sprite takes over from the layout's sign. With the sign at x 200 the icon lands at
    // 160 and the text at 160 + 40 = 200. The sign is removed last because its position and
    // z-order are read until then.
    eng::Node& sign = ui.node("price_ios");
    if (eng::Node* holder = sign.getParent()) {
        auto icon = eng::Sprite::create("#icon_diamond.png");
        icon->setName("price_diamond");
        icon->setScale(0.6f);
        icon->setPosition(sign.getPositionX() - 40, sign.getPositionY());
        holder->addChild(icon, sign.getLocalZOrder());
        ui.node("diamond_text").setPositionX(icon->getPositionX() + 40);
        sign.removeFromParent();
    }
    // The price is shown as the server charges it: without the record's discount.
    ui.get<eng::Label>("diamond_text").setString(fmt::format("{}", static_cast<long long>(pack.diamondPrice.value_or(0))));
    ui.get<eng::Label>("limit_prop_text").setString(pack.propDesc);
}

std::shared_ptr<limitPropLayer> limitPropLayer::create(MyApp& app) {
    ::userData& data = app.userData();
    const auto row = data.tables.signGiftConfig.find(data.userInfo.signNum);
    // A row may exist without a pack, so buyProps is tested before it is dereferenced below.
    if (row == data.tables.signGiftConfig.end() || !row->second.buyProps) return nullptr;
    const propInfo* pack = data.getPropInfos(*row->second.buyProps);
    if (!pack) return nullptr;
    return std::make_shared<limitPropLayer>(app, *pack);
}

void limitPropLayer::onBuyEvent() {
    ::userData& data = store();
    // A pack without a diamond price counts as costing 0. On a shortage the shop opens over the
    // offer, which stays up.
    if (data.userInfo.diamond < m_pack.diamondPrice.value_or(0)) {
        app().popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_DIAMONDS}});
        return;
    }
    data.getLimitBuyProp(m_pack.propId, 1, waitForStore([this](int result) { buyPropEnd(result); }));
}

void limitPropLayer::buyPropEnd(int result) {
    ::userData& data = store();
    if (result == 1) {
        data.limitPropId.reset();
        std::vector<const propInfo*> list;
        // The cap covers the whole pack, not each entry: counts of 20 and 20 give 20 icons and
        // then 10. An id without a record adds none.
        for (const packEntry& e : parsePackText(m_pack.propPack)) {
            const propInfo* info = data.getPropInfos(std::stoll(e.id));
            // The icons are only a show: a count from a downloaded table never builds a huge list.
            for (long long k = 0; info && k < e.count && list.size() < MAX_FLIGHTS; ++k) list.push_back(info);
        }
        // The pack is bought: no second press while its contents fly.
        ui.button("btn_buy").setEnabled(false);
        // With nothing to fly there is no animation to close the offer, so it closes here.
        if (list.empty()) {
            onClose();
            return;
        }
        palyPropAnim(*this, app().random(), app().director().getVisibleSize(), list, guard([this] { onClose(); }));
        return;
    }
    if (result == SYNC_WAITS) {
        // The server's copy comes first; the offer then stays open for another try.
        confirmUpdateData(data, *this, nullptr, {});
        return;
    }
    showWaitOutcome(result == -2 ? "同步数据出错" : "购买失败。。");
}

void limitPropLayer::onClose() {
    // The local copy keeps the callback independent of the member while the popup closes.
    const slot refresh = m_updateView;
    closeWith(refresh, /*cue=*/false);
}
