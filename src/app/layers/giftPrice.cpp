/*
 * Turns one item record into the price area of an offer; the layout must already hold the three
 * named nodes.
 */
#include "app/layers/giftPrice.h"

#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <fmt/format.h>

namespace giftPrice {

void show(eng::ui::LayoutOwner& ui, const propInfo* record) {
    auto& now = ui.get<eng::Label>("price_text");
    auto& before = ui.get<eng::Label>("price_old_text");
    auto& icon = ui.get<eng::Sprite>("price_icon");
    const auto cost = record ? userData::costOf(*record, 1) : std::nullopt;
    if (!cost) {
        now.setString("--");
        before.setVisible(false);
        icon.setVisible(false);
        return;
    }
    now.setString(fmt::format("{:.0f}", cost->cost));
    icon.setSpriteFrame(cost->gold ? "icon_gold.png" : "icon_diamond.png");
    const std::optional<double> base = cost->gold ? record->coinPrice : record->diamondPrice;
    // The old price needs three things: a discount entry, a base price in the currency being
    // charged, and a rounded base above the charged unit. A base of 100 against a unit of 80 is
    // shown; a base that rounds to 80 is not.
    const bool discounted = record->discountNum && base && userData::wholePrice(*base) > cost->unit;
    before.setVisible(discounted);
    if (discounted) before.setString(fmt::format("原价 {:.0f}", userData::wholePrice(*base)));
}

}  // namespace giftPrice
