// The friend list, the add screen, the mail box, the notice board and the bag, against the fake
// game server and through the real touch dispatcher.
#include "app/layers/friendAddLayer.h"
#include "app/layers/friendListLayer.h"
#include "app/layers/mailLayer.h"
#include "app/layers/noticeLayer.h"
#include "app/layers/packLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "app/layers/levelpopups/popupFixture.h"

#include <gtest/gtest.h>

namespace sp = serverProtocol;
using fake::cannedReply;
using json = nlohmann::json;

namespace {

// reqStatus has three forms: 0 by default, 1 for a friend already asked, and nullopt to leave the
// field out of the row altogether.
json friendRow(const std::string& name, int userId, std::optional<int> reqStatus = 0) {
    json f = {{"nickName", name}, {"constell", 3}, {"headPos", 12}, {"starNum", 20}, {"userId", userId}};
    if (reqStatus) f["reqStatus"] = *reqStatus;
    return f;
}

// The ranking-endpoint requests of one action, oldest first (copies: received() is a snapshot).
std::vector<fake::receivedRequest> ofAction(const std::vector<fake::receivedRequest>& all, int action) {
    // Both the action number and the path have to match, so a request to another endpoint that
    // happens to carry the same number is not counted.
    std::vector<fake::receivedRequest> out;
    for (const auto& r : all)
        if (r.action == action && r.path.find("QueryGameRank") != std::string::npos) out.push_back(r);
    return out;
}

// The stage is given the server's address, so the server is declared first: it is built before the
// stage and destroyed after it.
struct socialTest : ::testing::Test {
    fake::FakeGameServer server;
    levelpop::stage s{levelpop::optionsWith(&server)};

    // Taps a node through the dispatcher, then lets the request (if any) come back.
    void tapAndWait(eng::Node* node) {
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_NE(node, nullptr);
        // Counted before the tap, because a count taken afterwards could already include the new
        // request and the wait would then look for one more.
        const std::size_t before = server.receivedCount();
        ASSERT_TRUE(s.t.tap(node));
        waitReplies(before);
    }
    void waitReplies(std::size_t before = 0) {
        // Both halves are needed: busy() is still false before the request is sent, and the count
        // goes up before the reply has been handled. When earlier requests exist, pass their
        // count, because with 0 the first half is already true. The two frames after it let the
        // screen act on the reply.
        s.tickUntil([&] { return server.receivedCount() > before && !s.t.app().httpUtil().busy(); });
        s.t.stepFrames(2);
    }
    eng::Node* find(const std::string& name) { return s.t.find(name); }
};

// ---- friend list ----

struct friendListTest : socialTest {
    std::shared_ptr<friendListLayer> list;
    void open(json rows) {
        server.script(sp::endpoint::rank, sp::rankAction::queryFriendList, cannedReply::ok({{"friendsInfo", rows}}));
        list = s.show(friendListLayer::create(s.t.app()), 6);
        waitReplies();
    }
    // Rows count from 0 here, while the number shown in a row's index label starts at 1.
    void tapRow(int i) { ASSERT_TRUE(s.t.tap(list->list()->getRow(static_cast<std::size_t>(i)))); }
};

TEST_F(friendListTest, RowsShowTheReplyInOrder) {
    open(json::array({friendRow("小明", 11), friendRow("阿花", 12)}));
    ASSERT_EQ(list->data().size(), 2u);
    EXPECT_EQ(list->list()->getRowCount(), 2u);
    // The 12 is the row's headPos; constell is 3 and starNum is 20 in the same row.
    EXPECT_EQ(list->data()[0].level, "第12关");
    auto* name = list->list()->getRow(1)->getChildByName<eng::Label>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "阿花");
    EXPECT_EQ(list->list()->getRow(1)->getChildByName<eng::Label>("index")->getString(), "2");
    EXPECT_EQ(list->touchState(), friendListLayer::mode::normal);
}

TEST_F(friendListTest, AskModeSelectsOnlyFriendsNotYetAskedAndSendsTheirIds) {
    // Covers the three forms of reqStatus: a and d have 0, b has 1, and c lacks the field, which
    // has to count as not yet asked.
    open(json::array({friendRow("a", 1), friendRow("b", 2, 1), friendRow("c", 3, std::nullopt), friendRow("d", 4)}));
    ASSERT_TRUE(s.t.tap("friend_button_free_heart"));
    EXPECT_EQ(list->touchState(), friendListLayer::mode::ask);
    tapRow(1);  // asked already: not selectable
    EXPECT_FALSE(list->selection()[1]);
    tapRow(0);
    // Row 0 is already selected, so selecting all must set rows rather than flip them, and it must
    // still pass over row 1.
    ASSERT_TRUE(s.t.tap("friend_button_all_select"));
    EXPECT_EQ(list->selection(), (std::vector<bool>{true, false, true, true}));
    tapRow(3);  // deselect
    server.script(sp::endpoint::rank, sp::rankAction::askFriendsEnergy, cannedReply::ok());
    tapAndWait(find("getheartOK"));
    auto asks = ofAction(server.received(), sp::rankAction::askFriendsEnergy);
    ASSERT_EQ(asks.size(), 1u);
    // The ids go out in row order: row 1 could not be chosen and row 3 was deselected, which
    // leaves 1 and 3.
    EXPECT_EQ(asks[0].userData["friendIds"], json::array({1, 3}));
    EXPECT_EQ(list->touchState(), friendListLayer::mode::normal);
    EXPECT_EQ(list->selection(), (std::vector<bool>(4, false)));
}

TEST_F(friendListTest, NothingSelectedSendsNothingAndAFailureKeepsTheMode) {
    open(json::array({friendRow("a", 1)}));
    ASSERT_TRUE(s.t.tap("friend_button_del"));
    const std::size_t before = server.receivedCount();
    ASSERT_TRUE(s.t.tap("friend_button_del_2"));
    // Proving that nothing was sent needs a few frames, so that a wrongly sent request would have
    // time to show up in the count.
    s.t.stepFrames(5);
    EXPECT_EQ(server.receivedCount(), before);
    tapRow(0);
    server.script(sp::endpoint::rank, sp::rankAction::deleteFriends, cannedReply::error(3));
    tapAndWait(find("friend_button_del_2"));
    // After an error the mode, the selection and the row all stay as they were, so the player can
    // press the same button again.
    EXPECT_EQ(list->touchState(), friendListLayer::mode::remove);
    EXPECT_TRUE(list->selection()[0]);
    EXPECT_EQ(list->data().size(), 1u);
}

TEST_F(friendListTest, DeletingRowsTwoAndFourOfFiveRenumbersTheRest) {
    json rows = json::array();
    for (int i = 1; i <= 5; ++i) rows.push_back(friendRow("f" + std::to_string(i), i));
    open(rows);
    ASSERT_TRUE(s.t.tap("friend_button_del"));
    // Indexes 1 and 3 hold the ids 2 and 4. Once they are gone f1, f3 and f5 remain, so f3 moves
    // from index 2 to index 1.
    tapRow(1);
    tapRow(3);
    server.script(sp::endpoint::rank, sp::rankAction::deleteFriends, cannedReply::ok());
    tapAndWait(find("friend_button_del_2"));
    auto dels = ofAction(server.received(), sp::rankAction::deleteFriends);
    ASSERT_EQ(dels.size(), 1u);
    EXPECT_EQ(dels[0].userData["friendIds"], json::array({2, 4}));
    ASSERT_EQ(list->data().size(), 3u);
    EXPECT_EQ(list->data()[1].name, "f3");
    EXPECT_EQ(list->list()->getRowCount(), 3u);
    EXPECT_EQ(list->touchState(), friendListLayer::mode::normal);
}

// ---- adding friends ----

struct friendAddTest : socialTest {
    std::shared_ptr<friendAddLayer> add;
    void open(json suggestions) {
        server.script(sp::endpoint::rank, sp::rankAction::queryAdviseFriends,
                      cannedReply::ok({{"adviseFriend", suggestions}}));
        add = s.show(friendAddLayer::create(s.t.app()), 6);
        waitReplies();
    }
    void type(const std::string& text) {
        // There is an input box only while the typing page is shown; on the suggestions page
        // inputBox() is null and this helper fails at the check.
        auto* box = add->inputBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(s.t.tap(box));
        box->setText(text);
        ASSERT_TRUE(s.t.tap("myID_title"));  // a tap elsewhere ends editing
    }
};

TEST_F(friendAddTest, TwoSuggestionsFillTwoSlotsAndAnAddHidesOnlyItsButton) {
    open(json::array({friendRow("甲", 101), friendRow("乙", 102)}));
    ASSERT_TRUE(s.t.tap("but_menu_nav-2"));
    EXPECT_EQ(add->state(), 2);
    EXPECT_EQ(add->inputBox(), nullptr);
    EXPECT_TRUE(find("menu1")->isVisible());
    EXPECT_TRUE(find("menu2")->isVisible());
    // There are three slots and they fill from the first, so two suggestions leave the third
    // hidden.
    EXPECT_FALSE(find("menu3")->isVisible());
    server.script(sp::endpoint::rank, sp::rankAction::sendFriendRequest, cannedReply::ok());
    tapAndWait(find("friend_add2"));
    auto sends = ofAction(server.received(), sp::rankAction::sendFriendRequest);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].userData["friendId"], 102);
    EXPECT_TRUE(find("menu1")->isVisible());
    // The slot that was used goes away in place. The other one stays visible and does not move up.
    EXPECT_FALSE(find("menu2")->isVisible());
}

TEST_F(friendAddTest, TypedIdsAreSentOnlyWhenTheServerCanHoldThem) {
    open(json::array());
    struct row {
        std::string typed;
        bool sent;
    };
    const row rows[] = {{"12345", true}, {"12a45", false}, {"-5", false}, {"1 2", false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        type(r.typed);
        // The box takes at most as many digits as an id can have.
        EXPECT_EQ(dynamic_cast<eng::Label*>(find("account"))->getString(), r.typed.substr(0, friendAddLayer::MAX_ID_DIGITS));
        // The server lives through the whole loop and keeps the requests of earlier rows, so each
        // row compares against its own starting count.
        const std::size_t before = ofAction(server.received(), sp::rankAction::sendFriendRequest).size();
        if (r.sent) server.script(sp::endpoint::rank, sp::rankAction::sendFriendRequest, cannedReply::ok());
        ASSERT_TRUE(s.t.tap("friend_send_msg"));
        if (r.sent) waitReplies();
        s.t.stepFrames(2);
        const auto sends = ofAction(server.received(), sp::rankAction::sendFriendRequest);
        EXPECT_EQ(sends.size(), before + (r.sent ? 1 : 0));
        auto* tip = find("friend_send_tip");
        ASSERT_NE(tip, nullptr);
        // A tip appears whether or not the id was sent; only its "succ" part tells the two
        // outcomes apart.
        EXPECT_EQ(find("succ")->isVisible(), r.sent);
        if (r.sent) {
            EXPECT_EQ(sends.back().userData["friendId"], 12345);
        }
        // Seventy frames is a little over one second. The tip has to be gone before the next row,
        // or find() could return the old one.
        s.t.stepFrames(70);  // the tip goes after a second
        EXPECT_EQ(find("friend_send_tip"), nullptr);
    }
}

TEST(FriendId, OnlyDigitsThatFitAreAnId) {
    EXPECT_EQ(friendAddLayer::parseFriendId("12345"), 12345);
    EXPECT_EQ(friendAddLayer::parseFriendId("999999999999999999"), 999999999999999999LL);
    // The limit is on digits and not on overflow: 1234567890123456789 would fit a 64-bit integer
    // but has 19 digits, one more than the longest accepted id. Signs, spaces and full-width
    // digits are refused too, though the C number parsers would take "+5" and " 5".
    for (const char* bad : {"", "1234567890123456789", "12a", "-5", "+5", " 5", "5.0", "１２"})
        EXPECT_FALSE(friendAddLayer::parseFriendId(bad)) << bad;
}

// ---- mail ----

struct mailTest : socialTest {
    std::shared_ptr<mailLayer> box;
    bool closedRan = false;
    void open(json invites, json requests, json gifts) {
        server.script(sp::endpoint::rank, sp::rankAction::queryFriendInvites, cannedReply::ok({{"invitesInfo", invites}}));
        server.script(sp::endpoint::rank, sp::rankAction::queryEnergyMail,
                      cannedReply::ok({{"reqPowerEng", requests}, {"receiveEng", gifts}}));
        box = s.show(mailLayer::create(s.t.app()), 10);
        box->closed = [this] { closedRan = true; };
        // ready() is waited for as well as busy(), because the box makes two queries in turn and
        // the client can be idle between them.
        s.tickUntil([&] { return box->ready() && !s.t.app().httpUtil().busy(); });
        s.t.stepFrames(2);
    }
    static json people(std::initializer_list<int> ids, const char* key = "userId") {
        json out = json::array();
        for (int id : ids) out.push_back({{key, id}, {"constell", 5}});
        return out;
    }
    // Item 50001 is what an accepted gift adds to the bag, so the tests measure gifts by its
    // count.
    long long potions() { return s.store().getPorpNum(50001); }
};

TEST_F(mailTest, AcceptAllOnTabTwoAnswersRequestsThenTakesGifts) {
    open(json::array(), people({1, 2, 3}), people({7, 8}, "sendId"));
    EXPECT_TRUE(find("flag2")->isVisible());
    EXPECT_FALSE(find("flag1")->isVisible());
    ASSERT_TRUE(s.t.tap("tab_but_2"));
    // The second tab shows energy requests and gifts in one list: 3 requests and 2 gifts make 5
    // rows.
    EXPECT_EQ(box->tabList(2)->getRowCount(), 5u);
    const long long before = potions();
    server.script(sp::endpoint::rank, sp::rankAction::answerEnergyRequests, cannedReply::ok());
    server.script(sp::endpoint::rank, sp::rankAction::acceptEnergyGifts, cannedReply::ok());
    const std::size_t sent = server.receivedCount();
    ASSERT_TRUE(s.t.tap("but_all_ok"));
    // One tap leads to two requests, one after the other, so tapAndWait() could stop after the
    // first. This waits until both have arrived.
    s.tickUntil([&] { return server.receivedCount() >= sent + 2 && !s.t.app().httpUtil().busy(); });
    s.t.stepFrames(2);
    auto answers = ofAction(server.received(), sp::rankAction::answerEnergyRequests);
    auto takes = ofAction(server.received(), sp::rankAction::acceptEnergyGifts);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(answers[0].userData["friendIds"], json::array({1, 2, 3}));
    EXPECT_EQ(answers[0].userData["doType"], 0);
    EXPECT_EQ(takes[0].userData["friendIds"], json::array({7, 8}));
    // Only the two gifts add potions. Answering the three requests gives the player nothing, so
    // the rise is 2 and not 5.
    EXPECT_EQ(potions(), before + 2);
    EXPECT_EQ(box->tabList(2)->getRowCount(), 0u);
    EXPECT_FALSE(find("flag2")->isVisible());
    ASSERT_TRUE(s.t.tap("but_sys_close"));
    EXPECT_EQ(s.store().mailTip, 0);
    EXPECT_TRUE(closedRan);
}

TEST_F(mailTest, IgnoreAllKeepsTheGiftsAndAnsweringOneKeepsTheOrder) {
    open(people({4}), people({1, 2, 3}), people({9}, "sendId"));
    ASSERT_TRUE(s.t.tap("tab_but_2"));
    // Refuse the second energy request by its row button.
    auto* row = box->tabList(2)->getRow(1);
    ASSERT_NE(row, nullptr);
    server.script(sp::endpoint::rank, sp::rankAction::answerEnergyRequests, cannedReply::ok());
    // A row has separate button groups by kind: group2 for an energy request and group3 for a
    // gift.
    tapAndWait(row->getChildByName("group2")->getChildByName("cancel"));
    ASSERT_EQ(box->list2().size(), 2u);
    EXPECT_EQ(box->list2()[0].userId, 1);
    EXPECT_EQ(box->list2()[1].userId, 3);
    server.script(sp::endpoint::rank, sp::rankAction::answerEnergyRequests, cannedReply::ok());
    tapAndWait(find("but_all_ignore"));
    EXPECT_TRUE(box->list2().empty());
    EXPECT_EQ(box->list3().size(), 1u);
    // "Ignore all" answers the two requests that are left but does not touch the gift from 9, so
    // the tab keeps its flag.
    EXPECT_TRUE(find("flag2")->isVisible());
    ASSERT_TRUE(s.t.tap("but_sys_close"));
    // The invite from 4 and the gift from 9 are both still there and yet the value is 1, so it
    // marks that mail is left and does not count it. It is read after the box has been closed.
    EXPECT_EQ(s.store().mailTip, 1);
}

TEST_F(mailTest, AFailedFirstQuerySendsNoSecondAndLeavesNoMail) {
    server.script(sp::endpoint::rank, sp::rankAction::queryFriendInvites, cannedReply::error(4));
    box = s.show(mailLayer::create(s.t.app()), 10);
    // ready() has to become true after a failed query as well, or the box would wait for ever. The
    // 20 frames after it give a wrongly sent second query time to arrive.
    s.tickUntil([&] { return box->ready(); });
    s.t.stepFrames(20);
    EXPECT_TRUE(ofAction(server.received(), sp::rankAction::queryEnergyMail).empty());
    ASSERT_TRUE(s.t.tap("but_sys_close"));
    EXPECT_EQ(s.store().mailTip, 0);
}

TEST_F(mailTest, TakingOneGiftGrantsOnePotion) {
    open(json::array(), json::array(), people({5, 6}, "sendId"));
    ASSERT_TRUE(s.t.tap("tab_but_2"));
    const long long before = potions();
    server.script(sp::endpoint::rank, sp::rankAction::acceptEnergyGifts, cannedReply::ok());
    tapAndWait(box->tabList(2)->getRow(0)->getChildByName("group3")->getChildByName("get"));
    EXPECT_EQ(potions(), before + 1);
    ASSERT_EQ(box->list3().size(), 1u);
    EXPECT_EQ(box->list3()[0].userId, 6);
}

// ---- notice board and bag (no server) ----

TEST(NoticeBoard, TheFirstPictureFollowsThePlatform) {
    EXPECT_EQ(noticeLayer::pictures(std::string("ios")).first, "affiche_1_ios.png");
    EXPECT_EQ(noticeLayer::pictures(std::string("android")).first, "affiche_1_android.png");
    // An unknown platform gets the Android picture; only the first of the two pictures depends on
    // the platform.
    EXPECT_EQ(noticeLayer::pictures(std::nullopt).first, "affiche_1_android.png");
    EXPECT_EQ(noticeLayer::pictures(std::nullopt).second, "affiche_2.png");
}

TEST_F(socialTest, NoticeBoardShowsTwoRowsAndClosesWithItsSlot) {
    auto board = s.show(std::make_shared<noticeLayer>(s.t.app(), std::nullopt), 6);
    bool ran = false;
    board->closeLayer = [&] { ran = true; };
    EXPECT_NE(find("affiche_1_android.png"), nullptr);
    EXPECT_NE(find("affiche_2.png"), nullptr);
    ASSERT_TRUE(s.t.tap("but_sys_close"));
    // Closing takes some frames, so the slot and the popup are checked only once things have
    // settled. The shared_ptr in board keeps the object valid for that check.
    s.settle();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(s.shown(*board));
}

TEST_F(socialTest, BagShowsOwnedItemsInOrderAndTooltipsBySide) {
    auto& inventory = s.store().getUserProp();
    // The store may start with items of its own, so it is emptied to make the expected list exact.
    // Of what is added, 50001 has a count of 0 and is left out, and the others come out in
    // ascending id order.
    inventory.clear();
    inventory["10001"] = {10001, 2};
    inventory["50001"] = {50001, 0};
    inventory["10004"] = {10004, 1};
    inventory["99999"] = {99999, 4};  // no record: skipped
    for (long long id : {10002LL, 10003LL, 10005LL, 10006LL}) inventory[std::to_string(id)] = {id, 1};
    auto bag = s.show(packLayer::create(s.t.app()), 10);
    std::vector<std::string> ids;
    for (const auto& t : bag->items()) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"10001", "10002", "10003", "10004", "10005", "10006"}));
    // Positions count from 1 and a row holds four tiles, so number 5 is back in the first column.
    EXPECT_EQ(packLayer::tilePosition(5).y, 310);  // the fifth starts the second row
    EXPECT_EQ(packLayer::tilePosition(5).x, 10);
    // First column: the tooltip opens to the right; a touch anywhere only removes it.
    ASSERT_TRUE(s.t.tap("pack_tile_1"));
    auto* tip = find("packItemLayer");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->getChildByName("gift_pop_root")->getChildByName("left")->isVisible());
    EXPECT_FALSE(tip->getChildByName("gift_pop_root")->getChildByName("down")->isVisible());
    // While a tooltip is open this tap only closes it, even though it lands on another tile. The
    // second tap on the same tile then opens that tile's own tooltip, which points down instead of
    // left.
    ASSERT_TRUE(s.t.tap("pack_tile_2"));
    EXPECT_EQ(find("packItemLayer"), nullptr);
    ASSERT_TRUE(s.t.tap("pack_tile_2"));
    ASSERT_NE(find("packItemLayer"), nullptr);
    EXPECT_TRUE(find("packItemLayer")->getChildByName("gift_pop_root")->getChildByName("down")->isVisible());
}

}  // namespace
