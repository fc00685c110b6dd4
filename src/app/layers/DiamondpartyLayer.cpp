/*
 * Builds the event window once from the diamondParty table. The constructor turns one run's end
 * date into a deadline line and puts that same line in its own label and at the head of the rules.
 * One button closes the popup and hands on the update callback, the other lays the ranking over
 * it.
 */
#include "app/layers/DiamondpartyLayer.h"

#include "app/layers/DiamondRankingLayer.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"

#include <fmt/format.h>

#include <cstdio>

namespace {
constexpr const char* NO_DEADLINE = "截止日期：以游戏公告为准";
}  // namespace

DiamondpartyLayer::DiamondpartyLayer(MyApp& app) : popupBase(app, {.controller = "ui_party"}) {
    setName("DiamondpartyLayer");
    // m_update is read at the tap, not here, because fromRequest sets it only after construction.
    bindButton("but_sys_close", [this] { closeWith(m_update); });
    bindButton("weibo_button", [this] { openRanking(); });
    loadLayout("ui_campaign_diamond");
    const auto& runs = store().tables.diamondParty;
    std::optional<std::string> deadline;
    // The entry last in the table's order counts; an empty table or an unreadable date falls back
    // to NO_DEADLINE.
    if (!runs.empty()) deadline = deadlineText(runs.rbegin()->second.endDate);
    const std::string line = deadline.value_or(NO_DEADLINE);
    ui.get<eng::Label>("text_time").setString(line);
    ui.get<eng::Label>("text_info").setString(rulesText(line));
    // No sales channel is known on this build, so the channel's own picture stays hidden.
    ui.node("img_ov").setVisible(false);
}

std::shared_ptr<eng::Node> DiamondpartyLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->setUpdateCallBack(request.slots.update);
    return popup;
}

std::optional<std::string> DiamondpartyLayer::deadlineText(const std::string& endDate) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: "2015-08-15" converts three fields and passes, while
    // "2015-08-15x" converts four and is refused.
    if (std::sscanf(endDate.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (y < 2000 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return fmt::format("截止日期：{}年{}月{}日", y, m, d);
}

std::string DiamondpartyLayer::rulesText(const std::string& deadline) {
    return deadline +
           "\n【活动说明】\n"
           "一、活动期间消耗的钻石都会被记录并参与排名，活动结束后24小时内统计出最终排名。\n"
           "二、活动奖励：第1名双人海岛旅游，第2名笔记本电脑，第3名200元话费，第4名100元话费，第5名50元话费。\n"
           "三、如有疑问请联系客服：电话400-820-1314，QQ 800012345。\n"
           "本活动最终解释权归星河互动网络科技有限公司所有。";
}

void DiamondpartyLayer::openRanking() {
    if (isClosing()) return;
    addChild(DiamondRankingLayer::create(app()), zOrder::FEATURE_DIALOG);
}
