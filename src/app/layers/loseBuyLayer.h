#pragma once
#include "app/layers/popupBase.h"
#include "app/userData/tables.h"

#include <memory>
#include <optional>
#include <string>

struct popupRequest;

/// The tip-item offer after repeated losses of a level: the item (or the one item a pack
/// holds) with its count, name, text and price. Buy charges through the store's buyProp and
/// goes; a shortage opens the shop page over it and it stays. Cancel goes. `func`, which must
/// be set, runs on both ways out. Blocks the level beneath it.
class loseBuyLayer : public popupBase {
public:
    loseBuyLayer(MyApp& app, long long propId);
    static std::shared_ptr<loseBuyLayer> create(MyApp& app, long long propId);
    /// The popup factory's builder: args {"propId": id}.
    static std::shared_ptr<eng::Node> open(popupRequest& request);

    void onOkClicked();
    void onCancelClicked();
    /// The purchase's result: 1 bought, anything else refused for want of gold or diamonds.
    void buyEnd(int result);

    /// What the offer shows for a record: the item id and count it displays.
    struct shownItem {
        long long id = 0;
        std::string count = "1";
    };
    static shownItem itemOf(const propInfo& record);

    eng::ui::LayoutOwner& lose_buy = ui;
    std::optional<propInfo> offered;  ///< the offered record (the Part's `propInfo`); none for an unknown id
    double price = 0;                 ///< what one purchase costs, in the currency shown
    bool priceInGold = false;
};
