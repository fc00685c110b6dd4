// The shop page: each page lists its rows of the shop table and sells through the buy dialog;
// real-money products only say that they need the phone's store; tabs, refreshes and close.
#include "app/layers/confirmShopLayer.h"
#include "app/layers/tipsLayer.h"
#include "host/shopLayer.h"
#include "app/layers/levelEnds/popupFixture.h"

#include <fmt/format.h>

namespace {

using nlohmann::json;

// Opens the shop page through the popup registry, taps its buttons and reads back the user data,
// the labels and the registry's record of opened popups. openShop connects two counting slots, so
// refreshes and closes tell how often the page reported to its opener; both belong to the fixture
// and keep adding up until a test resets them. childOf looks only at direct children, so a dialog
// it finds hangs on the page itself and not elsewhere in the scene. Its raw pointer owns nothing
// and is good only while the parent keeps the child.
struct shopFixture : levelEnds::popupFixture {
    int refreshes = 0, closes = 0;
    std::shared_ptr<shopLayer> openShop(json args) {
        popupSlots s;
        s.updateUI = [this] { ++refreshes; };
        s.close = [this] { ++closes; };
        auto node = popups().open("shopLayer", *scene, zOrder::SHOP, std::move(args), s);
        t.stepFrames(15);
        // Null when the opened popup is of another type as well as when nothing opened, so callers
        // assert the result before they use it.
        return std::dynamic_pointer_cast<shopLayer>(node);
    }
    template <class T>
    T* childOf(eng::Node& parent) {
        for (const auto& c : parent.getChildren())
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    eng::Node* rowButton(int i) {
        // Row names count from 1 while rows() counts from 0: shop_row_2 shows rows()[1].
        eng::Node* row = t.find("shop_row_" + std::to_string(i));
        return row ? row->getChildByName("but_buy") : nullptr;
    }
};

TEST_F(shopFixture, EachPageListsItsRowsAndSellsThroughTheBuyDialog) {
    struct pageCase {
        int page;
        long long firstItem;
        int items, products;
    } cases[] = {{1, 10001, 11, 0}, {2, 20003, 8, 2}, {3, 40001, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        refreshes = closes = 0;
        // With no coins and no props at the start, the checks after the purchase can compare whole
        // balances instead of differences.
        u().userInfo.coin = 0;
        u().userInfo.diamond = 5000;
        u().userInfo.userProp.clear();
        auto shop = openShop({{"page", c.page}});
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->page(), c.page);
        int items = 0, products = 0;
        // The conditional yields the counter itself, so += raises either items or products. Page 2
        // must end at 8 and 2.
        for (const auto& r : shop->rows()) (r.item ? items : products) += 1;
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(products, c.products);
        EXPECT_EQ(shown("notice_text"), c.products > 0);
        const propInfo& first = *u().getPropInfos(c.firstItem);
        // Priced for a quantity of 1: unit is what the row shows, cost is what the purchase takes
        // from the 5000 diamonds.
        const auto cost = userData::costOf(first, 1);
        EXPECT_EQ(shop->rows().front().name, first.propName);
        EXPECT_EQ(shop->rows().front().price, fmt::format("{:.0f}", cost->unit));
        EXPECT_EQ(text("diamond_text"), "5000");

        ASSERT_TRUE(t.tap(rowButton(1)));
        auto* dialog = childOf<confirmShopLayer>(*shop);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(popups().last("confirmShopLayer")->args["propId"], c.firstItem);
        EXPECT_EQ(popups().last("confirmShopLayer")->z, zOrder::SHOP);
        t.stepFrames(15);
        ASSERT_TRUE(t.tap(dialog->ui.find("but_buy")));
        EXPECT_EQ(u().userInfo.diamond, 5000 - cost->cost);
        // A lower bound, since only the fact that the purchase is reported matters here, not how
        // often.
        EXPECT_GE(refreshes, 1);
        EXPECT_EQ(text("diamond_text"), fmt::format("{:.0f}", 5000 - cost->cost));
        // What arrives depends on the prop: 40001 turns into coins, a type 2 pack into the counts
        // of its entries, and anything else into one piece of itself.
        if (c.firstItem == 40001) EXPECT_EQ(text("coin_text"), "5000");
        else if (first.propType == 2)
            for (const packEntry& e : userData::packEntries(first.propPack)) EXPECT_EQ(u().getPorpNum(e.id), e.count);
        else EXPECT_EQ(u().getPorpNum(c.firstItem), 1);
        // The page outlives its dialog's fly-in and stays until the player leaves it.
        t.stepFrames(200);
        EXPECT_TRUE(inScene(shop.get()));
        EXPECT_EQ(closes, 0);
        // Taken after the purchase so that the single refresh due by the close can be told from
        // earlier ones.
        const int before = refreshes;
        ASSERT_TRUE(t.tap(t.find("but_close")));
        // This tap follows while the page is already closing. Its result is left open; what counts
        // is that closes stays at 1.
        t.tap(t.find("but_close"));
        t.stepFrames(20);
        EXPECT_FALSE(inScene(shop.get()));
        EXPECT_EQ(refreshes, before + 1);  // at the latest when it closes
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(shopFixture, RealMoneyProductsOnlySayTheyNeedThePhoneStore) {
    u().userInfo.diamond = 7;
    auto shop = openShop({{"page", shopLayer::DIAMOND_PAGE}});
    ASSERT_TRUE(shop);
    // Page 3 has one item followed by its products, so index 1, the second row, is the first
    // real-money one.
    ASSERT_FALSE(shop->rows()[1].item);
    EXPECT_EQ(shop->rows()[1].price, "¥6");
    ASSERT_TRUE(t.tap(rowButton(2)));
    auto* notice = childOf<tipsLayer>(*shop);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->ui.get<eng::Label>("content_text").getString(), shopLayer::NO_STORE_TEXT);
    EXPECT_EQ(u().userInfo.diamond, 7);
    EXPECT_EQ(popups().count("confirmShopLayer"), 0);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(shopFixture, TabsChangeThePageAndAnUnknownPageIsTheFirst) {
    auto shop = openShop({{"page", 7}});
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->page(), shopLayer::FIRST_PAGE);
    // The page starts at 1, so the order 3, 2, 1 makes each tap a real change. Tapping 1 first
    // would pass even with a dead tab.
    for (int p : {3, 2, 1}) {
        ASSERT_TRUE(t.tap(t.find("tab_" + std::to_string(p))));
        EXPECT_EQ(shop->page(), p);
        for (int q = 1; q <= 3; ++q) EXPECT_EQ(shown("tab_mark_" + std::to_string(q)), q == p);
        EXPECT_EQ(text("title_text"), p == 1 ? "道具" : p == 2 ? "礼包" : "钻石");
    }
}

TEST_F(shopFixture, TheCallersOpenTheRealPage) {
    // The automatic buy dialog on iOS in review mode sends a diamond shortage to page 3 and
    // ends 0.1 s after the page's first report.
    t.app().host().setPlatform(hostPlatform::ios);
    u().appRevew = 1;
    u().userInfo.diamond = 0;
    auto dialog = confirmShopLayer::create(t.app(), *u().getPropInfos(10001), true);
    int dialogRefreshes = 0;
    dialog->setUpdateViewCallBack([&] { ++dialogRefreshes; });
    dialog->openOn(*scene, zOrder::SHOP);
    t.stepFrames(10);
    auto* shop = childOf<shopLayer>(*dialog);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->page(), shopLayer::DIAMOND_PAGE);
    t.stepFrames(15);
    // Searched from the page's own ui, because the page hangs on a dialog and a search of the
    // whole scene could meet another button of that name.
    ASSERT_TRUE(t.tap(shop->ui.find("but_close")));
    t.stepFrames(20);
    EXPECT_EQ(dialogRefreshes, 1);
    EXPECT_FALSE(inScene(dialog.get()));

    // The tip-item offer's refused purchase opens page 2.
    u().userInfo.diamond = 0;
    int funcs = 0;
    popupSlots s;
    // Counts the offer's func slot, which must not run when the purchase is refused for want of
    // diamonds.
    s.func = [&] { ++funcs; };
    auto offer = popups().open("loseBuyLayer", *scene, zOrder::END_OF_LEVEL_DIALOG, {{"propId", 10001}}, s);
    t.stepFrames(20);
    ASSERT_TRUE(t.tap(t.find("but_startgame")));
    auto* page = childOf<shopLayer>(*offer);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->page(), shopLayer::PACK_PAGE);
    EXPECT_EQ(funcs, 0);
}

}  // namespace
