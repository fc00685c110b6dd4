#pragma once
#include "app/layers/popupBase.h"
#include "app/userData/tables.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct popupRequest;

/// The older gift offer of one pack (20001, 20002, 20011 or 20012), with a panel for iOS and one
/// for every other platform. Buying is the common offer's (the store's buyProp, or the buy
/// dialog's automatic form on iOS when diamonds are short); after a purchase the goods fly but
/// the offer stays open until its close button. Nothing in the game opens it.
class endGift2Layer : public popupBase {
public:
    endGift2Layer(MyApp& app, long long propId);
    static std::shared_ptr<endGift2Layer> create(MyApp& app, long long propId) {
        return std::make_shared<endGift2Layer>(app, propId);
    }
    /// The factory's builder: args {"packId": id}; slots `update`, and `close` (given nothing).
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);
    /// The tag picture of a pack on iOS or elsewhere ("" for another id).
    static std::string tagPicture(long long propId, bool ios);
    /// The price text the iOS panel shows ("" for another id).
    static std::string iosPrice(long long propId);

    void setUpdateCallBack(slot f) { updateShowViewCallBack = std::move(f); }
    void buy();
    void buyPropEnd(int result);
    void cancel();

    long long index = 0;
    std::optional<::propInfo> propInfo;
    slot updateShowViewCallBack;
    /// Runs with the offer as it closes.
    std::function<void(endGift2Layer*)> closeWithOffer;

private:
    void runRefresh();
};
