/*
 * Passes analytics events and platform queries to the host through one helper, `pass`, which
 * records the operation and then calls the Android activity or the iOS controller under the same
 * name. Event methods ignore the answer, while the queries return it unchanged. The midnight
 * calculation is recorded too but worked out without a host call.
 */
#include "app/umengTool.h"

#include "app/zodiac.h"

#include <fmt/format.h>

namespace {
constexpr std::string_view BRIDGE = "umengTool";
}

std::string_view customEventLabel(std::string_view id) {
    // Searches in table order, so the earlier row wins for an id listed twice: "clickedSignBtn"
    // gives "点击签到按扭".
    for (const auto& e : customEventIds) {
        if (e.id == id) return e.label;
    }
    return {};
}

ultimateRetryEvent::ultimateRetryEvent(int stage)
    : id(fmt::format("ultimate_buy_retry_{}", stage)),
      label(fmt::format("无限关卡复活第{}阶段", stage)) {}

std::string levelRecordName(int level) { return std::to_string(level); }

// The prefix keeps palace 4, "u_4", apart from map level 4, "4".
std::string ultimateRecordName(int palace) { return fmt::format("u_{}", palace); }

umengTool::umengTool(hostBridge& host) : m_host(host) {}

std::optional<hostAnswer> umengTool::pass(std::string_view operation, nlohmann::json args) {
    // Must come before the switch, which moves `args` away; on the desktop this record is the only
    // effect.
    m_host.record(BRIDGE, operation, args);
    switch (m_host.platform()) {
    case hostPlatform::android:
        return m_host.callJava(hostBridge::ANDROID_ACTIVITY, operation, std::move(args));
    case hostPlatform::ios:
        return m_host.callIos(hostBridge::IOS_CONTROLLER, operation, std::move(args));
    case hostPlatform::desktop: break;
    }
    return std::nullopt;
}

void umengTool::recordCustomId(std::string_view eventId, std::string_view label) {
    // The braces build a JSON array, so the order written here is the argument order the host
    // receives.
    pass("recordCustomId", {eventId, label});
}

void umengTool::recordStarLevel(std::string_view level) { pass("recordStarLevel", {level}); }

void umengTool::recordFailLevel(std::string_view level) { pass("recordFailLevel", {level}); }

void umengTool::recordFinshLevel(std::string_view level) { pass("recordFinshLevel", {level}); }

void umengTool::recordGiftPACKEvent(std::string_view packName, std::string_view action) {
    pass("recordGiftPACKEvent", {packName, action});
}

void umengTool::recordBuyProp(int propId, int count, double unitPrice) {
    pass("recordBuyProp", {propId, count, unitPrice});
}

// The empty array is spelled out because empty braces would make a JSON null instead of an empty
// argument list.
void umengTool::recordUserAccount() { pass("recordUserAccount", nlohmann::json::array()); }

std::optional<hostAnswer> umengTool::getPlantform() {
    return pass("getPlantform", nlohmann::json::array());
}

std::optional<hostAnswer> umengTool::getChannelId() {
    return pass("getChannelId", nlohmann::json::array());
}

std::optional<hostAnswer> umengTool::getIsReview() {
    return pass("getIsReview", nlohmann::json::array());
}

std::optional<hostAnswer> umengTool::getShowShareBtn() {
    return pass("getShowShareBtn", nlohmann::json::array());
}

void umengTool::pushNofify(std::string_view seconds) { pass("pushNofify", {seconds}); }

void umengTool::gradeMyapp() { pass("gradeMyapp", nlohmann::json::array()); }

void umengTool::shareWx(std::string_view backImgPath, std::string_view showImgPath,
                        std::string_view shareword,
                        std::function<void(const std::string&)> /*callback*/) {
    // The host never reports back through this path, so the callback is dropped.
    pass("shareWx", {backImgPath, showImgPath, shareword});
}

// Skips `pass`: the host only gets the record and the result comes from localMidnightOf, so the
// desktop gets a value too.
std::int64_t umengTool::getTmieZero(std::int64_t t) {
    m_host.record(BRIDGE, "getTmieZero", {t});
    return localMidnightOf(t);
}

void umengTool::getWXUser() { pass("getWXUser", nlohmann::json::array()); }

void umengTool::callExitGame() { pass("callExitGame", nlohmann::json::array()); }

std::optional<hostAnswer> umengTool::getBgMusicStatus() {
    return pass("getBgMusicStatus", nlohmann::json::array());
}

void umengTool::recordSignBuyProp() { pass("recordSignBuyProp", nlohmann::json::array()); }
