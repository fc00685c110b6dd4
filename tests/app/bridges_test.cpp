/*
 * Drives the bridge classes against a hostBridge and reads back what it logged. calls() records
 * what a bridge was asked to do, on the desktop too, while hostCalls() grows just when a phone
 * platform is set. A test picks the platform, scripts answers with setAnswer, calls the bridge and
 * compares names, arguments and counts. Answers and events travel the other way, into a returned
 * optional or a callback. Other tests cover platform parsing, event names and the start of a local
 * day.
 */
#include <gtest/gtest.h>

#include "app/ios/rechargeIos.h"
#include "app/tojava/recharge.h"
#include "app/tojava/tessary.h"
#include "app/umengTool.h"
#include "host/hostBridge.h"
#include "localZone.h"

#include <functional>
#include <set>

namespace {

using nlohmann::json;

// Every umengTool operation, called once with what its callers pass.
struct operationCase {
    const char* name;
    std::function<std::optional<hostAnswer>(umengTool&)> call;
    // Compared as a whole with the logged arguments, so order and JSON type count: a level is
    // expected as the text "12", the figures of recordBuyProp as numbers.
    json args;
};

// Both log sizes are compared with the length of this list, so each row has to cause exactly one
// logged call. recordCustomId has to stay first, because the phone test looks at the front entry.
// Empty arguments are spelled json::array(), as bare braces would build a JSON null and compare
// unequal.
std::vector<operationCase> everyOperation() {
    // Adapts an operation that returns nothing to the common signature. The inner lambda copies f,
    // so it stays valid after none has returned.
    auto none = [](auto f) {
        return [f](umengTool& u) -> std::optional<hostAnswer> {
            f(u);
            return std::nullopt;
        };
    };
    return {
        {"recordCustomId", none([](umengTool& u) { u.recordCustomId("clickedEngBtn", "点击体力按扭"); }),
         {"clickedEngBtn", "点击体力按扭"}},
        {"recordStarLevel", none([](umengTool& u) { u.recordStarLevel(12); }), {"12"}},
        {"recordFailLevel", none([](umengTool& u) { u.recordFailLevel(ultimateRecordName(3)); }), {"u_3"}},
        {"recordFinshLevel", none([](umengTool& u) { u.recordFinshLevel(180); }), {"180"}},
        {"recordGiftPACKEvent", none([](umengTool& u) { u.recordGiftPACKEvent("Step gift package", "open"); }),
         {"Step gift package", "open"}},
        {"recordBuyProp", none([](umengTool& u) { u.recordBuyProp(8888, 1, 10); }), {8888, 1, 10.0}},
        {"recordUserAccount", none([](umengTool& u) { u.recordUserAccount(); }), json::array()},
        {"getPlantform", [](umengTool& u) { return u.getPlantform(); }, json::array()},
        {"getChannelId", [](umengTool& u) { return u.getChannelId(); }, json::array()},
        {"getIsReview", [](umengTool& u) { return u.getIsReview(); }, json::array()},
        {"getShowShareBtn", [](umengTool& u) { return u.getShowShareBtn(); }, json::array()},
        {"pushNofify", none([](umengTool& u) { u.pushNofify("260"); }), {"260"}},
        {"gradeMyapp", none([](umengTool& u) { u.gradeMyapp(); }), json::array()},
        {"shareWx", none([](umengTool& u) { u.shareWx("bg.jpg", "card.png", "word", nullptr); }),
         {"bg.jpg", "card.png", "word"}},
        {"getWXUser", none([](umengTool& u) { u.getWXUser(); }), json::array()},
        {"callExitGame", none([](umengTool& u) { u.callExitGame(); }), json::array()},
        {"getBgMusicStatus", [](umengTool& u) { return u.getBgMusicStatus(); }, json::array()},
        {"recordSignBuyProp", none([](umengTool& u) { u.recordSignBuyProp(); }), json::array()},
    };
}

TEST(UmengTool, OnTheDesktopEveryOperationIsRecordedAndAnswersNothing) {
    hostBridge host;
    umengTool umeng(host);
    host.setAnswer("getIsReview", {true, 1});  // a phone host would answer; the desktop has none
    for (const auto& op : everyOperation()) {
        SCOPED_TRACE(op.name);
        EXPECT_FALSE(op.call(umeng).has_value());
        const bridgeCall* last = host.lastCall(op.name);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->bridge, "umengTool");
        EXPECT_EQ(last->args, op.args);
    }
    EXPECT_EQ(host.calls().size(), everyOperation().size());
    EXPECT_TRUE(host.hostCalls().empty());
}

TEST(UmengTool, OnAPhoneEachOperationReachesThatHostUnderItsName) {
    for (hostPlatform platform : {hostPlatform::android, hostPlatform::ios}) {
        SCOPED_TRACE(std::string(hostPlatformName(platform)));
        hostBridge host;
        host.setPlatform(platform);
        umengTool umeng(host);
        for (const auto& op : everyOperation()) op.call(umeng);
        ASSERT_EQ(host.hostCalls().size(), everyOperation().size());
        // A reference into the log, so the checks on it come before the getChannelId calls below,
        // which add entries and could move it.
        const auto& first = host.hostCalls().front();
        EXPECT_EQ(first.platform, platform);
        EXPECT_EQ(first.className, platform == hostPlatform::android ? hostBridge::ANDROID_ACTIVITY
                                                                     : hostBridge::IOS_CONTROLLER);
        EXPECT_EQ(first.method, "recordCustomId");
        // Our stand-in host answers nothing unless told to, so callers keep their defaults.
        EXPECT_FALSE(umeng.getChannelId().has_value());
        host.setAnswer("getChannelId", {true, 9});
        auto answer = umeng.getChannelId();
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->ok);
        EXPECT_EQ(answer->value, 9);
    }
}

TEST(UmengTool, PlatformNamesReadBack) {
    EXPECT_EQ(hostPlatformFromName("android"), hostPlatform::android);
    EXPECT_EQ(hostPlatformFromName("ios"), hostPlatform::ios);
    EXPECT_EQ(hostPlatformFromName(""), hostPlatform::desktop);
    EXPECT_EQ(hostPlatformFromName("linux"), hostPlatform::desktop);
    EXPECT_EQ(hostPlatformName(hostPlatform::ios), "ios");
}

// An option on the command line settles the platform even when its value is wrong or missing; the
// environment counts just when the option is absent. So a lone --platform with env "android" gives
// desktop. Names are case-sensitive: "Android" is no match.
TEST(UmengTool, DesktopRunSimulatesAPhoneBySetting) {
    struct settingCase {
        std::vector<std::string> args;
        const char* env;
        hostPlatform expected;
    };
    const settingCase cases[] = {
        {{}, nullptr, hostPlatform::desktop},
        {{}, "", hostPlatform::desktop},
        {{}, "android", hostPlatform::android},
        {{"--platform", "ios"}, nullptr, hostPlatform::ios},
        {{"--window", "540x960", "--platform=android"}, nullptr, hostPlatform::android},
        {{"--platform", "desktop"}, "ios", hostPlatform::desktop},  // the command line wins
        {{"--platform", "symbian"}, "ios", hostPlatform::desktop},  // a wrong name is no phone
        {{"--platform"}, "android", hostPlatform::desktop},
        {{}, "Android", hostPlatform::desktop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.args) << " env " << (c.env ? c.env : "none"));
        EXPECT_EQ(hostPlatformSetting(c.args, c.env), c.expected);
    }
}

TEST(UmengTool, EventIdsAndComposedRecords) {
    // Ids that follow none of the prefixes tested below; a new id of that kind has to be added
    // here.
    const std::set<std::string_view> ownIds{"loadGame",   "showMainSence", "instarGame", "requestServer",
                                            "inMainGame", "takeSevenDayGift", "overWheel",
                                            "receiveRankAward8"};
    for (const auto& e : customEventIds) {
        const bool named = e.id.starts_with("clicked") || e.id.starts_with("autoShow") ||
                           e.id.starts_with("autoClick") || ownIds.count(e.id);
        EXPECT_TRUE(named) << e.id;
        EXPECT_FALSE(e.label.empty()) << e.id;
    }
    // Pins the table length, which also keeps the loop above from passing on an empty table.
    // Adding an event means raising this number.
    EXPECT_EQ(customEventIds.size(), 46u);
    EXPECT_EQ(customEventLabel("clickedSignBtn"), "点击签到按扭");
    EXPECT_EQ(customEventLabel("nothing"), "");

    const ultimateRetryEvent revive(3);
    EXPECT_EQ(revive.id, "ultimate_buy_retry_3");
    EXPECT_EQ(revive.label, "无限关卡复活第3阶段");
    // The u_ prefix keeps these names apart from plain level names, which are the bare number.
    EXPECT_EQ(ultimateRecordName(1), "u_1");
    EXPECT_EQ(levelRecordName(42), "42");
}

TEST(UmengTool, MidnightOfAnyTimeOfTheDay) {
    // Has to exist before localZone::at is called: at is static and is given no zone, so it
    // depends on the one set here.
    localZone berlin("Europe/Berlin");
    hostBridge host;
    umengTool umeng(host);
    const std::int64_t midnight = localZone::at(2026, 10, 25);  // the 25-hour day
    // Berlin puts the clock back an hour on this day, so it lasts 90000 seconds. The offset of 3
    // hours lands on the second 02:00, where subtracting the clock time would give 01:00 instead
    // of midnight. The last offset, 89999, is 23:59:59 of the same day, though it exceeds the
    // usual 86400.
    for (std::int64_t t : {midnight, midnight + 1, midnight + 3 * 3600, midnight + 25 * 3600 - 1}) {
        EXPECT_EQ(umeng.getTmieZero(t), midnight) << t - midnight;
    }
    EXPECT_EQ(umeng.getTmieZero(midnight - 1), localZone::at(2026, 10, 24));
}

TEST(HostBridges, AndroidVolumeQueryAndAlertTest) {
    hostBridge host;
    tessary volume(host);
    recharge alert(host);
    // Logged on the desktop too, which is why countCalls finds three isVolume calls at the end:
    // desktop, silent phone, answering phone.
    EXPECT_FALSE(volume.isVolume().has_value());
    alert.rechargeMoney();
    EXPECT_TRUE(host.hostCalls().empty());

    host.setPlatform(hostPlatform::android);
    EXPECT_FALSE(volume.isVolume().has_value());  // the host says nothing yet
    // Answers are keyed by the host's method name, which differs from the bridge's: isVolume asks
    // isMusEnab, and rechargeMoney arrives as showAlertDialog. countCalls goes by the bridge's
    // names.
    host.setAnswer("isMusEnab", {true, false});
    // An empty optional does not equal false, so this passes only with a real answer that holds
    // false.
    EXPECT_EQ(volume.isVolume(), false);
    alert.rechargeMoney();
    ASSERT_FALSE(host.hostCalls().empty());
    EXPECT_EQ(host.hostCalls().back().method, "showAlertDialog");
    EXPECT_EQ(host.hostCalls().back().args, (json{"How are you ?", "I'm great !"}));
    EXPECT_EQ(host.countCalls("isVolume"), 3);
    EXPECT_EQ(host.countCalls("rechargeMoney"), 2);
}

TEST(HostBridges, IosShareReportsThroughTheHostListener) {
    hostBridge host;
    rechargeIos share(host);
    std::vector<std::string> reports;
    // Captures reports by reference, and the host calls it after shareWx has returned, so reports
    // has to outlive the events sent below.
    auto report = [&](const std::string& r) { reports.push_back(r); };

    // Without a phone nothing is sent: the call returns false and reports "1" at once.
    EXPECT_FALSE(share.shareWx("bg.jpg", "card.png", "hi", report));
    EXPECT_EQ(reports, std::vector<std::string>{"1"});
    EXPECT_TRUE(host.hostCalls().empty());

    reports.clear();
    host.setPlatform(hostPlatform::ios);
    EXPECT_TRUE(share.shareWx("bg.jpg", "card.png", "hi", report));
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(host.hostCalls().size(), 1u);
    EXPECT_EQ(host.hostCalls()[0].method, "shareWeChat");
    EXPECT_EQ(host.hostCalls()[0].args,
              (json{{"backImgPath", "bg.jpg"}, {"showImgPath", "card.png"}, {"shareword", "hi"}}));
    // Three events produce two reports, so one name is ignored, and the listener still answers
    // after its first report.
    host.sendHostEvent("SDK_SOMETHING_ELSE");
    host.sendHostEvent("SDK_LEAVE_PLATFORM");
    host.sendHostEvent("SDK_PAYMENT_DONE");
    EXPECT_EQ(reports, (std::vector<std::string>{"0", "1"}));
}

}  // namespace
