#pragma once
#include "app/layers/popupBase.h"
#include "app/userData/tables.h"

#include <functional>
#include <memory>
#include <optional>

struct popupRequest;

/// The common gift offer of one pack (20001, 20002, 20011, 20012, 20014, 20015 or 20016): its
/// tag picture, name, text and price, bought in one step through the store's buyProp under the
/// wait overlay. After a purchase the refresh runs at once and the offer closes when the bought
/// goods have flown. A shortage is refused by the store and the offer stays; on iOS a diamond
/// shortage goes to the buy dialog's automatic form instead.
///
/// Buying 20015 ends the second-gift window: `buy2Gift` is stored at once.
///
/// Added by its opener (the hub, the level HUD), which owns it and fills `close`, `closed`,
/// `closedWithPack` and setUpdateCallBack right after creating it. `close` and `closed` run
/// exactly once, when it closes; the refresh may run several times.
class giftCommonLayer : public popupBase {
public:
    static constexpr const char* SUCCESS_TEXT = "购买成功";
    static constexpr const char* FAILURE_TEXT = "购买失败。。";
    static constexpr long long LOSS_STREAK_PACK = 20014;
    static constexpr long long SECOND_GIFT_PACK = 20015;

    giftCommonLayer(MyApp& app, long long propId);
    static std::shared_ptr<giftCommonLayer> create(MyApp& app, long long propId) {
        return std::make_shared<giftCommonLayer>(app, propId);
    }
    /// The factory's builder: args {"packId": id}; slots `update`, `close`, `closed`.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);
    /// The tag picture of a pack ("" for an id the offer does not know).
    static std::string tagPicture(long long propId);

    /// Stores the refresh callback (no arguments).
    void setUpdateCallBack(slot f) { updateShowViewCallBack = std::move(f); }
    /// The buy button.
    void buy();
    /// The store's answer: 1 bought, anything else refused.
    void buyPropEnd(int result);
    /// The close button, and the end of the purchase fly-in.
    void onClose();

    long long index = 0;
    std::optional<::propInfo> propInfo;
    slot updateShowViewCallBack;
    /// Runs in place of `closed` when set: with 20014 when the offer was for that pack and it
    /// was not bought here, else with nothing.
    std::function<void(std::optional<long long>)> closedWithPack;
    int _buyTag = 0;

private:
    void runRefresh();
};
