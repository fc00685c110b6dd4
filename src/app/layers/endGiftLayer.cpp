/*
 * Lays out the items of one fixed pack in numbered slots and sells the pack through the buy
 * dialog. The constructor reads the pack's record, resolves each entry to an item and hides the
 * slots it cannot fill. buy() opens the dialog, whose updateView report comes back to buyEnd() and
 * closes the offer with the refresh; cancel() closes it without one.
 */
#include "app/layers/endGiftLayer.h"

#include "app/MyApp.h"
#include "app/layers/giftPrice.h"
#include "app/layers/popupPicture.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

endGiftLayer::endGiftLayer(MyApp& app) : popupBase(app, {.controller = "endGiftLayer", .cues = false}) {
    popupPicture::loadSheets(app);
    bindButton("but_sys_close", [this] { cancel(); });
    bindButton("but_start", [this] { buy(); });
    loadLayout("u_w_end_gif");

    userData& u = store();
    const propInfo* pack = u.getPropInfos(PACK);
    const auto entries = pack ? userData::packEntries(pack->propPack) : std::vector<packEntry>{};
    // Slots count from 1 and entries from 0, so item3 shows entries[2]. A pack of five entries
    // leaves slots 6 to 8 hidden, and a missing pack hides all of them.
    for (int i = 1; i <= SLOTS; ++i) {
        const std::string name = "item" + std::to_string(i);
        auto& picture = ui.get<eng::Sprite>(name);
        const bool has = i <= static_cast<int>(entries.size());
        const propInfo* item = nullptr;
        if (has) {
            try {
                // std::stoll throws on an id that is no number or is too large; the catch leaves
                // item null, so the slot is hidden like one with an unknown id.
                item = u.getPropInfos(std::stoll(entries[i - 1].id));
            } catch (const std::exception&) {
            }
        }
        if (item && popupPicture::isBareName(item->propIcon + ".png")) {
            picture.setSpriteFrame(item->propIcon + ".png");
            ++m_shown;
        } else {
            // A slot past the end of the pack is hidden silently; an entry that is there but
            // cannot be shown is also logged.
            if (has) eng::log("endGiftLayer: pack {} entry {} names no item with a picture", PACK, entries[i - 1].id);
            picture.setVisible(false);
            ui.node(name + "_number").setVisible(false);
            if (eng::Node* ring = ui.find("ring" + std::to_string(i))) ring->setVisible(false);
        }
    }
    giftPrice::show(ui, pack);
}

std::shared_ptr<eng::Node> endGiftLayer::fromRequest(popupRequest& request) {
    auto offer = create(*request.app);
    offer->setUpdateCallBack(request.slots.update);
    return offer;
}

void endGiftLayer::buy() {
    if (!isOpen()) return;
    if (auto* s = sound()) s->playTouch();
    popupSlots slots;
    slots.updateView = guard([this] { buyEnd(); });
    app().popups().open("confirmShopLayer", *this, 0, {{"propId", PACK}, {"notShow", false}}, slots);
}

void endGiftLayer::buyEnd() {
    // The buy dialog lies on the offer and goes with it, its flights and overlay included.
    const slot refresh = updateCallBackSlot;
    closeWith(refresh, false);
}

void endGiftLayer::cancel() {
    if (!isOpen()) return;
    if (auto* s = sound()) s->playTouch();
    closeWith(slot{}, false);
}
