// The sign grid and card, the privilege popup, and the diamond event with its ranking, through
// the real touch dispatcher.
#include "app/layers/DiamondRankingLayer.h"
#include "app/layers/DiamondpartyLayer.h"
#include "app/layers/afficheLayer.h"
#include "app/layers/constellFigure.h"
#include "app/layers/constellInfoLayer.h"
#include "app/layers/constellLayer.h"
#include "app/zodiac.h"
#include "eventsFixture.h"

#include <fmt/format.h>

using namespace dailyev;

namespace {

// Checks what the sign popups, the privilege popup and the diamond event show for a given store,
// table or server reply, and how they hand over to one another. The grid opens a card, and
// confirming the card stores the sign and closes both; the privilege popup opens the grid when the
// player has no sign; the event opens its ranking. The tests fill the store before opening a popup
// and then read labels and nodes by name. The fixture's closes counter shows that a chain of
// popups reports its end once.
struct signTest : fixture {
    // False for a node that does not exist as well as for a hidden one, so a negative check with
    // it does not prove that the node is there.
    bool visible(const char* name) { return s->t.find(name) && s->t.find(name)->isVisible(); }
};

TEST_F(signTest, CancellingOneSignAndConfirmingAnotherStoresItAtOnceAndClosesOnce) {
    s->store().userInfo.constell.reset();
    auto grid = open<constellLayer>("constellLayer", 6);
    ASSERT_TRUE(grid);
    ASSERT_TRUE(s->t.tap(button("btn6")));
    // Gives the card time to open before its buttons are tapped.
    s->t.stepFrames(20);
    auto* card = s->t.find<constellInfoLayer>("constellInfoLayer");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->sign(), 6);
    // The sign's name is word 1027 plus its number, 1033 for sign 6, the same offset the privilege
    // popup uses.
    EXPECT_EQ(text("label1"), s->store().tipWord(1033));
    EXPECT_EQ(text("label3"), "8.23-9.22");
    EXPECT_EQ(text("label2"), s->store().tipWord(1045));
    EXPECT_TRUE(s->t.find("figure_Virgo"));
    ASSERT_TRUE(s->t.tap(card->ui.find("but_cancel")));
    s->settle();
    // Cancel takes away the card alone: the grid stays for another choice and nothing is stored.
    EXPECT_FALSE(s->t.find("constellInfoLayer"));
    EXPECT_TRUE(s->shown(*grid));
    EXPECT_FALSE(s->store().getConstell());

    ASSERT_TRUE(s->t.tap(button("btn12")));
    s->t.stepFrames(20);
    // Looked up again because the first card was removed and its pointer must not be used any
    // more.
    card = s->t.find<constellInfoLayer>("constellInfoLayer");
    ASSERT_TRUE(card);
    ASSERT_TRUE(s->t.tap(card->ui.find("but_buy")));
    s->settle();
    EXPECT_EQ(s->store().getConstell(), 12);
    // Written to storage at once, not with some later save.
    const json stored = json::parse(s->t.keyValues().get("userInfo"), nullptr, false);
    // The null default differs from 12, so a stored record without the key fails the check.
    EXPECT_EQ(stored.value("constell", json()), 12);
    // Grid and card go together, yet the way out runs once, not once for each of them.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(s->shown(*grid));
    EXPECT_FALSE(s->t.find("constellInfoLayer"));
}

TEST_F(signTest, FiguresStandLoweredBySign) {
    // Indexed by sign minus 1. The 0 for sign 6 is a real entry of the table, while the 0 for sign
    // 0 below is the answer for a number outside 1 to 12.
    const float expected[] = {45, 45, 50, 30, 50, 0, 30, 30, 30, 30, 50, 40};
    for (int sign = 1; sign <= 12; ++sign) EXPECT_EQ(constellFigure::lowering(sign), expected[sign - 1]) << sign;
    EXPECT_EQ(constellFigure::lowering(0), 0);
    EXPECT_FALSE(constellFigure::create(13));
}

TEST_F(signTest, ThePrivilegePopupForEachKindOfPlayer) {
    struct privilegeCase {
        const char* what;
        int month, day;
        std::optional<int> mine;
        bool inGroup;
        bool numShown;
        const char* icon;
    };
    // The rows vary the date and the player's sign separately. On 21 March sign 5 belongs to the
    // day's group and sign 2 does not, yet both see the same icon: it follows the day, not the
    // player. A row outside the group must name a sign, because the check of text15 reads it.
    const std::vector<privilegeCase> cases = {
        {"21 March, a Leo", 3, 21, 5, true, false, "icon_skill_08.png"},
        {"1 August, an Aries", 8, 1, 1, true, false, "icon_skill_08.png"},
        {"a Taurus on a day of group 1", 3, 21, 2, false, false, "icon_skill_08.png"},
        {"group 2, a Taurus", 4, 25, 2, true, true, "icon_skill_02.png"},
        {"group 4, a Cancer", 7, 1, 4, true, true, "icon_skill_03.png"},
    };
    for (const privilegeCase& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        const constellOfDay day = constellOfDate(c.month, c.day);
        s->store().constellDate = day.constellDate;
        s->store().curConsetell = day.curConsetell;
        s->store().curConsetellAward = day.curConsetellAward;
        s->store().userInfo.constell = c.mine;
        auto popup = open<afficheLayer>("afficheLayer", 6);
        ASSERT_TRUE(popup);
        // The first sign in the day's list is the one the date itself falls in; the texts and the
        // front figure follow it, not the player's own sign.
        const int today = day.curConsetell[0];
        EXPECT_EQ(text("text2"), s->store().tipWord(1027 + today));
        EXPECT_EQ(text("label2"), s->store().tipWord(1151 + today));
        EXPECT_EQ(text("text3"), constellRangeText(today));
        EXPECT_EQ(visible("text1"), c.inGroup);
        EXPECT_EQ(visible("text10"), c.inGroup);
        // The texts for players inside and outside the group share the popup, and exactly one set
        // may show.
        EXPECT_EQ(visible("text11"), !c.inGroup);
        if (!c.inGroup) {
            EXPECT_EQ(text("text15"), s->store().tipWord(1027 + *c.mine));
        }
        EXPECT_EQ(visible("num"), c.numShown);
        EXPECT_EQ(s->t.find<eng::Sprite>("icon")->getTextureFile(), c.icon);
        // Today's sign stands in front, the other two smaller behind it.
        auto* front = s->t.find(fmt::format("figure_{}", constellName(day.curConsetell[0])));
        auto* side = s->t.find(fmt::format("figure_{}", constellName(day.curConsetell[1])));
        ASSERT_TRUE(front && side);
        EXPECT_GT(front->getLocalZOrder(), side->getLocalZOrder());
        EXPECT_FLOAT_EQ(side->getScale(), 0.7f);
        EXPECT_FALSE(popup->asksForSign());
        ASSERT_TRUE(s->t.tap(popup->ui.find("but_buy")));
        s->settle();
        EXPECT_EQ(closes, 1);
        // The counter is the fixture's, so it goes back to 0 or the next row would count this
        // close too.
        closes = 0;
    }
}

TEST_F(signTest, WithoutASignThePrivilegePopupAsksForOneAndOpensTheGrid) {
    const constellOfDay day = constellOfDate(3, 21);
    s->store().curConsetell = day.curConsetell;
    s->store().curConsetellAward = day.curConsetellAward;
    s->store().userInfo.constell.reset();
    auto popup = open<afficheLayer>("afficheLayer", 6);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->asksForSign());
    EXPECT_TRUE(visible("text11"));
    EXPECT_EQ(text("but_buy_text"), "选择星座");
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_buy")));
    s->settle();
    EXPECT_FALSE(s->shown(*popup));
    auto* grid = s->t.find<constellLayer>("constellLayer");
    ASSERT_TRUE(grid);
    // The popup has gone but has not reported its end: that is left to the grid it opened, so
    // whoever waits for the close waits until the sign is chosen.
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(s->t.tap(button("btn3")));
    s->t.stepFrames(20);
    ASSERT_TRUE(s->t.tap(s->t.find<constellInfoLayer>("constellInfoLayer")->ui.find("but_buy")));
    s->settle();
    EXPECT_EQ(s->store().getConstell(), 3);
    EXPECT_EQ(closes, 1);  // the popup's own way out, once the sign is chosen
}

// ---- the diamond event ----

TEST_F(signTest, TheEventDeadlineComesFromItsTable) {
    // Month and day lose their leading zeros: "2015-08-15" gives 8月15日, and "2027-12-01" gives
    // 12月1日.
    EXPECT_EQ(DiamondpartyLayer::deadlineText("2015-08-15"), "截止日期：2015年8月15日");
    EXPECT_EQ(DiamondpartyLayer::deadlineText("2027-12-01"), "截止日期：2027年12月1日");
    // Refused are an empty text, month 13, a two-digit year, trailing characters after a good
    // date, and a plain word.
    for (const char* bad : {"", "2015-13-01", "15-08-15", "2015-08-15x", "tomorrow"}) EXPECT_FALSE(DiamondpartyLayer::deadlineText(bad)) << bad;

    auto party = open<DiamondpartyLayer>("DiamondpartyLayer", 10);
    ASSERT_TRUE(party);
    EXPECT_EQ(text("text_time"), "截止日期：2015年8月15日");
    // rfind with start 0 can match at the very beginning only, so this asks whether the info text
    // starts with the deadline line.
    EXPECT_EQ(text("text_info").rfind("截止日期：2015年8月15日\n", 0), 0u);
    EXPECT_FALSE(visible("img_ov"));
    party->closePopup();
    s->settle();

    // The popup is opened afresh after the table changes, and this row's date has to reach the
    // label.
    s->store().tables.diamondParty[2] = {2, "2027-01-31"};
    party = open<DiamondpartyLayer>("DiamondpartyLayer", 10);
    EXPECT_EQ(text("text_time"), "截止日期：2027年1月31日");
    party->closePopup();
    s->settle();
    // With no row to read, the label falls back to a text that refers players to the game's
    // announcements.
    s->store().tables.diamondParty.clear();
    party = open<DiamondpartyLayer>("DiamondpartyLayer", 10);
    EXPECT_EQ(text("text_time"), "截止日期：以游戏公告为准");
}

// A null nickname or amount leaves the key out of the entry, so the rows can test a missing key as
// well as an empty value.
json entry(const std::string& id, json nick, json spent, int rank) {
    json e = {{"userId", id}, {"rank", rank}};
    if (!nick.is_null()) e["nickName"] = nick;
    if (!spent.is_null()) e["useDiamond"] = spent;
    return e;
}

TEST_F(signTest, TheRankingRows) {
    struct rankCase {
        const char* what;
        json tab;
        std::vector<std::pair<std::string, std::string>> rows;  // rows 1..6
        std::string ranking;
    };
    const json me = "u-me";
    // Rows 1 to 5 follow the reply, padded with 无 and 0. Row 6 is the player's own under the
    // store's nickname: with three entries it repeats the 300 of row 2 and the ranking reads 2.
    // With the player sixth, the ranking is the entry's rank 42, not its place. In the last case
    // the sixth entry is someone else, so row 6 shows f and the ranking stays 无.
    const std::vector<rankCase> cases = {
        {"empty", json::array(), {{"无", "0"}, {"无", "0"}, {"无", "0"}, {"无", "0"}, {"无", "0"}, {"我自己", "0"}}, "无"},
        {"three, the player second",
         json::array({entry("a", "阿星", 900, 1), entry("u-me", "我", 300, 2), entry("c", "", nullptr, 3)}),
         {{"阿星", "900"}, {"我", "300"}, {"玩家", "0"}, {"无", "0"}, {"无", "0"}, {"我自己", "300"}}, "2"},
        {"six, the player sixth",
         json::array({entry("a", "a", 60, 1), entry("b", "b", 50, 2), entry("c", "c", 40, 3), entry("d", "d", 30, 4),
                      entry("e", nullptr, 20, 5), entry("u-me", "我", 10, 42)}),
         {{"a", "60"}, {"b", "50"}, {"c", "40"}, {"d", "30"}, {"玩家", "20"}, {"我自己", "10"}}, "42"},
        {"seven, the player not among the first six",
         json::array({entry("a", "a", 7, 1), entry("b", "b", 6, 2), entry("c", "c", 5, 3), entry("d", "d", 4, 4),
                      entry("e", "e", 3, 5), entry("f", "f", 2, 6), entry("u-me", "我", 1, 7)}),
         {{"a", "7"}, {"b", "6"}, {"c", "5"}, {"d", "4"}, {"e", "3"}, {"f", "2"}}, "无"},
    };
    s->store().userInfo.userId = "u-me";
    s->store().userInfo.nickName = "我自己";
    for (const rankCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.script(sp::endpoint::rank, sp::rankAction::requestDiamondRank, cannedReply::ok({{"rankTab", c.tab}}));
        auto rank = DiamondRankingLayer::create(s->t.app());
        s->show(rank, 10);
        ASSERT_TRUE(s->tickUntil([&] { return rank->filled(); }));
        // Every case has to list six rows, because the loop indexes them without a check.
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(text("text_player_name" + std::to_string(i)), c.rows[i - 1].first) << i;
            EXPECT_EQ(text("text_score" + std::to_string(i)), c.rows[i - 1].second) << i;
        }
        EXPECT_EQ(text("ranking"), c.ranking);
        rank->closePopup();
        s->settle();
        server.clearReceived();
    }
}

TEST_F(signTest, TheEventOpensItsRankingAgainstTheServer) {
    registerPlayer();
    s->store().userInfo.nickName = "泡泡王";
    auto party = open<DiamondpartyLayer>("DiamondpartyLayer", 10);
    ASSERT_TRUE(party);
    ASSERT_TRUE(s->t.tap(party->ui.find("weibo_button")));
    // The registered player is the single one on this server, so he ranks first even with nothing
    // spent.
    ASSERT_TRUE(s->tickUntil([&] { return text("ranking") == "1"; }));
    s->t.stepFrames(20);  // past its opening
    EXPECT_EQ(text("text_player_name6"), "泡泡王");
    EXPECT_EQ(text("text_score6"), "0");
    EXPECT_EQ(text("text_player_name2"), "无");
    auto* rank = s->t.find<DiamondRankingLayer>("DiamondRankingLayer");
    ASSERT_TRUE(rank);
    ASSERT_TRUE(s->t.tap(rank->ui.find("but_close")));
    // The tap starts the closing at once, but the layer is gone only after settle(), so the
    // pointer is still good here.
    EXPECT_TRUE(rank->isClosing());
    s->settle();
    EXPECT_FALSE(s->t.find("DiamondRankingLayer"));
    EXPECT_TRUE(s->shown(*party));
    ASSERT_TRUE(s->t.tap(party->ui.find("but_sys_close")));
    s->settle();
    EXPECT_FALSE(s->shown(*party));
}

TEST_F(signTest, AFailedRankingLeavesTheLayoutsRows) {
    s->store().userInfo.userId = "u-me";
    server.script(sp::endpoint::rank, sp::rankAction::requestDiamondRank, cannedReply::error(3));
    auto rank = s->show(DiamondRankingLayer::create(s->t.app()), 10);
    // Arrival of the request is the last event that can be waited for: a failed reply changes
    // nothing on the popup.
    ASSERT_TRUE(s->tickUntil([&] { return server.receivedCount() > 0; }));
    int ticks = 0;
    // The condition counts its own calls and ends the wait at the 61st, which turns tickUntil into
    // a fixed delay.
    s->tickUntil([&] { return ++ticks > 60; });  // the reply has come and gone by then
    EXPECT_FALSE(rank->filled());
    EXPECT_EQ(text("ranking"), "无");
    EXPECT_EQ(text("text_player_name1"), "无");
    EXPECT_TRUE(s->shown(*rank));
}

}  // namespace
