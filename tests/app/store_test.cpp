/*
 * Tests the player store's traffic with the game server: what each operation sends, what its
 * callback receives, how failures are reported and how the data sync changes the local record.
 * Each test scripts a reply, calls an operation, settles the harness and then checks the request,
 * the callback, the record or the status list. Registration matters to the order of calls: most
 * operations on an unregistered player first start a sync and wait in nextReq, so tests that want
 * the operation alone call registerPlayer beforehand. The last tests cover energy bought on the
 * device, review mode, the version sent, the compensation pack and names that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "storeHarness.h"

#include <algorithm>
#include <map>

namespace sp = serverProtocol;
using fake::cannedReply;
using nlohmann::json;

namespace {

// The length has to be exactly LEVEL_MAX, because a server copy with a shorter level array is
// refused.
json levels(int value) { return json(std::vector<int>(LEVEL_MAX, value)); }

// A server copy as the sync sends it back.
json serverCopy(const std::string& userId) {
    // A complete, valid copy that differs from a new player's record in its balances and name, so
    // a test can tell whether it was applied. Tests for refusals spoil one field of it.
    json r = {{"userId", userId}, {"nickName", "starry"}, {"coin", 700}, {"diamond", 55}, {"eng", 12},
              {"headPos", 3},     {"levelData", levels(-2)}, {"levelScore", levels(0)},
              {"levelLoseCount", levels(0)}, {"signNum", 4}, {"signStartDate", 1'699'000'000},
              {"starId", 2},      {"userProp", {{"10001", {{"propId", 10001}, {"propNum", 3}}}}},
              {"serverTime", 1'700'000'500}, {"mailTip", 1}, {"curQaId", 2}};
    // JSON arrays count from 0 but userInfo.levelData is read from 1, so this 3 turns up as
    // levelData[1] and the -1 below as levelData[2].
    r["levelData"][0] = 3;
    r["levelData"][1] = -1;
    return r;
}

}  // namespace

// ---- identity and action numbers --------------------------------------------------------------

TEST(StoreRequests, IdentityFieldsWithoutAValueAreLeftOut) {
    // The ranking query goes out without registering first, which makes it a way to see an empty
    // userId in a request.
    fake::storeHarness h;
    // Unregistered: userId "" is a value and is sent; deviceId and plantForm have none.
    h.user->getLevelScore(7, {});
    ASSERT_TRUE(h.settle());
    auto got = h.server.received();
    ASSERT_EQ(got.size(), 1u);
    // The comparison takes in the whole object, so a deviceId or plantForm that slipped in would
    // fail it too.
    EXPECT_EQ(got[0].userData, json({{"accountType", 0}, {"accountId", 0}, {"userId", ""}, {"action", 1}, {"level", 7}}));

    h.user->plantForm = "android";
    h.user->userInfo.deviceId = "dev-1";
    // Builds the request without sending it, so nothing needs to settle.
    EXPECT_EQ(h.user->makeServerRequest(9), json({{"plantForm", "android"}, {"accountType", 0}, {"accountId", 0},
                                                  {"userId", ""}, {"deviceId", "dev-1"}, {"action", 9}}));
}

TEST(StoreRequests, EveryOperationSendsItsEndpointActionAndFields) {
    fake::storeHarness h;
    // Registered first, as otherwise most of the operations below would send a sync and wait, and
    // the count of one request per case would not hold.
    const std::string id = h.registerPlayer();
    ASSERT_FALSE(id.empty());
    // An open limited offer, which getSignInfo has to pass on as "limitBuyProp"; the end of the
    // test closes it again.
    h.user->limitPropId = 20003;
    struct Case {
        std::function<void()> call;
        std::string path;
        int action;
        json fields;  // besides the identity
    };
    // The double slash is part of the path as it is sent, and the comparison is exact.
    const std::string sign = "/vantryDbIosWeb//signGameGift/SignGameGift";
    const std::string star = "/vantryDbIosWeb//starGameGift/StarGameGift";
    const std::string dia = "/vantryDbIosWeb//useDiamond/UseDiamond";
    const std::string rank = "/vantryDbIosWeb//queryGameRank/QueryGameRank";
    userData& u = *h.user;
    // The empty braces are empty callbacks, so each operation must also cope with having nobody to
    // call back.
    const Case cases[] = {
        {[&] { u.getSignInfo({}); }, sign, 1, {{"limitBuyProp", 20003}}},
        {[&] { u.getSignGift({}); }, sign, 2, json::object()},
        {[&] { u.getMendSignGift({}); }, sign, 3, json::object()},
        {[&] { u.queryUserSevenDay({}); }, sign, 4, json::object()},
        {[&] { u.getSevenGift({}); }, sign, 5, json::object()},
        {[&] { u.getStartGift({}); }, star, 2, json::object()},
        {[&] { u.queryShare({}); }, star, 3, json::object()},
        {[&] { u.getLimitBuyProp(20003, 1, {}); }, dia, 3, {{"num", 1}}},
        {[&] { u.getStepBydiamond({}); }, dia, 4, json::object()},
        {[&] { u.queryQaInfo({}); }, dia, 5, json::object()},
        {[&] { u.updateQaAnswer(2, 1, {}); }, dia, 6, {{"awardId", 2}, {"isRight", 1}}},
        {[&] { u.updateQaAnswer(3, 0, {}, 1); }, dia, 6, {{"awardId", 3}, {"isRight", 0}, {"isUseDiamond", 1}}},
        {[&] { u.getLevelScore(12, {}); }, rank, 1, {{"level", 12}}},
        {[&] { u.requestDiamondRank({}); }, rank, 2, json::object()},
    };
    for (const auto& c : cases) {
        h.server.clearReceived();
        // Every action answered "error" so nothing changes between the cases.
        for (auto e : {sp::endpoint::sign, sp::endpoint::star, sp::endpoint::useDiamond, sp::endpoint::rank})
            h.server.script(e, c.action, cannedReply::error(8));
        c.call();
        ASSERT_TRUE(h.settle());
        h.server.clearScripts();
        auto got = h.server.received();
        ASSERT_EQ(got.size(), 1u) << c.path << " " << c.action;
        EXPECT_EQ(got[0].path, c.path);
        json expected = {{"accountType", 0}, {"accountId", 0}, {"userId", id}, {"action", c.action}};
        // Lays the case's own fields over the identity. deviceId and plantForm are absent because
        // they have no value in this harness.
        expected.update(c.fields);
        EXPECT_EQ(got[0].userData, expected) << c.path << " " << c.action;
    }
    // With no limited offer open, the sign-in state request carries no "limitBuyProp".
    h.server.clearReceived();
    // Must be an empty optional and not a zero, since it is the missing value that leaves the
    // field out.
    u.limitPropId.reset();
    u.getSignInfo({});
    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(h.server.received().at(0).userData.contains("limitBuyProp"));
}

// ---- callback values --------------------------------------------------------------------------

TEST(StoreRequests, CallbackValuesOnOkAndError) {
    fake::storeHarness h;
    h.registerPlayer();
    userData& u = *h.user;
    struct Case {
        const char* name;
        sp::endpoint where;
        int action;
        cannedReply reply;
        std::function<void(std::vector<json>&)> call;
        // What the callback received, in order, with data following the code where there is some.
        // The failure value differs by operation: error 2 arrives as 0 from getMendSignGift, as -2
        // from getLimitBuyProp and as -1 from getStepBydiamond.
        std::vector<json> expected;
    };
    // The returned callback keeps a reference to the vector, so the vector has to live until the
    // harness has settled.
    auto push = [](std::vector<json>& out) { return [&out](int v) { out.push_back(v); }; };
    // For callbacks that take data as well: the code and the data become two entries, so {0, 2} is
    // a failure with error code 2.
    auto pushData = [](std::vector<json>& out) {
        return [&out](int v, const json& d) {
            out.push_back(v);
            out.push_back(d);
        };
    };
    Case cases[] = {
        {"sign info ok", sp::endpoint::sign, 1, cannedReply::ok({{"signNum", 5}}),
         [&](auto& o) { u.getSignInfo(push(o)); }, {1}},
        {"sign gift error", sp::endpoint::sign, 2, cannedReply::error(1), [&](auto& o) { u.getSignGift(push(o)); }, {0}},
        {"mend error", sp::endpoint::sign, 3, cannedReply::error(2), [&](auto& o) { u.getMendSignGift(push(o)); }, {0}},
        {"seven day without data", sp::endpoint::sign, 4, cannedReply::ok(nullptr),
         [&](auto& o) {
             // Takes all four arguments but keeps only the code, as the reply carried no data to
             // check.
             u.queryUserSevenDay([&o](int v, long long, long long, const std::string&) { o.push_back(v); });
         },
         {0}},
        {"seven day ok", sp::endpoint::sign, 4,
         cannedReply::ok({{"sevenId", 3}, {"isPassed", 0}, {"sevenInfo", {1, 1, 2, 0, 0, 0, 0}}}),
         [&](auto& o) {
             // The list of seven days arrives as JSON text and not as an array, so the expected
             // last entry is a string.
             u.queryUserSevenDay([&o](int v, long long seven, long long passed, const std::string& info) {
                 o.insert(o.end(), {v, seven, passed, info});
             });
         },
         {1, 3, 0, "[1,1,2,0,0,0,0]"}},
        {"share without award", sp::endpoint::star, 3, cannedReply::ok({{"award", 0}}),
         [&](auto& o) { u.queryShare(push(o)); }, {0}},
        {"share award", sp::endpoint::star, 3, cannedReply::ok({{"award", "1"}}), [&](auto& o) { u.queryShare(push(o)); },
         {1}},
        {"limit error", sp::endpoint::useDiamond, 3, cannedReply::error(2),
         [&](auto& o) { u.getLimitBuyProp(20003, 1, push(o)); }, {-2}},
        {"limit ok", sp::endpoint::useDiamond, 3, cannedReply::ok({{"diamond", 10}}),
         [&](auto& o) { u.getLimitBuyProp(20003, 1, push(o)); }, {1}},
        {"steps error", sp::endpoint::useDiamond, 4, cannedReply::error(2),
         [&](auto& o) { u.getStepBydiamond(push(o)); }, {-1}},
        {"steps ok", sp::endpoint::useDiamond, 4, cannedReply::ok({{"diamond", 72}}),
         [&](auto& o) { u.getStepBydiamond(push(o)); }, {1}},
        {"qa answer error", sp::endpoint::useDiamond, 6,
         cannedReply::codeStatus("error", {{"errorCode", 2}}),
         [&](auto& o) { u.updateQaAnswer(1, 1, pushData(o)); }, {0, 2}},
        {"qa answer ok", sp::endpoint::useDiamond, 6, cannedReply::ok({{"diamond", 9}, {"qa", {{"qaId", 2}}}}),
         [&](auto& o) { u.updateQaAnswer(1, 1, pushData(o)); }, {1, {{"qaId", 2}}}},
        {"level ranking error", sp::endpoint::rank, 1, cannedReply::error(8),
         [&](auto& o) { u.getLevelScore(1, pushData(o)); }, {0, nullptr}},
    };
    for (auto& c : cases) {
        h.server.script(c.where, c.action, c.reply);
        std::vector<json> got;
        c.call(got);
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // An "error" answer from the server is an ordinary result for the callback and does not count
    // as a failure for the status hook.
    EXPECT_TRUE(h.statuses.empty());
    // One player goes through all the cases, so the balance is the last one received: 10 from the
    // limited offer, 72 from the steps, then 9 from the answered question. The ranking error after
    // that changes nothing.
    EXPECT_EQ(u.userInfo.diamond, 9);
}

TEST(StoreRequests, BalancesFromAReplyReplaceTheRecordAndAreStored) {
    fake::storeHarness h;
    h.registerPlayer();
    userData& u = *h.user;
    // An item the reply does not mention; it has to be gone afterwards.
    u.userInfo.userProp["10002"] = {10002, 4};
    // Some numbers are sent as text on purpose: "77" and "2" must be read as the numbers 77 and 2.
    h.server.script(sp::endpoint::sign, 2,
                    cannedReply::ok({{"coin", 1234}, {"diamond", "77"}, {"userProp", {{"10005", {{"propId", "10005"}, {"propNum", "2"}}}}},
                                     {"signNum", 6}, {"signDate", 1'700'000'100}, {"serverTime", 1'700'000'200},
                                     {"limitBuyProp", 20004}}));
    // A start value that the operation does not answer with, so a callback that was not called
    // would show.
    int result = -9;
    u.getSignGift([&](int v) { result = v; });
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(u.userInfo.coin, 1234);
    EXPECT_EQ(u.userInfo.diamond, 77);
    ASSERT_EQ(u.userInfo.userProp.size(), 1u);  // replaced whole, not merged
    EXPECT_EQ(u.userInfo.userProp["10005"].propNum, 2);
    EXPECT_EQ(u.userInfo.signNum, 6);
    EXPECT_EQ(u.serverTime, 1'700'000'200);
    EXPECT_EQ(u.limitPropId, 20004);
    // Reads the saved text and not the live record, which proves that the reply was stored without
    // a separate save.
    json stored = h.records.stored("userInfo");
    EXPECT_EQ(stored["coin"], 1234);
    EXPECT_EQ(stored["diamond"], 77);
    EXPECT_EQ(stored["userProp"]["10005"]["propNum"], 2);

    // A balance of the wrong kind leaves the local one alone.
    h.server.script(sp::endpoint::useDiamond, 4, cannedReply::ok({{"diamond", "lots"}}));
    // The text "lots" is no number, so the 77 from the first reply has to survive.
    u.getStepBydiamond({});
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(u.userInfo.diamond, 77);
}

// ---- the status hook --------------------------------------------------------------------------

TEST(StatusHook, ReportsEachKindOfFailure) {
    struct Case {
        const char* name;
        std::function<void(fake::storeHarness&)> arrange;
        // 4 means offline and nothing sent, 1 a transfer that did not complete, 2 a reply that
        // came but could not be used. An oversized reply counts as 1, like a time-out. Status 3, a
        // refused sync, is tested with the data sync.
        int status;
        // The number of the text shown to the player: 1142 for statuses 4 and 1, 1143 for status
        // 2.
        int tipWord;
    };
    const Case cases[] = {
        {"offline", [](auto& h) { h.network.setInternetAvailable(false); }, 4, 1142},
        {"time-out",
         [](auto& h) {
             // The limit of 0.3 s ends long before the reply, which is held back for 1.5 s.
             h.link.storeTimeout = 0.3;
             h.server.script(sp::endpoint::useDiamond, 4, cannedReply::ok().after(std::chrono::milliseconds(1500)));
         },
         1, 1142},
        {"HTTP 500", [](auto& h) { h.server.script(sp::endpoint::useDiamond, 4, cannedReply::http(500)); }, 2, 1143},
        {"bad JSON", [](auto& h) { h.server.script(sp::endpoint::useDiamond, 4, cannedReply::badJson()); }, 2, 1143},
        {"unknown codeStatus",
         [](auto& h) { h.server.script(sp::endpoint::useDiamond, 4, cannedReply::codeStatus("maybe")); }, 2, 1143},
        {"oversized",
         [](auto& h) { h.server.script(sp::endpoint::useDiamond, 4, cannedReply::oversized(sp::MAX_REPLY_BYTES)); }, 1,
         1142},
    };
    for (const auto& c : cases) {
        // A new harness for each case, because an arrangement such as the lost network or the
        // short time-out would otherwise carry over.
        fake::storeHarness h;
        // Registration comes before the arrangement, so the failure hits the operation itself and
        // not the sync in front of it.
        h.registerPlayer();
        c.arrange(h);
        bool called = false;
        h.user->getStepBydiamond([&](int) { called = true; });
        ASSERT_TRUE(h.settle()) << c.name;
        EXPECT_FALSE(called) << c.name;  // hooked: the failure goes only to the hook
        // Stops here unless there is exactly one report, which the next line then reads.
        ASSERT_EQ(h.statusCodes(), std::vector<int>{c.status}) << c.name;
        EXPECT_EQ(h.statuses[0].second, h.user->tipWord(c.tipWord)) << c.name;
    }
}

TEST(StatusHook, RefusedConnectionIsATransferFailure) {
    int closedPort = 0;
    {
        // Runs a server just long enough to learn a free port; leaving the block destroys it, so a
        // connection to that port is refused.
        fake::FakeGameServer gone;
        closedPort = gone.port();
    }
    fake::storeHarness h;
    sp::settings nowhere = h.server.settings();
    nowhere.port = closedPort;
    serverLink deadLink(h.http, h.network, nowhere);
    // Attaching again replaces the link to the working server.
    h.user->attachServer({&deadLink, {}, {}});
    // The player is not registered, so it is the sync in front of this operation that meets the
    // closed port. It is reported once and the callback is not needed.
    h.user->getSignInfo({});
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.statusCodes(), std::vector<int>{1});
}

TEST(StatusHook, UnhookedOperationsAnswerFalseInstead) {
    fake::storeHarness h;
    h.network.setInternetAvailable(false);
    std::vector<int> got;
    // The ranking operations do not use the status hook: their callback gets 0 on failure, even
    // though the harness has a hook installed.
    h.user->getLevelScore(3, [&](int v, const json&) { got.push_back(v); });
    EXPECT_EQ(got, std::vector<int>{0});  // at once
    // Back online, so that the second failure comes from the server's 503 and not from the missing
    // network.
    h.network.setInternetAvailable(true);
    h.server.script(sp::endpoint::rank, 2, cannedReply::http(503));
    h.user->requestDiamondRank([&](int v, const json&) { got.push_back(v); });
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(got, (std::vector<int>{0, 0}));
    EXPECT_TRUE(h.statuses.empty());
    EXPECT_EQ(h.server.received().size(), 1u);  // nothing was sent while offline
}

// ---- the data sync ----------------------------------------------------------------------------

TEST(DataSync, UpdateAppliesTheServerCopyAndForgetsTheCountersSent) {
    fake::storeHarness h;
    userData& u = *h.user;
    // Counter numbers start at 1 while eventRecord and the list sent start at 0, so counter 6 is
    // entry 5 and counter 27 is entry 26.
    u.buildEventRecord(6, 2);
    u.buildEventRecord(27, 50);
    h.server.scriptSync(cannedReply::sync("update", serverCopy("u77")));
    std::vector<int> results;
    EXPECT_TRUE(u.updateServerData([&](int v) { results.push_back(v); }));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(results, std::vector<int>{SYNC_UPDATED});

    auto sent = h.server.received().at(0);
    // The sync sends a form and not JSON, and the order of its fields is checked too. Unlike in
    // the JSON requests, an unset plantForm is sent here as an empty value.
    ASSERT_EQ(sent.form.size(), 4u);
    EXPECT_EQ(sent.form[0], (std::pair<std::string, std::string>{"plantForm", ""}));
    EXPECT_EQ(sent.form[1].first, "userData");
    // The record sent is the local one from before the reply, so it still has the 2000 diamonds of
    // a new player.
    EXPECT_EQ(json::parse(sent.form[1].second)["diamond"], 2000);
    EXPECT_EQ(sent.form[2], (std::pair<std::string, std::string>{"version", "1065"}));
    json counters = json::parse(sent.form[3].second);
    ASSERT_EQ(counters.size(), static_cast<std::size_t>(RECORDEVENT_MAX));
    EXPECT_EQ(counters[5], 2);
    EXPECT_EQ(counters[26], 50);

    EXPECT_EQ(u.userInfo.userId, "u77");
    EXPECT_EQ(u.userInfo.nickName, "starry");
    EXPECT_EQ(u.userInfo.coin, 700);
    EXPECT_EQ(u.userInfo.diamond, 55);
    EXPECT_EQ(u.userInfo.levelData[1], 3);
    EXPECT_EQ(u.userInfo.levelData[2], -1);
    // Energy is counted on from the device clock at the moment of the update, not from the
    // serverTime in the reply, which is 500 s ahead.
    EXPECT_EQ(u.userInfo.updateEngTime, h.clock);
    EXPECT_EQ(u.serverTime, 1'700'000'500);
    EXPECT_EQ(u.mailTip, 1);
    // The server has these counts now; keeping them would send them a second time with the next
    // sync.
    for (double c : u.eventRecord) EXPECT_EQ(c, 0);
    EXPECT_EQ(h.records.stored("userInfo")["userId"], "u77");
}

TEST(DataSync, RevertWaitsForConfirmationThenApplies) {
    fake::storeHarness h;
    userData& u = *h.user;
    u.buildEventRecord(6, 1);
    h.server.scriptSync(cannedReply::sync("revert", serverCopy("u88")));
    std::vector<int> results;
    u.updateServerData([&](int v) { results.push_back(v); });
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(results, std::vector<int>{SYNC_WAITS});
    // Nothing changed yet.
    EXPECT_EQ(u.userInfo.userId, "");
    EXPECT_EQ(u.userInfo.diamond, 2000);
    // The counters stay as well, because the copy has not been accepted yet.
    EXPECT_EQ(u.eventRecord[5], 1);
    // The copy is parked here until the player decides; revertServerData applies it from this
    // place.
    ASSERT_TRUE(u.serverData.has_value());

    bool next = false;
    // Works on the parked copy alone, so the callback has run by the time the call returns and
    // nothing needs to settle.
    u.revertServerData([&] { next = true; });
    EXPECT_TRUE(next);
    EXPECT_EQ(u.userInfo.userId, "u88");
    EXPECT_EQ(u.userInfo.diamond, 55);
    EXPECT_EQ(u.eventRecord[5], 0);
    // Emptied once used, so the same copy is not applied a second time.
    EXPECT_FALSE(u.serverData.has_value());
}

TEST(DataSync, AServerCopyWithBadLevelArraysIsRefusedWhole) {
    struct Case {
        const char* name;
        // Damages one thing in an otherwise valid copy, so a refusal can be traced to that one
        // rule. Level data of 4 is out of range where 3 is accepted, and a fraction is refused
        // even though 1.5 lies between valid values.
        std::function<void(json&)> spoil;
    };
    const Case cases[] = {
        {"short levelData", [](json& r) { r["levelData"].erase(r["levelData"].begin()); }},
        {"levelData out of range", [](json& r) { r["levelData"][10] = 4; }},
        {"levelScore negative", [](json& r) { r["levelScore"][0] = -5; }},
        {"levelLoseCount of text", [](json& r) { r["levelLoseCount"][3] = "many"; }},
        {"levelScore not an array", [](json& r) { r["levelScore"] = 12; }},
        {"levelData with a fraction", [](json& r) { r["levelData"][0] = 1.5; }},
        {"record not an object", [](json& r) { r = json::array(); }},
    };
    for (const auto& c : cases) {
        fake::storeHarness h;
        json copy = serverCopy("u99");
        c.spoil(copy);
        h.server.scriptSync(cannedReply::sync("update", copy));
        bool called = false;
        h.user->updateServerData([&](int) { called = true; });
        ASSERT_TRUE(h.settle());
        EXPECT_FALSE(called) << c.name;
        // The answer was readable and said "update", so this is the status of a refused sync and
        // not that of a bad reply.
        EXPECT_EQ(h.statusCodes(), std::vector<int>{3}) << c.name;
        EXPECT_EQ(h.user->userInfo.userId, "") << c.name;
        EXPECT_EQ(h.user->userInfo.diamond, 2000) << c.name;
        // Level 1 keeps its -1, where the server copy would have set 3. Together with the userId
        // and the diamonds this shows that no part of the copy was applied before the bad field
        // was found.
        EXPECT_EQ(h.user->userInfo.levelData[1], -1) << c.name;
    }
}

TEST(DataSync, FailuresReportAndChangeNothing) {
    struct Case {
        const char* name;
        cannedReply reply;
        // A plain "error" answer gives 3, while a reply that cannot be understood gives 2, even
        // when it carries a valid record.
        int status;
    };
    const Case cases[] = {
        {"error", cannedReply::sync("error"), 3},
        {"HTTP 500", cannedReply::http(500), 2},
        {"bad JSON", cannedReply::badJson(), 2},
        {"unknown codeStatus", cannedReply::sync("later", serverCopy("u1")), 2},
    };
    for (const auto& c : cases) {
        fake::storeHarness h;
        h.user->buildEventRecord(6, 1);
        h.server.scriptSync(c.reply);
        bool called = false;
        h.user->updateServerData([&](int) { called = true; });
        ASSERT_TRUE(h.settle());
        EXPECT_FALSE(called) << c.name;
        EXPECT_EQ(h.statusCodes(), std::vector<int>{c.status}) << c.name;
        // The count is kept after a failure, so the next sync can still send it.
        EXPECT_EQ(h.user->eventRecord[5], 1) << c.name;
        EXPECT_EQ(h.user->userInfo.userId, "") << c.name;
    }
    fake::storeHarness offline;
    offline.network.setInternetAvailable(false);
    // The return value tells that no sync was started; the report has been made by then, without
    // settling.
    EXPECT_FALSE(offline.user->updateServerData());
    EXPECT_EQ(offline.statusCodes(), std::vector<int>{4});
    EXPECT_EQ(offline.server.receivedCount(), 0u);
}

TEST(DataSync, ServerCopyRunTimeFieldsAndReviewMode) {
    fake::storeHarness h;
    json copy = serverCopy("u5");
    copy["nickName"] = "";
    copy["appRevew"] = 1;
    copy["isMendGift"] = 1;
    // The pack is offered when the copy has isMendGift at 1 and mendGift still at 0.
    copy["mendGift"] = 0;
    copy["resetShowLimit"] = 1;
    // One below the limit at which resetShowLimit takes effect: 29 is left alone, while 30 is set
    // back to 0 and leftShowCount becomes 1368.
    h.user->showLoseRecord.showCount = 29;
    ASSERT_TRUE(h.user->useServeData(copy));
    EXPECT_EQ(h.user->userInfo.nickName, "u5");  // an empty name becomes the userId
    EXPECT_EQ(h.user->appRevew, 0);              // desktop with no channel 9
    EXPECT_TRUE(h.user->getIsShowMendGift());
    EXPECT_EQ(h.user->showLoseRecord.showCount, 29);  // kept below 30
    h.user->showLoseRecord.showCount = 30;
    ASSERT_TRUE(h.user->useServeData(copy));
    EXPECT_EQ(h.user->showLoseRecord.showCount, 0);
    EXPECT_EQ(h.user->showLoseRecord.leftShowCount, 1368);
}

// ---- deferred operations ----------------------------------------------------------------------

TEST(DeferredRequests, RunAfterTheFirstRegistration) {
    fake::storeHarness h;
    userData& u = *h.user;
    std::vector<std::string> order;
    u.getLimitBuyProp(20003, 1, [&](int v) { order.push_back("limit " + std::to_string(v)); });
    u.getStepBydiamond([&](int v) { order.push_back("steps " + std::to_string(v)); });
    // Both operations wait behind a single registering sync; the second one does not start
    // another.
    EXPECT_EQ(u.nextReq.size(), 2u);
    ASSERT_TRUE(h.settle());
    // One sync registered the player; both operations then ran with their own arguments
    // (they run side by side, so their replies may come back in either order).
    auto got = h.server.received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].isSync());
    EXPECT_EQ(h.server.playerCount(), 1u);
    std::map<int, json> byAction;
    // Starts at 1 to skip the sync. A request without an action would land under -1 and fail the
    // lookups below.
    for (std::size_t i = 1; i < got.size(); ++i) byAction[got[i].action.value_or(-1)] = got[i].userData;
    ASSERT_EQ(byAction.size(), 2u);
    EXPECT_EQ(byAction[3]["num"], 1);
    // The userId was still empty when the operation was queued, so it must be filled in when the
    // request is finally sent.
    EXPECT_EQ(byAction[3]["userId"], u.userInfo.userId);
    EXPECT_EQ(byAction[4]["userId"], u.userInfo.userId);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"limit 1", "steps 1"}));
    EXPECT_TRUE(u.nextReq.empty());
}

TEST(DeferredRequests, SyncCallbackComesBeforeTheReplay) {
    fake::storeHarness h;
    // The registering sync answers late; a direct sync registers the player first.
    h.server.scriptSync(cannedReply::sync("update", serverCopy("u6")).after(std::chrono::milliseconds(1000)));
    // Sync replies are used up in the order they were scripted: the registering sync gets the late
    // one above, the direct sync this immediate one.
    h.server.scriptSync(cannedReply::sync("update", serverCopy("u6")));
    h.server.script(sp::endpoint::sign, 1, cannedReply::ok({{"signNum", 1}}));
    std::vector<std::string> order;
    h.user->getSignInfo([&](int v) { order.push_back("sign " + std::to_string(v)); });
    // Waits until the registering sync has reached the server, so that the direct one below is
    // sure to get the second reply.
    ASSERT_TRUE(h.pumpUntil([&] { return h.server.receivedCount() == 1; }));
    h.user->updateServerData([&](int v) {
        // A count of 2 at this moment means that the two syncs were in but the waiting sign-in
        // request had not been sent yet.
        order.push_back("sync " + std::to_string(v) + " after " + std::to_string(h.server.receivedCount()));
    });
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(order, (std::vector<std::string>{"sync 1 after 2", "sign 1"}));
    // The late reply of the first sync finds nothing waiting any more, so the operation is not
    // repeated.
    EXPECT_EQ(h.server.receivedCount(), 3u);  // two syncs and the sign-in request, once
}

TEST(DeferredRequests, RevertHandsTenToTheWaitingCallback) {
    fake::storeHarness h;
    h.server.scriptSync(cannedReply::sync("revert", serverCopy("u3")));
    std::vector<int> got;
    h.user->getLimitBuyProp(20003, 2, [&](int v) { got.push_back(v); });
    ASSERT_TRUE(h.settle());
    // A revert leaves the player unregistered until it is confirmed, so the waiting operation
    // cannot run. Its callback is told so with this code, and the operation is taken off the
    // queue.
    EXPECT_EQ(got, std::vector<int>{SYNC_WAITS});
    EXPECT_EQ(h.server.receivedCount(), 1u);  // the operation itself was not sent
    EXPECT_TRUE(h.user->nextReq.empty());
}

TEST(DeferredRequests, AFailedSyncDropsOnlyItsOwnWaiters) {
    fake::storeHarness h;
    userData& u = *h.user;
    // A direct sync fails while an operation waits on the registering one.
    h.server.scriptSync(cannedReply::sync("update", serverCopy("u4")).after(std::chrono::milliseconds(300)));
    h.server.scriptSync(cannedReply::http(500));
    h.server.script(sp::endpoint::useDiamond, 4, cannedReply::ok({{"diamond", 10}}));
    std::vector<int> got;
    u.getStepBydiamond([&](int v) { got.push_back(v); });  // registering sync: delayed "update"
    // Makes sure the delayed reply goes to the registering sync and the HTTP 500 to the second
    // one.
    ASSERT_TRUE(h.pumpUntil([&] { return h.server.receivedCount() == 1; }));
    u.updateServerData();  // second sync: HTTP 500
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(h.statusCodes(), std::vector<int>{2});
    // The failing sync was not the one this operation waits for, so it stays queued and runs when
    // the delayed "update" arrives.
    EXPECT_EQ(got, std::vector<int>{1});  // still ran after the registration

    // And the registering sync's own failure drops its waiters without calling them.
    fake::storeHarness f;
    // Two operations now wait on the same sync. Its failure removes both without calling them and
    // makes one report, not one for each operation.
    f.server.scriptSync(cannedReply::sync("error"));
    bool called = false;
    f.user->getSignGift([&](int) { called = true; });
    f.user->getSevenGift([&](int, long long, long long, const json&) { called = true; });
    ASSERT_TRUE(f.settle());
    EXPECT_FALSE(called);
    EXPECT_TRUE(f.user->nextReq.empty());
    EXPECT_EQ(f.statusCodes(), std::vector<int>{3});
    EXPECT_EQ(f.server.receivedCount(), 1u);
}

TEST(DeferredRequests, OfflineReportsAtOnce) {
    fake::storeHarness h;
    h.network.setInternetAvailable(false);
    bool called = false;
    h.user->getSignInfo([&](int) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(h.statusCodes(), std::vector<int>{4});
    // Nothing is queued while offline, so the operation does not run by surprise once the network
    // is back.
    EXPECT_TRUE(h.user->nextReq.empty());
    EXPECT_EQ(h.server.receivedCount(), 0u);
}

// ---- device-only ------------------------------------------------------------------------------

TEST(EnergyForDiamonds, ChargesSixPerPointAndRefusesWhatItCannotPay) {
    fake::storeHarness h;
    userData& u = *h.user;
    u.userInfo.diamond = 100;
    u.userInfo.eng = 20;
    u.userInfo.updateEngTime = 5;
    std::vector<int> got;
    // Ten points at 6 diamonds each cost 60: the balance goes from 100 to 40 and energy from 20 to
    // the full 30.
    u.buyEngDiamond(10, [&](int v) { got.push_back(v); });
    EXPECT_EQ(u.userInfo.diamond, 40);
    EXPECT_EQ(u.userInfo.eng, 30);
    // A purchase restarts the recovery time at the device clock; the 5 set above makes that change
    // visible.
    EXPECT_EQ(u.userInfo.updateEngTime, h.clock);
    u.userInfo.eng = 20;
    u.buyEngDiamond(7, [&](int v) { got.push_back(v); });   // 42 diamonds, 40 held
    u.buyEngDiamond(11, [&](int v) { got.push_back(v); });  // more than the room left
    EXPECT_EQ(got, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(u.userInfo.diamond, 40);
    // Buying energy stays on the device: the player is unregistered, yet not even a sync went out.
    EXPECT_EQ(h.server.receivedCount(), 0u);
}

TEST(DataSync, ReviewModeFollowsThePlatformAndChannel) {
    struct Case {
        hostPlatform platform;
        std::optional<int> channel;
        int appRevew;  // the record's value
        // The record's 1 counts only on iOS or on Android with channel 9; on the desktop and on
        // another channel the result is 0. A 0 in the record stays 0 even on channel 9.
        int expected;
    };
    const Case cases[] = {
        {hostPlatform::desktop, std::nullopt, 1, 0}, {hostPlatform::android, 9, 1, 1},
        {hostPlatform::android, 3, 1, 0},            {hostPlatform::ios, std::nullopt, 1, 1},
        {hostPlatform::android, 9, 0, 0},
    };
    for (const auto& c : cases) {
        fake::storeHarness h;
        h.host.setPlatform(c.platform);
        if (c.channel) h.host.setAnswer("getChannelId", hostAnswer{true, *c.channel});
        // The store's iOS question is the one it was built with.
        userDataEnv env = h.user->env();
        env.isIos = c.platform == hostPlatform::ios;
        // A second store over the same records, configuration and bridge. It is needed because
        // isIos is read from the environment handed over at construction, so the harness's own
        // store would not notice the change.
        userData u(env);
        u.load();
        json copy = serverCopy("u1");
        copy["appRevew"] = c.appRevew;
        ASSERT_TRUE(u.useServeData(copy));
        EXPECT_EQ(u.appRevew, c.expected) << static_cast<int>(c.platform) << " " << c.channel.value_or(-1);
    }
}

TEST(DataSync, VersionComesFromTheInstalledListThenTheShippedFile) {
    struct Case {
        std::optional<long long> installed;
        std::optional<std::string> shipped;
        // The installed number wins over the shipped file, so 1080 beats 1070. A line break after
        // the number is accepted, and without a usable number in either place 1065 is sent.
        std::string sent;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "1065"},
        {std::nullopt, "1070\n", "1070"},
        {1080, "1070", "1080"},
        {std::nullopt, "not a number", "1065"},
    };
    for (const auto& c : cases) {
        fake::storeHarness h;
        storeServerEnv env;
        env.link = &h.link;
        env.installedVersion = [&c] { return c.installed; };
        env.readResource = [&c](const std::string& name) -> std::optional<std::string> {
            // Answers for this one path only, so a store asking for the version under another name
            // would fall back to 1065.
            if (name != "res/config/version.txt") return std::nullopt;
            return c.shipped;
        };
        h.user->attachServer(std::move(env));
        h.user->updateServerData();
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.server.received().at(0).field("version"), c.sent);
    }
}

TEST(DataSync, TheCompensationPackGrantsItsItemsOnce) {
    fake::storeHarness h;
    userData& u = *h.user;
    json copy = serverCopy("u2");
    copy["isMendGift"] = 1;
    copy["mendGift"] = 0;
    // The copy brings three of item 10001; without them, the single one counted below is the one
    // from the pack.
    copy.erase("userProp");
    ASSERT_TRUE(u.useServeData(copy));
    ASSERT_TRUE(u.getIsShowMendGift());
    u.getMendGift();
    // The offer closes as soon as the pack is taken, which is what keeps it from being granted
    // again.
    EXPECT_FALSE(u.getIsShowMendGift());
    EXPECT_EQ(u.getPorpNum(json(50002)), 2);
    for (long long id : {10001LL, 10002LL, 10003LL, 10004LL}) EXPECT_EQ(u.getPorpNum(json(id)), 1) << id;
    EXPECT_EQ(u.eventRecord[35], 2);  // counter 36
    // The counters rise with the items: 2 on counter 36, as for item 50002, and 1 on each of the
    // counters 28 to 31.
    for (int id : {28, 29, 30, 31}) EXPECT_EQ(u.eventRecord[static_cast<std::size_t>(id - 1)], 1) << id;
    // Saved at once, so the pack also stays taken after a restart.
    EXPECT_EQ(h.records.stored("userInfo")["mendGift"], 1);
}

TEST(DataSync, ANameThatIsNotUtf8CannotStopTheSaves) {
    fake::storeHarness h;
    // The "1" is added separately, because written directly after \xff it would be read as part of
    // the hexadecimal escape.
    json copy = serverCopy(std::string("u\xff") + "1");
    // \xc3 announces a second byte that "(" cannot be, and \xff does not occur in UTF-8 at all.
    copy["nickName"] = std::string("star\xc3(\xff");
    // The reply itself must travel as JSON text; the fake writes it with replacements, so
    // apply the record directly, as the sync does once it is decoded.
    ASSERT_TRUE(h.user->useServeData(copy));
    // By default the JSON library throws when it writes text that is not UTF-8. One bad name taken
    // over unchanged would therefore make every later save fail, so both fields must be valid text
    // by now.
    EXPECT_TRUE(h.user->save());
    EXPECT_NO_THROW((void)json(h.user->userInfo.nickName).dump());
    EXPECT_NO_THROW((void)json(h.user->userInfo.userId).dump());
    EXPECT_TRUE(h.records.stored("userInfo").is_object());
}
