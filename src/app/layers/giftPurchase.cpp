/*
 * Checks an offer's pack and sends the purchase down one of two roads: the buy dialog or the store
 * call.
 */
#include "app/layers/giftPurchase.h"

#include "app/MyApp.h"
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"

namespace giftPurchase {

void buy(popupBase& offer, std::string_view who, long long id, std::optional<propInfo>& bought,
         std::function<void()> refresh, std::function<void(int)> done) {
    if (!offer.isOpen()) return;
    if (auto* s = offer.sound()) s->playTouch();
    userData& u = offer.store();
    const propInfo* record = u.getPropInfos(id);
    if (!record) {
        eng::log("{}: pack {} is not in the item table", who, id);
        return;
    }
    // Copied before the two roads part, so the offer holds the row in both cases and the store
    // call reads that copy.
    bought = *record;
    MyApp& app = offer.app();
    // On iOS a diamond shortage goes to the buy dialog, which offers a video or the shop page.
    if (app.host().isIos() && record->diamondPrice && u.userInfo.diamond < *record->diamondPrice) {
        // With a diamond price of 30, a balance of 29 comes here and 30 goes on to the store.
        // `done` is not called on this road.
        popupSlots slots;
        slots.updateView = offer.guard(std::move(refresh));
        app.popups().open("confirmShopLayer", offer, zOrder::SHOP, {{"propId", id}, {"notShow", true}}, slots);
        return;
    }
    u.buyProp(*bought, 1, offer.waitForStore([done = std::move(done)](int result) { done(result); }));
}

}  // namespace giftPurchase
