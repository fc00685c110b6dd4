#pragma once
#include "app/userData/tables.h"

namespace eng::ui {
class LayoutOwner;
}

/// How the gift offers show a pack's price: `price_text` holds what the store charges for one
/// (the one whole-number rule of userData::costOf), `price_old_text` the price before the
/// discount (hidden without one) and `price_icon` the currency's mark.
namespace giftPrice {

/// Fills the three nodes of `ui` for `record` (nothing to pay: "--" and no marks).
void show(eng::ui::LayoutOwner& ui, const propInfo* record);

}  // namespace giftPrice
