#pragma once
#include "app/layers/popupBase.h"
#include "app/userData/tables.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::ui {
class ListView;
}
struct popupRequest;

/// The shop page, laid over the window of whoever lacks gold or diamonds. Three pages, as the
/// rows of "shopProp.json" ("shopPropIos.json" on iOS) list them: 1 the items, 2 the item packs
/// (where a refused item purchase sends the player), 3 the diamonds. A row of `propIds` is sold
/// for gold or diamonds through the buy dialog laid on the page; a row of `products` is a
/// real-money product, which shows its price, but this platform has no phone store to pay
/// through, so pressing it only says so.
///
/// The page runs `updateUICallBack` whenever balances may have changed (every report of its buy
/// dialogs) and once more as it closes, then `close`; its close button is the only way out and
/// it removes itself. Added by its caller at zOrder::SHOP on the caller's window.
class shopLayer : public popupBase {
public:
    static constexpr int FIRST_PAGE = 1;
    static constexpr int PACK_PAGE = 2;
    static constexpr int DIAMOND_PAGE = 3;
    static constexpr const char* NO_STORE_TEXT = "充值需要通过手机的应用商店完成，本平台暂不支持。";

    /// One line of a page.
    struct row {
        std::optional<propInfo> item;  ///< sold in the game's currency
        std::string productId;          ///< else a real-money product
        std::string name, desc, price, icon;
    };

    shopLayer(MyApp& app, int page);
    static std::shared_ptr<shopLayer> create(MyApp& app, int page) { return std::make_shared<shopLayer>(app, page); }
    /// The factory's builder: args {"page": 1..3}; slots `updateUI` and `close`.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Shows another page (1 to 3; anything else is the first).
    void showPage(int page);
    int page() const { return m_page; }
    const std::vector<row>& rows() const { return m_rows; }
    /// The buy button of row i (from 0).
    void buyRow(int i);
    void onClose();

private:
    void redrawBalances();
    void balancesChanged();

    int m_page = FIRST_PAGE;
    std::vector<row> m_rows;
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_rowOwners;
    std::shared_ptr<eng::ui::ListView> m_list;
};
