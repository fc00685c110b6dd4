// The gift offers, the older offer, continue and unlock popups, driven through the touch
// dispatcher: what each shows, what a purchase charges and grants, which slots run and when,
// and the one-time flags across a restart.
#include "app/layers/confirmShopLayer.h"
#include "app/layers/continueLayer.h"
#include "app/layers/endGift2Layer.h"
#include "app/layers/endGiftLayer.h"
#include "app/layers/giftCommonLayer.h"
#include "app/layers/unlockLayer.h"
#include "engine/scene/Sprite.h"
#include "app/layers/levelEnds/popupFixture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Adds to the popup fixture an opener that counts the slots an offer runs, plus helpers to read a
// picture and to wait for a popup to leave. The platform is chosen at construction because the
// offers differ by it.
struct offerFixture : levelEnds::popupFixture {
    explicit offerFixture(hostPlatform platform = hostPlatform::desktop) : popupFixture(platform) {}

    // refresh counts the update slot, close the close slot and closed the closed slot. Keeping
    // them apart lets a test see which ran and how often.
    struct counts {
        int refresh = 0, close = 0, closed = 0;
    };
    // The slots hold n by reference, so the counts must outlive the offer; the tests declare n
    // before opening it.
    std::shared_ptr<eng::Node> openOffer(const std::string& name, json args, counts& n) {
        popupSlots s;
        s.update = [&n] { ++n.refresh; };
        s.close = [&n] { ++n.close; };
        s.closed = [&n] { ++n.closed; };
        auto offer = popups().open(name, *scene, zOrder::OFFER, std::move(args), s);
        t.stepFrames(16);  // grown in
        return offer;
    }
    std::string pictureOf(std::string_view name) {
        auto* s = t.find<eng::Sprite>(name);
        return s ? s->getTextureFile() : "<none>";
    }
    /// Ticks until `node` has left the scene, at most `seconds`.
    bool goneWithin(eng::Node* node, double seconds) {
        // The limit is turned into frames at 60 a second, 4 s being 240. It returns true as soon
        // as the node is out and false if the frames run out.
        return t.stepUntil([&] { return !inScene(node); }, int(seconds * 60));
    }
};

// TEST_F builds its fixture without arguments, so each platform needs a class of its own to pass
// the choice on.
struct iosOffers : offerFixture {
    iosOffers() : offerFixture(hostPlatform::ios) {}
};
struct androidOffers : offerFixture {
    androidOffers() : offerFixture(hostPlatform::android) {}
};

TEST_F(offerFixture, EveryCommonPackShowsItselfAndIsBoughtOnce) {
    struct packCase {
        long long id;
        const char* tag;
    } cases[] = {{20001, "tag_special_1_android.png"}, {20002, "tag_special_2_android.png"},
                 {20011, "tag_special_3_android.png"}, {20012, "tag_special_4_android.png"},
                 {20014, "tag_special_7_android.png"}, {20015, "tag_special_6_android.png"},
                 {20016, "tag_special_5_android.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const propInfo& pack = *u().getPropInfos(c.id);
        const auto cost = userData::costOf(pack, 1);
        // costOf gives an optional, which must hold a price before it is read below.
        ASSERT_TRUE(cost);
        u().userInfo.coin = 100000;
        u().userInfo.diamond = 100000;
        // With no items held, the count of each one after the purchase is just what this pack
        // granted, whatever the packs before it gave.
        u().userInfo.userProp.clear();
        counts n;
        auto offer = openOffer("giftCommonLayer", {{"packId", c.id}}, n);
        EXPECT_EQ(text("gift_name_text"), pack.propName);
        EXPECT_EQ(text("gift_name_desc"), pack.propDesc);
        EXPECT_EQ(pictureOf("gift_icon"), c.tag);
        EXPECT_FLOAT_EQ(t.find("gift_icon")->getScale(), 0.7f);
        // The price shown is what is charged: one whole-number rule.
        EXPECT_EQ(text("price_text"), fmt::format("{:.0f}", cost->cost));

        ASSERT_TRUE(t.tap(t.find("but_start")));
        // cost->gold tells which of the two balances was charged; both were set to 100000, so the
        // difference is the price paid.
        const double paid = cost->gold ? 100000 - u().userInfo.coin : 100000 - u().userInfo.diamond;
        EXPECT_EQ(paid, cost->cost);
        for (const packEntry& e : userData::packEntries(pack.propPack)) {
            const propInfo* item = u().getPropInfos(std::stoll(e.id));
            if (item && item->propType == 4) continue;
            if (std::stoll(e.id) == 50004) continue;
            EXPECT_EQ(u().getPorpNum(std::stoll(e.id)), e.count) << e.id;
        }
        EXPECT_EQ(text("load_text"), giftCommonLayer::SUCCESS_TEXT);
        EXPECT_EQ(n.refresh, 1);
        EXPECT_EQ(n.close, 0);  // the offer waits for its flights
        // Success is reported at the tap, but the offer closes only when its flights are done,
        // hence the wait of up to 4 s.
        ASSERT_TRUE(goneWithin(offer.get(), 4));
        EXPECT_EQ(n.close, 1);
        EXPECT_EQ(n.closed, 1);
        EXPECT_EQ(n.refresh, 1);
        // 200 more frames show that no late flight closes the offer a second time.
        t.stepFrames(200);
        EXPECT_EQ(n.close, 1);
    }
}

TEST_F(offerFixture, AShortageIsRefusedAndTheOfferStays) {
    // 10 diamonds are fewer than the pack costs, so the purchase must be refused and leave the
    // balance at 10.
    u().userInfo.diamond = 10;
    counts n;
    auto offer = openOffer("giftCommonLayer", {{"packId", 20002}}, n);
    ASSERT_TRUE(t.tap(t.find("but_start")));
    EXPECT_EQ(text("load_text"), giftCommonLayer::FAILURE_TEXT);
    EXPECT_EQ(u().userInfo.diamond, 10);
    EXPECT_EQ(popups().count("new_confirmLayer"), 0);  // no video offered from here
    seconds(2.2);
    EXPECT_TRUE(inScene(offer.get()));
    EXPECT_FALSE(shown("load_text"));
    // The counts only ever go up, so a sum of 0 means that none of the three slots has run.
    EXPECT_EQ(n.refresh + n.close + n.closed, 0);
    // Closing runs close then closed, once, however often it is pressed.
    ASSERT_TRUE(t.tap(t.find("but_sys_close")));
    // The result is left unchecked, since an offer that is already closing may not take the touch.
    // What matters is that close and closed stay at 1.
    t.tap(t.find("but_sys_close"));
    seconds(0.5);
    EXPECT_FALSE(inScene(offer.get()));
    EXPECT_EQ(n.close, 1);
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(n.refresh, 0);
}

TEST_F(offerFixture, TheLossStreakPackTellsWhetherItWasBought) {
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy);
        u().userInfo.diamond = buy ? 1000 : 0;
        // Created directly instead of through openOffer, so that closedWithPack can be set on the
        // offer before it opens.
        auto offer = giftCommonLayer::create(t.app(), giftCommonLayer::LOSS_STREAK_PACK);
        // Storing every call keeps "told nothing was left" (one empty value) apart from "never
        // told" (an empty list).
        std::vector<std::optional<long long>> told;
        int closes = 0;
        offer->close = [&] { ++closes; };
        offer->closedWithPack = [&](std::optional<long long> v) { told.push_back(v); };
        offer->openOn(*scene, 15);
        t.stepFrames(16);
        if (buy) ASSERT_TRUE(t.tap(t.find("but_start")));
        else ASSERT_TRUE(t.tap(t.find("but_sys_close")));
        ASSERT_TRUE(goneWithin(offer.get(), 4));
        EXPECT_EQ(closes, 1);
        ASSERT_EQ(told.size(), 1u);
        // An empty value means the pack was bought; closing without buying hands back the pack's
        // id, 20014.
        EXPECT_EQ(told[0], buy ? std::nullopt : std::optional<long long>(20014));
    }
}

TEST_F(offerFixture, FlightsThatEndAfterTheOfferHasGoneDoNothing) {
    u().userInfo.diamond = 1000;
    counts n;
    auto offer = openOffer("giftCommonLayer", {{"packId", 20016}}, n);
    ASSERT_TRUE(t.tap(t.find("but_start")));
    EXPECT_EQ(n.refresh, 1);
    // The test's own shared pointer keeps the offer in memory, so this is about an offer that is
    // out of the scene but still exists. Neither close slot may run for it.
    offer->removeFromParent();  // the hub was replaced mid-flight
    t.stepFrames(300);
    EXPECT_EQ(n.close + n.closed, 0);
    EXPECT_EQ(n.refresh, 1);
}

TEST(OfferFlags, TheSecondGiftIsStoredAtOnceAndStaysBoughtAfterARestart) {
    // Declared outside the block so that the record outlives the first game, which is gone before
    // the second one boots.
    std::string stored;
    {
        test::GameTestApp first;
        auto scene = first.runScene();
        first.stepFrames(1);
        first.store().userInfo.diamond = 1000;
        // True means the second gift can still be bought; after the purchase the same call gives
        // false.
        ASSERT_TRUE(first.store().getIsBuyGift2());
        first.app().popups().open("giftCommonLayer", *scene, zOrder::OFFER, {{"packId", giftCommonLayer::SECOND_GIFT_PACK}});
        first.stepFrames(16);
        ASSERT_TRUE(first.tap(first.find("but_start")));
        // On disk before anything else saves: a crash now keeps the purchase and the flag.
        stored = first.keyValues().get("userInfo");
        const json record = json::parse(stored);
        EXPECT_EQ(record.value("buy2Gift", 0), 1);
        EXPECT_EQ(record["userProp"]["10001"]["propNum"], 3);
    }
    test::GameTestOptions o;
    // The record goes into the store before boot, so the second game loads it as it would after a
    // real restart.
    o.beforeBoot = [&](eng::KeyValueStore& store, eng::FileUtils&) { store.set("userInfo", stored); };
    test::GameTestApp again(o);
    EXPECT_FALSE(again.store().getIsBuyGift2());
    EXPECT_EQ(again.store().getPorpNum(10001), 3);
}

TEST_F(iosOffers, ADiamondShortageGoesToTheAutomaticBuyDialog) {
    u().userInfo.diamond = 10;  // below 20001's diamond price
    counts n;
    auto offer = openOffer("giftCommonLayer", {{"packId", 20001}}, n);
    ASSERT_TRUE(t.tap(t.find("but_start")));
    const auto* dialog = popups().last("confirmShopLayer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->args["propId"], 20001);
    // This is the mark of the automatic dialog: the big pack's offer opens the same dialog with
    // notShow false and waits for a tap on its buy button.
    EXPECT_EQ(dialog->args["notShow"], true);
    EXPECT_EQ(dialog->z, zOrder::SHOP);
    // The automatic dialog meets the same shortage and opens the video prompt; its report is
    // the offer's refresh, and the offer stays.
    t.stepFrames(10);
    ASSERT_EQ(popups().count("new_confirmLayer"), 1);
    ASSERT_TRUE(t.tap(t.find("no")));
    t.stepFrames(30);
    // At least one report is asked for, not an exact number, while close must stay at 0 because
    // nothing was bought.
    EXPECT_GE(n.refresh, 1);
    EXPECT_TRUE(inScene(offer.get()));
    EXPECT_EQ(n.close, 0);
    EXPECT_EQ(u().userInfo.diamond, 10);
}

TEST_F(offerFixture, TheBigPackShowsUpToEightItems) {
    struct slotCase {
        const char* pack;
        int shown;
    } cases[] = {
        {"10001:10,10002:10,10003:10,10004:10", 4},
        {"10001:1,10002:1,10003:1,10004:1,50001:2", 5},
        {"10001:1,10002:1,10003:1,10004:1,10005:1,10006:1,10007:1,50001:1,50002:1,50003:1", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        // The pack's contents are changed in the loaded table before the offer opens, so each
        // round lays out its slots from its own list.
        u().tables.propInfo[20013].propPack = c.pack;
        counts n;
        auto offer = openOffer("endGiftLayer", json::object(), n);
        auto* gift = static_cast<endGiftLayer*>(offer.get());
        EXPECT_EQ(gift->shownSlots(), c.shown);
        const auto entries = userData::packEntries(c.pack);
        // Slots are named from item1, entries count from 0. The third list has ten entries, so the
        // last two have no slot and are not shown.
        for (int i = 1; i <= 8; ++i) {
            const std::string slot = "item" + std::to_string(i);
            EXPECT_EQ(gift->ui.node(slot).isVisible(), i <= c.shown) << slot;
            EXPECT_EQ(gift->ui.node(slot + "_number").isVisible(), i <= c.shown) << slot;
            // A hidden slot has no entry behind it: with four items, entries[4] would already be
            // out of range.
            if (i <= c.shown) {
                const propInfo* item = u().getPropInfos(std::stoll(entries[i - 1].id));
                EXPECT_EQ(gift->ui.get<eng::Sprite>(slot).getSpriteFrameName(), item->propIcon + ".png");
            }
        }
        // The offer is taken out before the next round opens another one with the same node names.
        offer->removeFromParent();
    }
}

TEST_F(offerFixture, TheBigPackIsBoughtThroughTheBuyDialogAndGoesAtItsFirstReport) {
    const propInfo& pack = *u().getPropInfos(endGiftLayer::PACK);
    const double price = userData::costOf(pack, 1)->cost;
    // Exactly the price is given, so the purchase must succeed at equality and leave 0 diamonds.
    u().userInfo.diamond = price;
    counts n;
    auto offer = openOffer("endGiftLayer", json::object(), n);
    ASSERT_TRUE(t.tap(t.find("but_start")));
    const auto* opened = popups().last("confirmShopLayer");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->args["propId"], 20013);
    EXPECT_EQ(opened->args["notShow"], false);
    EXPECT_EQ(opened->z, 0);
    t.stepFrames(16);
    EXPECT_EQ(text("price_num_text"), fmt::format("{:.0f}", price));
    ASSERT_TRUE(t.tap(t.find("but_buy")));
    EXPECT_EQ(u().userInfo.diamond, 0);
    EXPECT_EQ(u().getPorpNum(10004), 10);
    // The dialog's first report both refreshes the hub once and makes the offer leave, without
    // waiting for the dialog to finish.
    EXPECT_EQ(n.refresh, 1);
    ASSERT_TRUE(goneWithin(offer.get(), 1));
    t.stepFrames(200);
    EXPECT_EQ(n.refresh, 1);  // the dialog's later reports died with it

    // Closed by its own button: nothing is reported. Closed through the dialog: one report.
    offer = openOffer("endGiftLayer", json::object(), n);
    // n is carried on from the purchase, so an unchanged refresh count of 1 means this way of
    // closing reported nothing.
    ASSERT_TRUE(t.tap(t.find("but_sys_close")));
    ASSERT_TRUE(goneWithin(offer.get(), 1));
    EXPECT_EQ(n.refresh, 1);
    offer = openOffer("endGiftLayer", json::object(), n);
    ASSERT_TRUE(t.tap(t.find("but_start")));
    t.stepFrames(16);
    // Closing the dialog without buying still reports to the offer, which goes as well and brings
    // the count from 1 to 2.
    ASSERT_TRUE(t.tap(t.find("but_close")));
    ASSERT_TRUE(goneWithin(offer.get(), 1));
    EXPECT_EQ(n.refresh, 2);
}

TEST_F(androidOffers, TheOlderOfferStaysOpenAfterItsFlights) {
    u().userInfo.diamond = 1000;
    counts n;
    auto offer = openOffer("endGift2Layer", {{"packId", 20002}}, n);
    auto* older = static_cast<endGift2Layer*>(offer.get());
    EXPECT_TRUE(older->ui.node("android_layer").isVisible());
    EXPECT_FALSE(older->ui.node("ios_layer").isVisible());
    EXPECT_FALSE(older->ui.node("diamond_text").isVisible());
    EXPECT_EQ(pictureOf("pic"), "tag_special_2_android.png");
    ASSERT_TRUE(t.tap(t.find("but_start")));
    EXPECT_EQ(text("load_text"), giftCommonLayer::SUCCESS_TEXT);
    EXPECT_EQ(n.refresh, 1);
    EXPECT_EQ(u().getPorpNum(10001), 2);
    // 300 frames are 5 s, longer than the 4 s within which giftCommonLayer has to be gone after a
    // purchase. This offer is still there.
    t.stepFrames(300);
    EXPECT_TRUE(inScene(offer.get()));
    std::vector<endGift2Layer*> closedWith;
    // Set only now, after the purchase and its flights: the callback is needed when the offer
    // closes, and it is handed the offer itself.
    older->closeWithOffer = [&](endGift2Layer* o) { closedWith.push_back(o); };
    ASSERT_TRUE(t.tap(t.find("but_sys_close")));
    ASSERT_TRUE(goneWithin(offer.get(), 1));
    EXPECT_EQ(closedWith, std::vector<endGift2Layer*>{older});
}

TEST_F(iosOffers, TheOlderOfferOnIosShowsItsPanelAndPrice) {
    struct iosCase {
        long long id;
        const char* tag;
        const char* price;
    } cases[] = {{20001, "tag_special_1_ios.png", "200"}, {20002, "tag_special_2_ios.png", "290"},
                 {20011, "tag_special_3_ios.png", "150"}, {20012, "tag_special_4_ios.png", "180"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        counts n;
        auto offer = openOffer("endGift2Layer", {{"packId", c.id}}, n);
        auto* older = static_cast<endGift2Layer*>(offer.get());
        EXPECT_TRUE(older->ui.node("ios_layer").isVisible());
        EXPECT_FALSE(older->ui.node("android_layer").isVisible());
        EXPECT_EQ(pictureOf("pic"), c.tag);
        EXPECT_EQ(text("diamond_text_ios"), c.price);
        // Taken out so that the lookups by name in the next round find the new offer's nodes and
        // not these.
        offer->removeFromParent();
    }
}

TEST_F(offerFixture, ContinueAndUnlockWindows) {
    int closed = 0;
    popupSlots s;
    s.closed = [&] { ++closed; };
    auto prompt = popups().open("continueLayer", *scene, 10, json::object(), s);
    t.stepFrames(16);
    // The continue button closes the prompt by itself, and the closed slot then runs once.
    ASSERT_TRUE(t.tap(t.find("but_game_continue")));
    ASSERT_TRUE(goneWithin(prompt.get(), 1));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cue("dianj.mp3"), 0);

    auto window = popups().open("unlockLayer", *scene, 10);
    t.stepFrames(16);
    // Neither button closes this window, which is why it must still be in the scene 30 frames
    // later; only its own close button takes it away.
    ASSERT_TRUE(t.tap(t.find("but_unlock")));
    ASSERT_TRUE(t.tap(t.find("but_get_star")));
    t.stepFrames(30);
    EXPECT_TRUE(inScene(window.get()));
    ASSERT_TRUE(t.tap(t.find("but_sys_close")));
    ASSERT_TRUE(goneWithin(window.get(), 1));
}

}  // namespace
