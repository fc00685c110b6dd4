/*
 * Builds the shop window and redraws it page by page from the shop table. `showPage` turns a table
 * row into `m_rows` and then into list nodes, and a press on a node comes back to `buyRow` as an
 * index into `m_rows`, so the two have to be rebuilt together. Items with a game price go on to
 * the buy dialog, whose report redraws the balances, while products only raise a notice. Closing
 * hands the caller's callbacks to the closing step.
 */
#include "host/shopLayer.h"

#include "app/MyApp.h"
#include "app/layers/popupPicture.h"
#include "app/layers/tipsLayer.h"
#include "app/looseValue.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

#include <sstream>

namespace {

constexpr eng::Size LIST_SIZE{600, 690};
constexpr eng::Size ROW_SIZE{600, 138};
const eng::Color TAB_ON{255, 255, 255};
const eng::Color TAB_OFF{150, 140, 170};

// Takes the ids either as a JSON list or as text split at commas, so [3, 7] and "3,7" give the
// same result. An entry that `loose::integer` cannot read is left out and the rest are kept.
std::vector<long long> idsOf(const nlohmann::json& v) {
    std::vector<long long> ids;
    if (v.is_array()) {
        for (const auto& e : v)
            if (auto id = loose::integer(e)) ids.push_back(*id);
        return ids;
    }
    std::stringstream in(loose::textOr(v, ""));
    std::string part;
    while (std::getline(in, part, ','))
        if (auto id = loose::integer(nlohmann::json(part))) ids.push_back(*id);
    return ids;
}

}  // namespace

shopLayer::shopLayer(MyApp& app, int page) : popupBase(app, {.controller = "shopLayer", .touch = popupTouch::blocker}) {
    setName("shopLayer");
    popupPicture::loadSheets(app);
    bindButton("but_close", [this] { onClose(); });
    for (int p = FIRST_PAGE; p <= DIAMOND_PAGE; ++p)
        bindButton("tab_" + std::to_string(p), [this, p] {
            if (auto* s = sound()) s->playTouch();
            showPage(p);
        });
    loadLayout("ui_shop");
    ui.get<eng::Label>("notice_text").setString(NO_STORE_TEXT);
    app.ads().watchDiamonds(*this, [this] { redrawBalances(); });
    redrawBalances();
    showPage(page);
}

std::shared_ptr<eng::Node> shopLayer::fromRequest(popupRequest& request) {
    // A missing or unreadable "page" becomes 1, and `showPage` brings a number out of range to the
    // first page as well. The slots are set after the constructor has drawn the page, which needs
    // neither of them.
    auto shop = create(*request.app, static_cast<int>(loose::intOr(request.args.value("page", nlohmann::json(1)), 1)));
    shop->setUpdateUICallBack(request.slots.updateUI);
    shop->close = request.slots.close;
    return shop;
}

void shopLayer::showPage(int page) {
    m_page = page >= FIRST_PAGE && page <= DIAMOND_PAGE ? page : FIRST_PAGE;
    for (int p = FIRST_PAGE; p <= DIAMOND_PAGE; ++p) {
        ui.node("tab_" + std::to_string(p)).setColor(p == m_page ? TAB_ON : TAB_OFF);
        ui.node("tab_mark_" + std::to_string(p)).setVisible(p == m_page);
    }

    userData& u = store();
    // Emptied before the table is asked, so a page without a table row shows an empty list under
    // the default title, not the lines of the page before.
    m_rows.clear();
    const auto data = u.getShopRow(m_page);
    if (!data) eng::log("shopLayer: no row of page {} in the shop table", m_page);
    ui.get<eng::Label>("title_text").setString(data ? loose::textOr(loose::field(*data, "title"), "商城") : "商城");
    if (data) {
        for (long long id : idsOf(loose::field(*data, "propIds"))) {
            const propInfo* record = u.getPropInfos(id);
            // An unknown id and an item without a price both end as an empty cost and are logged
            // and skipped, so each item line that reaches the list has a price to show.
            const auto cost = record ? userData::costOf(*record, 1) : std::nullopt;
            if (!cost) {
                eng::log("shopLayer: item {} has no price; not listed", id);
                continue;
            }
            row r;
            // A copy of the record, and also the mark that tells the two kinds of line apart: a
            // line whose `item` is empty is a product.
            r.item = *record;
            r.name = record->propName;
            r.desc = record->propDesc;
            r.price = fmt::format("{:.0f}", cost->unit);
            r.icon = record->propIcon + ".png";
            m_rows.push_back(std::move(r));
        }
        const nlohmann::json& products = loose::field(*data, "products");
        if (products.is_array())
            for (const auto& p : products) {
                row r;
                r.productId = loose::textOr(loose::field(p, "productId"), "");
                r.name = loose::textOr(loose::field(p, "name"), "");
                r.desc = loose::textOr(loose::field(p, "desc"), "");
                r.price = loose::textOr(loose::field(p, "price"), "");
                r.icon = loose::textOr(loose::field(p, "icon"), "icon_diamond_2") + ".png";
                // A product without an id is dropped; other missing fields only leave blank text
                // or the default icon.
                if (!r.productId.empty()) m_rows.push_back(std::move(r));
            }
    }
    // The notice about payment shows as soon as one line of the page is a product.
    ui.node("notice_text").setVisible(std::any_of(m_rows.begin(), m_rows.end(), [](const row& r) { return !r.item; }));

    // The old list leaves the window before the owners of its rows are destroyed, so no visible
    // button outlives the owner that holds its handler.
    if (m_list) m_list->removeFromParent();
    m_rowOwners.clear();
    m_list = eng::ui::ListView::create(LIST_SIZE);
    m_list->setName("shop_list");
    m_list->setRowSize(ROW_SIZE);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const row& r = m_rows[i];
        auto owner = std::make_unique<eng::ui::LayoutOwner>("shop_row");
        // Captures the index and not the line itself, as `m_rows` is refilled on each page change.
        // The index starts at 0 while the node names start at 1: "shop_row_1" buys index 0.
        owner->setHandler("but_buy", [this, i](eng::ui::Button&) { buyRow(static_cast<int>(i)); });
        auto node = owner->load("ui_shop_item");
        node->setName("shop_row_" + std::to_string(i + 1));
        owner->get<eng::Label>("name").setString(r.name);
        owner->get<eng::Label>("desc").setString(r.desc);
        owner->get<eng::Label>("price").setString(r.item ? r.price : r.price);
        auto& mark = owner->get<eng::Sprite>("price_icon");
        // A non-zero `coinPrice` gives the gold icon, otherwise the diamond; a product's price is
        // plain text and has no icon.
        if (r.item) mark.setSpriteFrame(r.item->coinPrice ? "icon_gold.png" : "icon_diamond.png");
        else mark.setVisible(false);
        owner->node("store_mark").setVisible(!r.item);
        auto icon = popupPicture::replace(owner->node("icon"), popupPicture::frame(r.icon));
        icon->setName("icon");
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setScale(0.8f);
        m_list->pushRow(node);
        // Kept at the same index as its line, for as long as the list is shown.
        m_rowOwners.push_back(std::move(owner));
    }
    ui.node("list_area").addChild(m_list);
}

void shopLayer::buyRow(int i) {
    // Ignores a press on a window that is not open, and an index past the current page's lines:
    // with 3 lines, 0 to 2 are accepted.
    if (!isOpen() || i < 0 || i >= static_cast<int>(m_rows.size())) return;
    if (auto* s = sound()) s->playTouch();
    const row& r = m_rows[static_cast<std::size_t>(i)];
    if (!r.item) {
        // No phone store here to take the payment: say so and sell nothing.
        auto notice = tipsLayer::create();
        notice->setName("shop_no_store");
        notice->setTile(r.name + "  " + r.price);
        notice->setContent(NO_STORE_TEXT);
        notice->openOn(*this, zOrder::SHOP);
        return;
    }
    popupSlots slots;
    slots.updateView = guard([this] { balancesChanged(); });
    app().popups().open("confirmShopLayer", *this, zOrder::SHOP, {{"propId", r.item->propId}, {"notShow", false}},
                        slots);
}

void shopLayer::balancesChanged() {
    redrawBalances();
    refreshOpener();
}

void shopLayer::redrawBalances() {
    const userInfo& info = store().userInfo;
    ui.get<eng::Label>("coin_text").setString(fmt::format("{:.0f}", info.coin));
    ui.get<eng::Label>("diamond_text").setString(fmt::format("{:.0f}", info.diamond));
}

void shopLayer::onClose() {
    if (isClosing()) return;
    // Both callbacks are copied out so that the closing step does not reach into this layer when
    // it runs them. The refresh comes before `close`, and the test above keeps a second press from
    // running them twice.
    const slot refresh = updateUICallBack;
    const slot c = close;
    closeWith([refresh, c] {
        if (refresh) refresh();
        if (c) c();
    });
}
