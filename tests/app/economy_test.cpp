/*
 * Checks the store's economy: energy that refills with time, coins and diamonds, items, purchases,
 * gift packs and the diamond helpers. Tests build a storeFixture, load a userData from it, set
 * balances or times straight in userInfo and then call the operation under test. Results are read
 * back from three places: userInfo in memory, the record in the fake storage with its count of
 * writes, and the eventRecord counters, where counter n sits at index n - 1. Time moves only when
 * a test changes the fixture's clock. Refused operations are expected to leave balances and
 * counters as they were.
 */
#include <gtest/gtest.h>

#include "storeFixture.h"

#include <limits>

using nlohmann::json;

// One point comes back per 360 whole seconds, up to 30. After 1000 s that is 1000 / 360 = 2
// points, 25 to 27, and the remaining 280 s are lost because the interval restarts at now. When no
// point is added updateEngTime stays, so time already waited is kept.
TEST(Energy, CatchUpCases) {
    struct Case {
        const char* name;
        int eng;
        long long secondsAgo;     // since updateEngTime
        long long unlimitedLeft;  // > 0: the unlimited hour still runs this long
        int expectEng;
        bool intervalRestarts;    // updateEngTime becomes now
    } cases[] = {
        {"no whole interval yet", 20, 359, 0, 20, false},
        {"one interval", 20, 360, 0, 21, true},
        {"leftover dropped", 20, 700, 0, 21, true},
        {"1000 s", 25, 1000, 0, 27, true},
        {"capped at 30", 29, 3 * 3600, 0, 30, true},
        {"full: time left alone", 30, 86400, 0, 30, false},
        {"clock set back", 10, -5000, 0, 10, false},
        {"unlimited hour: nothing changes", 10, 3600, 100, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeFixture f;
        auto u = f.loaded();
        u->userInfo.eng = c.eng;
        u->userInfo.updateEngTime = f.clock - c.secondsAgo;
        // Zero means no unlimited hour; otherwise the field holds the moment at which it ends, not
        // its length.
        u->userInfo.engOverTime = c.unlimitedLeft > 0 ? f.clock + c.unlimitedLeft : 0;
        const long long before = u->userInfo.updateEngTime;
        EXPECT_EQ(u->updateUserEng(), c.expectEng);
        EXPECT_EQ(u->userInfo.eng, c.expectEng);
        EXPECT_EQ(u->userInfo.updateEngTime, c.intervalRestarts ? f.clock : before);
        // eng was set only in memory, so finding it in storage shows that updateUserEng writes the
        // record even in the rows where nothing changes.
        EXPECT_EQ(f.store.stored("userInfo")["eng"], c.expectEng);
    }
}

TEST(Energy, TheNextPointNeedsAFullIntervalAfterACatchUp) {
    storeFixture f;
    auto u = f.loaded();
    u->userInfo.eng = 10;
    // 700 s give one point, 10 to 11, and drop 340 s. Were the remainder kept, the next point
    // would come after 20 s; instead 359 s are still too few and the 360th brings 12.
    u->userInfo.updateEngTime = f.clock - 700;
    u->updateUserEng();
    f.clock += 359;
    EXPECT_EQ(u->updateUserEng(), 11);
    f.clock += 1;
    EXPECT_EQ(u->updateUserEng(), 12);
}

TEST(Energy, SpendingAndAdding) {
    storeFixture f;
    auto u = f.loaded();
    // A day-old time at full energy. Had spending left it alone, the next catch-up would find
    // 86400 / 360 = 240 intervals and refill the 5 points at once.
    u->userInfo.updateEngTime = f.clock - 86400;
    auto spent = u->subUserEng(5);
    ASSERT_TRUE(spent);
    EXPECT_EQ(*spent.value, 25);
    EXPECT_EQ(u->userInfo.updateEngTime, f.clock);  // spending restarts the interval
    EXPECT_EQ(u->eventRecord[19], 5);

    u->userInfo.eng = 3;
    // The spending above set the interval to now, so no catch-up can lift the 3 points before the
    // check.
    auto refused = u->subUserEng(5);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, "体力不足");
    EXPECT_EQ(u->eventRecord[19], 5);  // a refusal counts nothing
    EXPECT_EQ(u->userInfo.eng, 3);

    u->userInfo.eng = 12;
    // Adding clips: 12 + 30 stops at 30 and still succeeds. Only a call made when energy is
    // already full is refused.
    EXPECT_EQ(*u->addUserEng(30).value, 30);
    auto full = u->addUserEng(1);
    EXPECT_FALSE(full);
    EXPECT_EQ(full.message, "体力充沛");
}

TEST(Energy, UnlimitedHour) {
    storeFixture f;
    auto u = f.loaded();
    u->userInfo.eng = 7;
    const long long updated = u->userInfo.updateEngTime;
    // Item 50004 takes effect on receipt instead of going into the bag: energy is filled, the end
    // time is set an hour ahead, and no item entry is made, hence the nullptr below.
    u->giveWinProp("50004", 1);
    EXPECT_EQ(u->userInfo.eng, 30);
    EXPECT_EQ(u->userInfo.engOverTime, f.clock + 3600);
    EXPECT_EQ(u->userInfo.updateEngTime, updated);
    EXPECT_EQ(u->getPorpCount(50004), nullptr);

    auto free = u->subUserEng(5);
    EXPECT_EQ(*free.value, 30);
    EXPECT_EQ(u->userInfo.eng, 30);
    EXPECT_EQ(u->eventRecord[19], 5);  // still counted

    // One second past the 3600 s hour. The catch-up then resets engOverTime to 0, and from there
    // on spending costs points again: 30 - 5 = 25.
    f.clock += 3601;
    u->updateUserEng();
    EXPECT_EQ(u->userInfo.engOverTime, 0);
    EXPECT_EQ(*u->subUserEng(5).value, 25);

    // The other way of adding an item has to apply the hour in the same manner.
    u->addUserProp(50004, 1, 1);
    EXPECT_EQ(u->userInfo.eng, 30);
    EXPECT_EQ(u->getPorpCount("50004"), nullptr);
}

TEST(Currency, NeverBelowZero) {
    storeFixture f;
    auto u = f.loaded();
    // The loaded store holds 2000 diamonds. An amount that would go below zero is refused as a
    // whole, not cut to the balance, while going down to exactly 0 is allowed.
    EXPECT_FALSE(u->addUserDiamond(-2001));
    EXPECT_EQ(u->userInfo.diamond, 2000);
    EXPECT_TRUE(u->addUserDiamond(-2000));
    EXPECT_EQ(u->userInfo.diamond, 0);
    EXPECT_FALSE(u->addUserCoin(-1));
    EXPECT_EQ(u->userInfo.coin, 0);
    // The balance is 0 here, so the change is refused, and the counter must not move for diamonds
    // that were never added.
    EXPECT_FALSE(u->addDiamondAndRecord(-5));
    EXPECT_EQ(u->eventRecord[26], 0);
    EXPECT_TRUE(u->addDiamondAndRecord(30));
    EXPECT_EQ(u->eventRecord[26], 30);
}

TEST(Currency, WinAward) {
    storeFixture f;
    auto u = f.loaded();
    u->giveWinAward(175, 5);  // energy already full: still counted
    EXPECT_EQ(u->userInfo.coin, 175);
    EXPECT_EQ(u->userInfo.eng, 30);
    EXPECT_EQ(u->eventRecord[20], 175);
    EXPECT_EQ(u->eventRecord[21], 5);
    u->userInfo.eng = 20;
    u->userInfo.updateEngTime = f.clock - 100;
    // The energy counts as of now, so the 100 s already waited are given up even though no point
    // was awarded.
    u->giveWinAward(0, 0);  // restarts the interval only
    EXPECT_EQ(u->userInfo.eng, 20);
    EXPECT_EQ(u->userInfo.updateEngTime, f.clock);
}

TEST(Items, UseGiveAndCount) {
    storeFixture f;
    auto u = f.loaded();
    // Ids and counts may come as text or as numbers, and both forms must reach the same entry:
    // added here as "10002", used below as 10002.
    u->addUserProp("10002", "1", "1");
    auto left = u->useUserProp(10002, 1);
    ASSERT_TRUE(left);
    EXPECT_EQ(*left.value, 0);
    ASSERT_NE(u->getPorpCount(10002), nullptr);  // an entry at 0 stays
    // The two refusals differ: an entry that has run down to 0 answers with the message for too
    // few items, an item with no entry at all answers with an empty one.
    auto refused = u->useUserProp(10002, 1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, "道具不足");
    auto none = u->useUserProp(10003, 1);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.message, "");
    EXPECT_EQ(u->eventRecord[6], 1);  // counter 7 = item 10002 used

    u->addUserProp(10006, 0, 0);  // an empty entry for a free skill
    ASSERT_NE(u->getPorpCount(10006), nullptr);
    EXPECT_EQ(u->getPorpNum(10006), 0);

    u->giveWinProp(10003, 2);
    u->giveWinProp("50002", 3);
    u->giveWinProp(20003, 1);  // a pack as a reward raises no counter
    EXPECT_EQ(u->getPorpNum("10003"), 2);
    EXPECT_EQ(u->eventRecord[29], 2);  // counter 30
    EXPECT_EQ(u->eventRecord[35], 3);  // counter 36
    u->useUserProp("50002", 2);
    EXPECT_EQ(u->eventRecord[13], 2);  // counter 14

    EXPECT_FALSE(u->useUserProp(10003, -1));  // a negative use would add items
    // A negative amount is ignored, so the count stays at 2; adding is no way to take items off.
    u->addUserProp(10003, -5, 1);
    EXPECT_EQ(u->getPorpNum(10003), 2);
    // An id that is not a number must not leave an entry behind under that key.
    u->addUserProp("abc", 1, 1);
    EXPECT_TRUE(u->userInfo.userProp.find("abc") == u->userInfo.userProp.end());
}

TEST(Items, GoldPackPaysForEveryUnit) {
    storeFixture f;
    auto u = f.loaded();
    const propInfo* pack = u->getPropInfos(40001);
    ASSERT_NE(pack, nullptr);
    // For this pack propPack is the gold per unit, as text. The two amounts passed to addUserProp
    // are multiplied, so 5 * 2 = 10 units pay 10 * 5000 = 50000, and the pack itself leaves no
    // entry.
    ASSERT_EQ(pack->propPack, "5000");
    u->addUserProp(40001, 5, 2);
    EXPECT_EQ(u->userInfo.coin, 50000);
    EXPECT_EQ(u->getPorpCount(40001), nullptr);
}

TEST(Items, CountsOutOfRangeDoNotWrap) {
    storeFixture f;
    auto u = f.loaded();
    u->addUserProp(10001, 3, 1);
    // 4 * 10^18 times 4 is 1.6 * 10^19, above the 64-bit limit of about 9.22 * 10^18. With no
    // usable amount the whole call is dropped and the 3 items stay.
    u->addUserProp(10001, "4000000000000000000", 4);  // the product does not fit
    EXPECT_EQ(u->getPorpNum(10001), 3);
    u->addUserProp(10002, "9000000000000000000", 1);
    // Here each amount fits and only the total of 1.8 * 10^19 does not, so the count stops at the
    // largest value instead of turning negative.
    u->addUserProp(10002, "9000000000000000000", 1);  // the sum does not fit
    EXPECT_EQ(u->getPorpNum(10002), std::numeric_limits<long long>::max());
    EXPECT_EQ(f.store.stored("userInfo")["userProp"]["10001"]["propNum"], 3);
}

namespace {
// Builds a catalogue entry by hand, so that the price rules are tested apart from the real
// catalogue. An empty optional means that the item has no such price or no discount.
propInfo item(long long id, std::optional<double> coin, std::optional<double> diamond,
              std::optional<double> discount = std::nullopt, int type = 1, std::string pack = {}) {
    propInfo p;
    p.propId = id;
    p.propType = type;
    p.propPack = std::move(pack);
    p.coinPrice = coin;
    p.diamondPrice = diamond;
    p.discountNum = discount;
    return p;
}
}  // namespace

TEST(Purchases, Table) {
    struct Case {
        const char* name;
        propInfo info;
        // The count as a caller may pass it: a number, text such as "3", or null, which buys one.
        // Zero and negative counts are refused without a message.
        json count;
        // Balances are doubles, so 31.5 gold can be held against a price of 45 * 0.7 rounded up to
        // 32; it is refused although it equals the unrounded price.
        double coin, diamond;  // balances before
        bool ok;
        std::string message;
        double coinAfter, diamondAfter;
        // For a pack these are its contents times the count: "10005:2,10001:1" bought twice gives
        // 4 and 2.
        std::map<std::string, long long> items;  // counts after
        // Counters 1 and 2 rise for items 10005 and 10007 paid in gold. A pack holding two of
        // 10005, bought twice, adds 2 and not 4, and a diamond pack containing 10007 adds nothing.
        double event1, event2;
        // The value handed to the end handler: 1 after a purchase, 2 after a refusal.
        int onEnd;
    } cases[] = {
        {"gold item", item(10005, 500, 5), 2, 1200, 10, true, "", 200, 10, {{"10005", 2}}, 2, 0, 1},
        {"both prices: gold only", item(10007, 600, 6), json(), 600, 100, true, "", 0, 100, {{"10007", 1}}, 0, 1, 1},
        {"text count and discount", item(10001, 100, std::nullopt, 8), "3", 300, 0, true, "", 60, 0,
         {{"10001", 3}}, 0, 0, 1},
        {"discount rounded up", item(10002, 15, std::nullopt, 7), 1, 20, 0, true, "", 9, 0, {{"10002", 1}}, 0, 0, 1},
        {"rounded unit times count", item(10002, 15, std::nullopt, 7), 3, 40, 0, true, "", 7, 0, {{"10002", 3}}, 0, 0,
         1},
        {"exactly the rounded price", item(10002, 45, std::nullopt, 7), 1, 32, 0, true, "", 0, 0, {{"10002", 1}}, 0,
         0, 1},
        {"one short of the rounded price", item(10002, 45, std::nullopt, 7), 1, 31.5, 0, false, "金币不足", 31.5, 0, {},
         0, 0, 2},
        {"diamond item", item(10003, std::nullopt, 25), 2, 0, 60, true, "", 0, 10, {{"10003", 2}}, 0, 0, 1},
        {"gold pack counts k once", item(20007, 1000, std::nullopt, std::nullopt, 2, "10005:2,10001:1"), 2, 2000, 0,
         true, "", 0, 0, {{"10005", 4}, {"10001", 2}}, 2, 0, 1},
        {"diamond pack counts nothing", item(20003, std::nullopt, 100, 8, 2, "10001:5,10007:1"), 2, 0, 200, true, "",
         0, 40, {{"10001", 10}, {"10007", 2}}, 0, 0, 1},
        {"gold pack 40001 x3", item(40001, std::nullopt, 50, std::nullopt, 4, "5000"), 3, 0, 150, true, "", 15000, 0,
         {}, 0, 0, 1},
        {"short of gold", item(10005, 500, 5), 3, 1499, 1000, false, "金币不足", 1499, 1000, {}, 0, 0, 2},
        {"short of diamonds", item(10001, std::nullopt, 20), 1, 5000, 19, false, "钻石不足", 5000, 19, {}, 0, 0, 2},
        {"no price", item(10004, std::nullopt, std::nullopt), 1, 100, 100, false, "", 100, 100, {}, 0, 0, 2},
        {"zero count", item(10001, std::nullopt, 20), 0, 100, 100, false, "", 100, 100, {}, 0, 0, 2},
        {"negative count", item(10001, std::nullopt, 20), "-2", 100, 100, false, "", 100, 100, {}, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeFixture f;
        auto u = f.loaded();
        u->userInfo.coin = c.coin;
        u->userInfo.diamond = c.diamond;
        // Starting from an empty bag lets the rows without items check that the purchase added
        // nothing at all.
        u->userInfo.userProp.clear();
        // Taken after loading, so that writes made during the load are not mistaken for the
        // purchase's own.
        int storedBefore = f.store.sets["userInfo"];
        std::vector<int> ends;
        auto answer = u->buyProp(c.info, c.count, [&](int r) { ends.push_back(r); });
        EXPECT_EQ(static_cast<bool>(answer), c.ok);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_DOUBLE_EQ(u->userInfo.coin, c.coinAfter);
        EXPECT_DOUBLE_EQ(u->userInfo.diamond, c.diamondAfter);
        for (const auto& [id, n] : c.items) {
            EXPECT_EQ(u->getPorpNum(id), n) << id;
        }
        if (c.items.empty()) {
            EXPECT_TRUE(u->userInfo.userProp.empty());
        }
        EXPECT_EQ(u->eventRecord[0], c.event1);
        EXPECT_EQ(u->eventRecord[1], c.event2);
        // The handler must run exactly once, whatever the outcome.
        EXPECT_EQ(ends, std::vector<int>{c.onEnd});
        // The handler is let go after its call, so a later purchase cannot run this one again.
        EXPECT_FALSE(u->buyPropEndHandler);
        if (c.ok) {
            EXPECT_GT(f.store.sets["userInfo"], storedBefore);
            EXPECT_DOUBLE_EQ(f.store.stored("userInfo")["coin"].get<double>(), c.coinAfter);
        } else {
            EXPECT_EQ(f.store.sets["userInfo"], storedBefore);  // a refusal stores nothing
        }
    }
}

TEST(Purchases, GoldPurchasesAreReportedToAnalytics) {
    storeFixture f;
    auto u = f.loaded();
    u->userInfo.coin = 1000;
    u->buyProp(*u->getPropInfos(10005), 2);
    u->buyProp(*u->getPropInfos(10001), 1);  // diamonds: not reported
    ASSERT_EQ(f.host.countCalls("recordBuyProp"), 1);
    // The third argument is the price of one unit, 500, not the 1000 paid. The outer parentheses
    // keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(f.host.lastCall("recordBuyProp")->args, (json{10005, 2, 500.0}));
}

TEST(GiftOffers, SecondGiftWindowAndFixedPacks) {
    storeFixture f;
    auto u = f.loaded();
    EXPECT_TRUE(u->getIsBuyGift2());
    // The window is two days, 2 * 86400 = 172800 s, and its last second still counts.
    f.clock += 172800;
    EXPECT_TRUE(u->getIsBuyGift2());
    f.clock += 1;
    EXPECT_FALSE(u->getIsBuyGift2());
    EXPECT_EQ(u->userInfo.buy2Gift, 1);
    // This puts the clock back inside the window. The offer stays closed because buy2Gift was set
    // when it ran out, so the time no longer decides.
    f.clock -= 1000;
    EXPECT_FALSE(u->getIsBuyGift2());  // never reopens

    u->getNewGiftPack();
    EXPECT_EQ(u->getPorpNum(50001), 10);
    EXPECT_EQ(u->getPorpNum(50003), 1);
    EXPECT_EQ(u->getPorpNum(50002), 3);
    EXPECT_EQ(u->getPorpNum(10003), 3);
    EXPECT_EQ(u->userInfo.diamond, 2050);
    EXPECT_EQ(u->eventRecord[24], 1);
    EXPECT_EQ(u->userInfo.getNewGift, true);

    u->getUpdateGiftPack();
    // Totals run on from the first pack: item 50003 goes from 1 to 2 and diamonds from 2050 to
    // 2100. Coins are looked at only now, so 60000 is the sum over both packs.
    EXPECT_EQ(u->getPorpNum(50003), 2);
    EXPECT_EQ(u->getPorpNum(10001), 2);
    EXPECT_EQ(u->getPorpNum(10004), 2);
    EXPECT_EQ(u->userInfo.diamond, 2100);
    EXPECT_EQ(u->userInfo.coin, 60000);
    EXPECT_EQ(u->eventRecord[25], 1);
}

TEST(DiamondHelpers, UnfinishedHelpersChangeNothing) {
    storeFixture f;
    auto u = f.loaded();
    u->userInfo.diamond = 500;
    u->addUserProp(10001, 2, 1);
    const json before = f.store.stored("userInfo");
    // Counting the writes also catches one that stores identical data, which comparing the records
    // would not show.
    const int setsBefore = f.store.sets["userInfo"];
    for (int n : {0, 1, 3, 180, -1}) EXPECT_FALSE(u->getStarGift(n).has_value()) << n;
    u->useDiamondBuyProp(10001, 5, 10);
    u->useDiamondBuyProp("20003", "1", "null");
    EXPECT_EQ(u->userInfo.diamond, 500);
    EXPECT_EQ(u->getPorpNum(10001), 2);
    EXPECT_EQ(f.store.sets["userInfo"], setsBefore);
    EXPECT_EQ(f.store.stored("userInfo"), before);
}

// Both helpers charge diamonds and accept a balance equal to the cost. A cost of -60 would pass a
// plain balance check and pay out 60 diamonds, so that row expects a refusal.
TEST(DiamondHelpers, FullEnergyAndMakeUpSignIn) {
    struct Case {
        const char* name;
        bool energy;  // addEngUserDiamond, else useDiamondMendSign
        double diamond;
        double cost;
        bool expect;
    } cases[] = {
        {"energy: enough", true, 100, 60, true},
        {"energy: exactly enough", true, 60, 60, true},
        {"energy: short", true, 59, 60, false},
        {"energy: a negative cost gives nothing", true, 10, -60, false},
        {"make-up: enough", false, 100, 10, true},
        {"make-up: short", false, 9, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeFixture f;
        auto u = f.loaded();
        u->userInfo.diamond = c.diamond;
        u->userInfo.eng = 4;
        // An interval already 100 s old shows whether the helper restarts it: only a paid refill
        // may, while a make-up sign-in or a refusal leaves it.
        u->userInfo.updateEngTime = f.clock - 100;
        const int setsBefore = f.store.sets["userInfo"];
        EXPECT_EQ(c.energy ? u->addEngUserDiamond(c.cost) : u->useDiamondMendSign(c.cost), c.expect);
        EXPECT_EQ(u->userInfo.diamond, c.expect ? c.diamond - c.cost : c.diamond);
        EXPECT_EQ(u->userInfo.eng, c.expect && c.energy ? 30 : 4);
        EXPECT_EQ(u->userInfo.updateEngTime, c.expect && c.energy ? f.clock : f.clock - 100);
        EXPECT_EQ(f.store.sets["userInfo"] > setsBefore, c.expect);
        if (c.expect) {
            EXPECT_EQ(f.store.stored("userInfo")["diamond"], c.diamond - c.cost);
        }
    }
}

TEST(DiamondHelpers, UpdateUserSignKeepsTheCycleStartUnlessGiven) {
    storeFixture f;
    auto u = f.loaded();
    const long long start = u->userInfo.signStartDate;
    // Without a third argument only the number and the date of the last sign-in change. The call
    // further down passes one, which starts a new cycle.
    u->updateUserSign(3, 1'700'100'000);
    EXPECT_EQ(u->userInfo.signNum, 3);
    EXPECT_EQ(u->userInfo.signDate, 1'700'100'000);
    EXPECT_EQ(u->userInfo.signStartDate, start);
    u->updateUserSign(1, 1'700'200'000, 1'700'200'000);
    json stored = f.store.stored("userInfo");
    EXPECT_EQ(stored["signNum"], 1);
    EXPECT_EQ(stored["signDate"], 1'700'200'000);
    EXPECT_EQ(stored["signStartDate"], 1'700'200'000);
}
