#pragma once
#include "app/layers/BaseLayer.h"
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "app/userData/tables.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::ui {
class PageView;
}

/// The bag: the items the player owns as tiles of icon and count, four to a row. A tap on a tile
/// opens the item's tooltip. It only shows the inventory as it was when the bag opened. Opened
/// by the hub at z 10; it fills no slot and goes on its close button.
class packLayer : public popupBase {
public:
    /// One tile: the inventory id and its count.
    struct tile {
        std::string id;
        long long count = 0;
    };
    static constexpr int COLUMNS = 4;
    static constexpr int PER_PAGE = 16;

    explicit packLayer(MyApp& app);
    static std::shared_ptr<packLayer> create(MyApp& app) { return std::make_shared<packLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The tiles the inventory gives, in order: ids sorted as text, counts above 0, items with a
    /// record.
    static std::vector<tile> tilesOf(const userData& store);
    /// Lower left corner of tile k (1-based) on its page.
    static eng::Vec2 tilePosition(int k);
    /// The tooltip's side for a tile column: 2 (right of it) for the first, 3 (left of it) for
    /// the last, 1 (above it) otherwise.
    static int sideForColumn(int column);

    void tapTile(int k);
    const std::vector<tile>& items() const { return m_items; }
    eng::ui::PageView* pages() const { return m_pages.get(); }

private:
    std::vector<tile> m_items;
    std::shared_ptr<eng::ui::PageView> m_pages;
};

/// The item tooltip: the item's name and description in a panel beside a point, with its arrow
/// on the side it opens towards. The first touch anywhere removes it and reaches nothing else.
class packItemLayer : public BaseLayer {
public:
    packItemLayer(eng::Vec2 position, int side, const propInfo& info);
    bool onTouchBegan(const eng::Touch& touch) override;

    eng::ui::LayoutOwner ui{"ui_sign_pop"};
};
