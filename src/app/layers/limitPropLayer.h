#pragma once
#include "app/layers/popupBase.h"
#include "app/userData/tables.h"

#include <cstddef>
#include <memory>

/// The limited offer of the current sign-in day: the pack named by `buyProps` of today's
/// sign-in row, bought with diamonds through the game server. After a purchase its contents fly
/// to the bag corner and the offer closes; the server's reply has set the balances. Opened by
/// signLayer on itself with the calendar's refresh as setUpdateViewCallBack, which runs however
/// the offer closes.
class limitPropLayer : public popupBase {
public:
    static constexpr int SHOP_PAGE_DIAMONDS = 3;
    static constexpr std::size_t MAX_FLIGHTS = 30;  ///< pack icons flown after a purchase, at most

    /// The offer for the pack `pack`; use create(), which finds it.
    limitPropLayer(MyApp& app, const propInfo& pack);
    /// The offer of the current signNum, or nothing when that day has no row or no pack record.
    static std::shared_ptr<limitPropLayer> create(MyApp& app);

    void setUpdateViewCallBack(slot f) { m_updateView = std::move(f); }

    void onBuyEvent();
    void buyPropEnd(int result);
    void onClose();

    const ::propInfo& pack() const { return m_pack; }

private:
    ::propInfo m_pack;  // a copy: a content update may replace the table
    slot m_updateView;
};
