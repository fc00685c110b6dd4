/*
 * Builds a reward bubble for one sign-in slot, sized to the number of rewards and placed beside
 * the slot. The constructor first collects the rows, since the panel's height and the place of
 * everything in it depend on their count. The bubble then removes itself on a touch or when its
 * timer runs out.
 */
#include "app/layers/signItemLayer.h"

#include "app/layers/rewardFly.h"
#include "app/userData/packText.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

constexpr long long ENERGY_HOUR_ITEM = 50004;

std::string countText(double n) {
    return fmt::format("x{}", static_cast<long long>(n));
}

}  // namespace

signItemLayer::signItemLayer(const userData& data, eng::Vec2 position, int side, int slot)
    : BaseLayer(popupTouch::blocker) {
    setName("signItemLayer");
    auto panel = ui.load("ui_w_gift_pop");
    addChild(panel);

    struct row {
        std::string picture;
        float scale;
        std::string count;
    };
    std::vector<row> rows;
    bool energyHour = false;
    const auto gift = data.tables.signGiftConfig.find(slot);
    if (gift != data.tables.signGiftConfig.end()) {
        for (const packEntry& e : parsePackText(gift->second.giftProps.value_or("null"), ';')) {
            const long long id = std::stoll(e.id);
            const propInfo* info = data.getPropInfos(id);
            // An item missing from the prop table gets no row, and as the hint flag is set below
            // this check, no hint either.
            if (!info) continue;
            energyHour = energyHour || id == ENERGY_HOUR_ITEM;
            rows.push_back({rewardFly::iconPicture(*info, false), id == ENERGY_HOUR_ITEM ? 0.45f : 0.6f,
                            fmt::format("x{}", e.count)});
        }
        if (gift->second.giftDiamond) rows.push_back({"#icon_diamond.png", 0.7f, countText(*gift->second.giftDiamond)});
        if (gift->second.giftCoin) rows.push_back({"#icon_gold.png", 0.7f, countText(*gift->second.giftCoin)});
    }
    m_rows = static_cast<int>(rows.size());

    // The energy hint takes the room of one more row, and an empty gift still counts as one. Two
    // rows with the hint give room 3 and a height of 150 + 60 * 2 = 270.
    const int room = std::max(1, m_rows + (energyHour ? 1 : 0));
    const float height = 150 + ROW * static_cast<float>(room - 1);
    ui.get<eng::NineSlice>("bg").setContentSize({WIDTH, height});
    const int signNum = data.userInfo.signNum;
    // With 5 sign-ins done, slot 8 says 3 more days; slots up to 5 say already signed.
    if (signNum < slot) ui.get<eng::Label>("title").setString(fmt::format("再签到{}天可领取", slot - signNum));
    else ui.get<eng::Label>("title").setString("已签到");
    ui.node("title").setPositionY(height / 2 - 28);
    ui.node("lingqu").setVisible(energyHour);
    if (energyHour) ui.get<eng::Label>("lingqu").setString("领取后1小时内体力无限");
    ui.node("lingqu").setPositionY(-height / 2 + 30);
    ui.node("icon").setVisible(false);
    ui.node("item_content").setVisible(false);

    // Measured from the panel's centre: at height 270 the first row sits at 55 and the next at -5.
    float y = height / 2 - 80;
    for (const row& r : rows) {
        auto icon = eng::Sprite::create(r.picture);
        icon->setScale(r.scale);
        icon->setPosition(-60, y);
        panel->addChild(icon);
        auto count = eng::Label::createWithBMFont("font_white.fnt", r.count);
        count->setScale(0.6f);
        count->setAnchorPoint({0, 0.5f});
        count->setPosition(-20, y);
        panel->addChild(count);
        y -= ROW;
    }

    // Arrows sit on the panel's edges; the kept one points at the slot.
    ui.node("down").setPositionY(-height / 2 - 7 + 7);
    ui.node("up").setVisible(false);
    ui.node("down").setVisible(side == 1);
    ui.node("left").setVisible(side == 2);
    ui.node("right").setVisible(side == 3);
    // Half the width plus a gap of 50 puts the panel's centre 180 units from the slot, to its
    // right here and to its left for side 3.
    if (side == 2) panel->setPosition(position.x + WIDTH / 2 + 50, position.y);
    else if (side == 3) panel->setPosition(position.x - WIDTH / 2 - 50, position.y);
    else panel->setPosition(position.x, position.y + height / 2 + 50);

    scheduleOnce("tooltipLife", [this](double) { removeFromParent(); }, LIFETIME);
}

bool signItemLayer::onTouchBegan(const eng::Touch&) {
    // Removal may release this object, so nothing after it uses a member.
    removeFromParent();
    return true;
}
