#pragma once
#include "app/userData/tables.h"

#include <functional>
#include <optional>
#include <string_view>

class popupBase;

/// How the gift offers (`giftCommonLayer`, `endGift2Layer`) buy their pack: one path, so a
/// change to the purchase (the iOS shortage rule, the store call) reaches every offer.
namespace giftPurchase {

/// Buys one of pack `id` from the open `offer`: the touch cue, the pack's row copied into
/// `bought`, then the store's buyProp under the offer's wait overlay, whose result (1 bought,
/// else refused) goes to `done`. On iOS a diamond shortage opens the buy dialog's automatic
/// form instead, whose refresh runs `refresh` while the offer stands. Nothing while the offer
/// is not open; a pack missing from the item table logs one line naming `who` and does nothing.
void buy(popupBase& offer, std::string_view who, long long id, std::optional<propInfo>& bought,
         std::function<void()> refresh, std::function<void(int)> done);

}  // namespace giftPurchase
