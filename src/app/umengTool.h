#pragma once
#include "host/hostBridge.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// A named analytics event: its id and the fixed label recorded beside it.
struct customEvent {
    std::string_view id;
    std::string_view label;
};

/// Every named analytics event the screens record, in the order of the screens that record
/// them. Two ids carry two labels each ("clickedSignBtn", "autoShowGongGao"). The endless
/// revive's id and label carry the palace (`ultimateRetryEvent`).
inline constexpr auto customEventIds = std::to_array<customEvent>({
    {"loadGame", "????"},
    {"showMainSence", "显示关卡主界面"},
    {"clickedEngBtn", "点击体力按扭"},
    {"clickedStarBtn", "点击星星奖励按扭"},
    {"clickedDiamondBtn", "点击钻石商店按扭"},
    {"clickedOmvoteBtn", "点击好友按扭"},
    {"clickedGongGaoBtn", "点击公告按扭"},
    {"clickedSignBtn", "点击签到按扭"},
    {"clickedGiftBtn", "点击礼包按扭"},
    {"clickedSettingBtn", "点击设置按扭"},
    {"clickedPackBtn", "点击背包按扭"},
    {"clickedStationBtn", "点击地图位置按扭"},
    {"clickedAfficheBtn", "点击星座特权按扭"},
    {"clicked7DayBtn", "点击七天奖励按扭"},
    {"clickedQaBtn", "点击星座问答按扭"},
    {"clickedCDBtn", "点击吉活动按扭"},
    {"clickedFriend", "点击我的好友按扭"},
    {"clickedMail", "点击邮件按扭"},
    {"clickedWheel", "点击转盘按扭"},
    {"clickedultimate", "点击12宫"},
    {"clickedmonthCard", "点击月卡"},
    {"autoShowGongGao", "自动弹出星座特权界面"},
    {"autoShowGongGao", "自动弹出游戏公告界面"},
    {"autoShowGift", "自动弹出购买礼包界面"},
    {"autoShowSign", "自动弹出签到界面"},
    {"autoShowConstell", "自动弹出星座选择界面"},
    {"autoShowPower", "自动弹出星座特权界面"},
    {"autoShowNewGift", "自动弹出新手礼包界面"},
    {"autoShowStory", "自动弹出剧情界面"},
    {"autoShowReady", "自动弹出准备界面"},
    {"autoShowRMBGift", "自动弹出礼包购买界面"},
    {"clickedSignBtn", "点击签到"},
    {"clickedMendBtn", "点击补签签到"},
    {"clickedLimitBtn", "点击限日签到"},
    {"takeSevenDayGift", "领取七天奖励的"},
    {"overWheel", "完成转盘"},
    {"clickedDiamondRanBtn", "查看活动排行"},
    {"clickedRepeat", "打开星星重试关卡界面"},
    {"autoShowBaffle", "自动弹出奖励道具界面"},
    {"autoClickAward", "领取奖励道具"},
    {"clickedRetyrBtn", "点击重试关卡"},
    {"clickedShareBtn", "点击分享"},
    {"receiveRankAward8", "领取8阶段奖励"},
    {"instarGame", "开始游戏界面"},
    {"requestServer", "请求服务器数据"},
    {"inMainGame", "进入游戏主界面"},
});

/// The first label of an event id in `customEventIds`, or empty for an unknown id.
std::string_view customEventLabel(std::string_view id);

/// The endless revive record of a palace: "ultimate_buy_retry_" + stage, and the label
/// "无限关卡复活第" + stage + "阶段".
struct ultimateRetryEvent {
    std::string id;
    std::string label;
    explicit ultimateRetryEvent(int stage);
};

/// The level argument of the level records: the level number on the map, "u_" + palace in the
/// endless mode.
std::string levelRecordName(int level);
std::string ultimateRecordName(int palace);

/// The bridge to the host's analytics records and platform queries. Every operation is
/// recorded; on the desktop nothing else happens and the queries answer nothing, so callers
/// keep their defaults. On a phone the operation is passed to the host under its own name, and
/// a query answers what the host answers (our stand-in host answers nothing unless told to).
/// One per application, owned by `MyApp`; replaceable in tests.
class umengTool {
public:
    explicit umengTool(hostBridge& host);

    /// A named event (`customEventIds`) with its label.
    void recordCustomId(std::string_view eventId, std::string_view label);
    /// Level start, failure and finish: the level number, or "u_" + palace in the endless mode.
    void recordStarLevel(std::string_view level);
    void recordFailLevel(std::string_view level);
    void recordFinshLevel(std::string_view level);
    /// The same records for a map level by number.
    void recordStarLevel(int level) { recordStarLevel(levelRecordName(level)); }
    void recordFailLevel(int level) { recordFailLevel(levelRecordName(level)); }
    void recordFinshLevel(int level) { recordFinshLevel(levelRecordName(level)); }
    /// A gift-pack event: pack name, then "open", "close" or "buy".
    void recordGiftPACKEvent(std::string_view packName, std::string_view action);
    /// A purchase with in-game currency: item id, count, unit price.
    void recordBuyProp(int propId, int count, double unitPrice);
    void recordUserAccount();

    /// Platform queries: a success flag and a value, or nothing at all.
    std::optional<hostAnswer> getPlantform();
    std::optional<hostAnswer> getChannelId();
    std::optional<hostAnswer> getIsReview();
    std::optional<hostAnswer> getShowShareBtn();

    /// Schedules the energy-full notification `seconds` (decimal text) from now.
    void pushNofify(std::string_view seconds);
    /// Opens the store's rating page.
    void gradeMyapp();
    /// The chat share of the result screen; the callback is never called.
    void shareWx(std::string_view backImgPath, std::string_view showImgPath,
                 std::string_view shareword, std::function<void(const std::string&)> callback);

    /// Local midnight (00:00:00 local time) of the calendar day of `t`, in whole seconds.
    std::int64_t getTmieZero(std::int64_t t);

    void getWXUser();
    void callExitGame();
    std::optional<hostAnswer> getBgMusicStatus();
    void recordSignBuyProp();

private:
    std::optional<hostAnswer> pass(std::string_view operation, nlohmann::json args);

    hostBridge& m_host;
};
