/*
 * Sells one item record through a window, or without one when notShow is set. The constructor
 * works out the unit price and price kind first, since the price label, badge and currency picture
 * follow from them. buyProp either opens another popup when the balance is short or sends the
 * purchase to the store, whose answer comes back to buyPropEnd or requestURLING. Nested popups
 * report to requestURLING or videoCallBack, and runRefresh calls the opener back.
 */
#include "app/layers/confirmShopLayer.h"

#include "app/MyApp.h"
#include "app/layers/new_confirmLayer.h"
#include "app/layers/popupPicture.h"
#include "app/layers/rewardFly.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <fmt/format.h>

namespace {

constexpr int SHOP_PAGE_DIAMONDS = 3;

std::string whole(double v) { return fmt::format("{:.0f}", v); }

}  // namespace

confirmShopLayer::confirmShopLayer(MyApp& app, const propInfo& record, bool notShow)
    : popupBase(app, {.controller = "confirmShopLayer", .veil = !notShow}), m_record(record), m_notShow(notShow) {
    app.addSpriteSheet("shop_icons");
    bindButton("but_close", [this] { onClose(); });
    bindButton("but_buy", [this] { buyProp(); });
    bindButton("but_sub", [this] { onSubNum(); });
    bindButton("but_add", [this] { onAddNum(); });
    loadLayout("ui_w_shop_window");

    // Must come before showPrice and placeIcon: it also sets propType, which would otherwise stay
    // at gold.
    m_unit = getPropPrice();
    ui.get<eng::Label>("price_num_text").setScale(0.95f);
    showPrice();
    ui.get<eng::Label>("title_text").setString(m_record.propName);
    ui.get<eng::Label>("num_text").setString("1");
    ui.get<eng::Label>("text_item_info").setString(m_record.propDesc);
    if (eng::Node* add = ui.find("add"); add && add->getParent()) add->getParent()->setVisible(false);
    placeIcon();

    if (m_notShow) {
        if (eng::Node* root = layoutRoot()) root->setVisible(false);
        // The hidden form reuses the buy button's handler; the delay leaves fromRequest time to
        // attach the refresh callback first.
        after("autoBuy", AUTO_START_SECONDS, [this] { buyProp(); });
    }
}

std::shared_ptr<eng::Node> confirmShopLayer::fromRequest(popupRequest& request) {
    const auto id = loose::integer(request.args.value("propId", nlohmann::json()));
    const propInfo* record = id ? request.app->userData().getPropInfos(*id) : nullptr;
    // The null test comes first because the price lookup dereferences the record. An item without
    // a price is refused here, so it does not open at a price of 0.
    if (!record || !userData::costOf(*record, 1)) {
        eng::log("confirmShopLayer: no priced item {}; nothing to sell", request.args.dump());
        return nullptr;
    }
    auto dialog = create(*request.app, *record, request.args.value("notShow", false));
    dialog->setUpdateViewCallBack(request.slots.updateView);
    return dialog;
}

// A record without a price gives 0 and leaves the price kind as it was.
double confirmShopLayer::getPropPrice() {
    const auto p = userData::costOf(m_record, 1);
    if (!p) return 0;
    propType = p->gold ? 1 : 2;
    return p->unit;
}

void confirmShopLayer::showPrice() { ui.get<eng::Label>("price_num_text").setString(whole(m_unit * m_count)); }

void confirmShopLayer::placeIcon() {
    eng::Node& place = ui.node("prop_icon");
    eng::Node* parent = place.getParent();
    if (!parent) return;
    const eng::Vec2 at = place.getPosition() + eng::Vec2{0, -20};
    place.removeFromParent();

    std::shared_ptr<eng::Node> icon;
    if (m_record.propIcon == "null" || m_record.propIcon.empty()) {
        // An item without a picture still gets an empty sprite, because the badge needs a node to
        // hang on.
        icon = eng::Sprite::create();
    } else if (const std::string layout = popupPicture::iconLayoutOf(m_record.propId); !layout.empty()) {
        eng::ui::LayoutOwner owner(layout);
        icon = owner.load(layout);
    } else {
        icon = eng::Sprite::create("#" + m_record.propIcon + ".png");
    }
    icon->setName("prop_icon");
    icon->setPosition(at);
    parent->addChild(icon, 1);

    // The badge says how much one purchase gives.
    std::string badge = "X1";
    // Only diamond purchases change the badge. A type 4 record with pack "500" shows X500, or X0
    // if the number cannot be read; other packs show their count when they hold exactly one entry
    // and keep X1 otherwise.
    if (propType == 2) {
        if (m_record.propType == 4) {
            // A gold pack's badge shows the gold it really gives.
            badge = "X" + whole(loose::parseNumber(m_record.propPack).value_or(0));
        } else if (const auto entries = parsePackText(m_record.propPack); entries.size() == 1) {
            badge = "X" + std::to_string(entries.front().count);
        }
    }
    auto label = eng::Label::createWithBMFont("font_yellow.fnt", badge);
    label->setName("badge");
    label->setScale(0.7f);
    label->setPosition({30, -30});
    icon->addChild(label, 2);

    if (propType == 1) {
        eng::Node& mark = ui.node("buy_type_icon");
        if (eng::Node* markParent = mark.getParent()) {
            auto gold = eng::Sprite::create("#icon_gold.png");
            gold->setName("buy_type_icon");
            gold->setScale(0.55f);
            gold->setPosition(mark.getPosition() + eng::Vec2{-10, 0});
            mark.setVisible(false);
            markParent->addChild(gold, mark.getLocalZOrder());
        }
    }
}

void confirmShopLayer::onSubNum() {
    if (auto* s = sound()) s->playTouch();
    m_count = std::max(1, m_count - 1);
    ui.get<eng::Label>("num_text").setString(std::to_string(m_count));
    showPrice();
}

void confirmShopLayer::onAddNum() {
    if (auto* s = sound()) s->playTouch();
    m_count = std::min(MAX_COUNT, m_count + 1);
    ui.get<eng::Label>("num_text").setString(std::to_string(m_count));
    showPrice();
}

void confirmShopLayer::buyProp() {
    if (isClosing()) return;
    userData& u = store();
    MyApp& app = this->app();
    if (propType == 2) {
        const double total = m_unit * m_count;
        // A balance equal to the total is enough: 3 at 20 each need 60, so 60 buys and 59 opens a
        // popup instead.
        if (total > u.userInfo.diamond) {
            if (app.host().isIos() && u.appRevew == 1) {
                popupSlots slots;
                slots.updateUI = guard([this] { requestURLING(); });
                app.popups().open("shopLayer", *this, zOrder::SHOP, {{"page", SHOP_PAGE_DIAMONDS}}, slots);
            } else {
                popupSlots slots;
                slots.updateCallBack = guard([this](bool value) { videoCallBack(value); });
                app.popups().open("new_confirmLayer", *this, 0, {}, slots);
            }
            return;
        }
    } else if (u.userInfo.coin < m_unit) {
        popupSlots slots;
        slots.updateView = guard([this] { requestURLING(); });
        // notShow is false so that the gold pack dialog shows its window even when this one is
        // hidden.
        app.popups().open("confirmShopLayer", *this, zOrder::SHOP, {{"propId", PROP_GOLD_PACK}, {"notShow", false}},
                          slots);
        return;
    }
    u.buyProp(m_record, m_count,
              waitForStore([this](int result) { buyPropEnd(result); },
                           [this](int status, const std::string& text) { requestURLING(status, text); }));
}

void confirmShopLayer::buyPropEnd(int result) {
    if (result == 1) {
        // The refresh runs twice on success: at once, so the opener can update while the goods
        // fly, and again when the dialog closes after the animation.
        palyAnimition(*this, app().random(), app().director().getVisibleSize(), store(), m_record,
                      guard([this] { closeWith([this] { runRefresh(); }, false); }), true);
        showWaitOutcome(SUCCESS_TEXT);
        runRefresh();
        return;
    }
    showWaitOutcome(FAILURE_TEXT);
}

// Nested popups report through the default arguments, with no status and no text: a visible dialog
// then does nothing and stays open for another try.
void confirmShopLayer::requestURLING(int, const std::string& text) {
    if (m_notShow) autoEnd();
    if (!text.empty()) showWaitOutcome(text);
}

void confirmShopLayer::autoEnd() {
    // More than one report may arrive; the flag lets only the first one refresh the opener and
    // schedule the closing.
    if (m_reported) return;
    m_reported = true;
    runRefresh();
    after("autoEnd", 0.1, [this] { closeWith(slot{}, false); });
}

void confirmShopLayer::videoCallBack(bool) {
    runRefresh();
    if (m_notShow) {
        // The automatic form has no window to return to, so the video prompt's report ends it.
        closeWith(slot{}, false);
        return;
    }
    if (waitOverlay()) endStoreWait();
}

void confirmShopLayer::onClose() {
    closeWith([this] { runRefresh(); });
}

void confirmShopLayer::runRefresh() {
    if (!updateViewCallBack) return;
    // The copy keeps the function alive if the callback replaces or clears the member while it
    // runs.
    const slot f = updateViewCallBack;
    f();
}
