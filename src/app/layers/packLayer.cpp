/*
 * Takes a snapshot of the inventory, lays it out on pages of 16 tiles and answers a tap with a
 * tooltip. tilesOf filters the inventory into m_items, and its order ties the rest together: tile
 * k, counted from 1, is m_items[k - 1] on page (k - 1) / PER_PAGE. Drawing, hit testing and the
 * placing of the tooltip all use tilePosition, so a change there moves all three. A tap goes from
 * the page view to tapTile, which adds a packItemLayer that removes itself at the next touch.
 */
#include "app/layers/packLayer.h"

#include "app/gameSound.h"
#include "app/layers/popupPicture.h"
#include "app/looseValue.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {
constexpr eng::Size PAGE{430, 540};
constexpr eng::Size TILE{100, 102};
constexpr long long OWN_PICTURE_ITEM = 10007;  // its icon is a picture file, not a sheet frame
}  // namespace

packLayer::packLayer(MyApp& app)
    : popupBase(app, {.controller = "ui_pack_layer", .touch = popupTouch::none, .cues = false}) {
    setName("packLayer");
    bindButton("but_sys_close", [this] {
        if (gameSound* s = sound()) s->playCloseMenu();
        closeWith(slot{}, false);
    });
    loadLayout("ui_w_pack");
    // The icons made below with popupPicture::frame come from sprite sheets, so these are loaded
    // first.
    popupPicture::loadSheets(app);
    auto& area = ui.node("item_view_layer");
    area.removeAllChildren();
    m_pages = eng::ui::PageView::create(PAGE);
    m_pages->setName("pack_pages");
    m_items = tilesOf(store());
    // More than a page of items goes on further pages, which the page view scrolls to.
    const int pageCount = std::max(1, static_cast<int>((m_items.size() + PER_PAGE - 1) / PER_PAGE));
    // The page count is rounded up: 16 items give one page and 17 give two, while an empty bag
    // still gets one blank page.
    std::vector<std::shared_ptr<eng::Node>> pages;
    for (int p = 0; p < pageCount; ++p) {
        auto page = eng::Node::create();
        page->setContentSize(PAGE);
        pages.push_back(page);
        m_pages->addPage(page);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const tile& t = m_items[i];
        // Inventory ids are text and the prop table is asked by number, hence the conversion.
        // tilesOf has already dropped ids without a record, so the "null" picture below is only a
        // fallback.
        const propInfo* info = store().getPropInfos(loose::intOr(nlohmann::json(t.id), 0));
        auto node = eng::Node::create();
        node->setName("pack_tile_" + std::to_string(k));
        node->setContentSize(TILE);
        // For k 17 this gives 1, and the page index used at the end of the loop is 1, so the tile
        // opens the second page at its top left.
        const int onPage = (k - 1) % PER_PAGE + 1;
        node->setPosition(tilePosition(onPage));
        auto frame = eng::Sprite::create("bg_content_in_s.png");
        frame->setPosition(TILE.width / 2, TILE.height / 2);
        node->addChild(frame);
        const std::string picture = (info ? info->propIcon : std::string("null")) + ".png";
        auto icon = info && info->propId == OWN_PICTURE_ITEM ? popupPicture::file(picture) : popupPicture::frame(picture);
        icon->setScale(0.9f);
        icon->setPosition(TILE.width / 2, TILE.height / 2);
        node->addChild(icon);
        auto count = eng::Label::createWithBMFont("font_goal.fnt", std::to_string(t.count), eng::TextHAlign::Right);
        count->setName("count");
        // Anchored at its lower right corner, a longer number grows to the left and keeps its
        // distance from the tile's edge.
        count->setAnchorPoint({1, 0});
        count->setPosition(TILE.width - 6, 4);
        node->addChild(count, 1);
        pages[static_cast<std::size_t>((k - 1) / PER_PAGE)]->addChild(node);
    }
    m_pages->setOnPageTap([this](int page, eng::Vec2 at) {
        for (int i = 0; i < PER_PAGE; ++i) {
            const eng::Vec2 corner = tilePosition(i + 1);
            // Right and top edges do not belong to a tile, and the gaps of 4 across and 8 down hit
            // nothing: x from 110 up to 114 lies between the first two columns.
            if (at.x >= corner.x && at.x < corner.x + TILE.width && at.y >= corner.y && at.y < corner.y + TILE.height) {
                // page counts from 0 and tapTile from 1, so the first tile of page 1 is 17. A tap
                // on a free place of the last page gives a number above the item count, which
                // tapTile turns away.
                tapTile(page * PER_PAGE + i + 1);
                return;
            }
        }
    });
    area.addChild(m_pages);
    if (gameSound* s = sound()) s->playOpenMenu();
}

std::shared_ptr<eng::Node> packLayer::fromRequest(popupRequest& request) { return create(*request.app); }

std::vector<packLayer::tile> packLayer::tilesOf(const userData& store) {
    std::vector<tile> out;
    // getUserProp is called on a non-const object, so the const is cast away; the loop only reads
    // the map.
    auto& inventory = const_cast<userData&>(store).getUserProp();
    // The map is ordered by its text keys already: that is the bag's order.
    for (const auto& [id, entry] : inventory) {
        const long long count = entry.propNum;
        if (count <= 0) continue;
        const auto numeric = loose::integer(nlohmann::json(id));
        // Keys that are no number or have no record are left out, since a tile needs the record
        // for its icon and its tooltip.
        if (!numeric || !store.getPropInfos(*numeric)) continue;
        out.push_back({id, count});
    }
    return out;
}

eng::Vec2 packLayer::tilePosition(int k) {
    const int c = (k - 1) % COLUMNS;
    const int r = (k - 1) / COLUMNS;
    // Row 0 is the top one, as y grows upwards. Tile 6 has c 1 and r 1 and sits at 114, 310; tile
    // 16 sits at 322, 90. The sixteen tiles end at x 422 and y 522, inside the page of 430 by 540.
    return {10.0f + 104.0f * c, 420.0f - 110.0f * r};
}

// Columns 0 to 3 give 2, 1, 1, 3. The outer columns open inwards because the tooltip is 260 wide:
// centred on the first column, at x 60, it would begin at -70.
int packLayer::sideForColumn(int column) { return column == 0 ? 2 : column == COLUMNS - 1 ? 3 : 1; }

void packLayer::tapTile(int k) {
    // k is tested for being below 1 first, so the cast to an unsigned type does not meet a
    // negative number.
    if (k < 1 || static_cast<std::size_t>(k) > m_items.size()) return;
    const propInfo* info = store().getPropInfos(loose::intOr(nlohmann::json(m_items[k - 1].id), 0));
    if (!info) return;
    if (gameSound* s = sound()) s->playTouch();
    const int onPage = (k - 1) % PER_PAGE + 1;
    const int column = (onPage - 1) % COLUMNS;
    // The tooltip points at the tile's centre.
    eng::Node* page = m_pages->getPage(static_cast<std::size_t>((k - 1) / PER_PAGE));
    const eng::Vec2 corner = tilePosition(onPage);
    const eng::Vec2 world = page->convertToWorldSpace({corner.x + TILE.width / 2, corner.y + TILE.height / 2});
    // The tooltip becomes a child of this layer, so the world point is converted to the layer's
    // own space.
    auto tooltip = std::make_shared<packItemLayer>(convertToNodeSpace(world), sideForColumn(column), *info);
    tooltip->setName("packItemLayer");
    addChild(tooltip, zOrder::FEATURE_DIALOG);
}

// position is the point the tooltip refers to, in its parent's space. The panel is then moved off
// that point: 130 up for side 1, 190 right for side 2, 190 left for side 3. With another side it
// stays on the point and the arrows remain as the layout has them.
packItemLayer::packItemLayer(eng::Vec2 position, int side, const propInfo& info) : BaseLayer(popupTouch::blocker) {
    auto panel = ui.load("ui_w_gift_pop");
    addChild(panel);
    panel->setPosition(position);
    auto& down = ui.node("down");
    down.setPositionY(down.getPositionY() + 7);
    const char* kept = side == 1 ? "down" : side == 2 ? "left" : side == 3 ? "right" : nullptr;
    if (kept) {
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        for (const char* arrow : {"up", "down", "left", "right"}) ui.node(arrow).setVisible(std::string_view(arrow) == kept);
        if (side == 1) panel->setPosition(position.x, position.y + 130);
        if (side == 2) panel->setPosition(position.x + 190, position.y);
        if (side == 3) panel->setPosition(position.x - 190, position.y);
    }
    ui.get<eng::NineSlice>("bg").setContentSize({260, 150});
    for (const char* hidden : {"title", "icon", "item_content", "lingqu"}) ui.node(hidden).setVisible(false);
    auto name = eng::Label::createWithSystemFont(info.propName, "Arial", 24, {}, eng::TextHAlign::Center);
    name->setName("propName");
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(0, 50);
    panel->addChild(name);
    // The width of 230 wraps the text inside the 260 wide background. With the anchor at its top,
    // the text runs down from y 30, below the name at 50.
    auto desc = eng::Label::createWithSystemFont(info.propDesc, "Arial", 20, {230, 100}, eng::TextHAlign::Center,
                                                 eng::TextVAlign::Top);
    desc->setName("propDesc");
    desc->setAnchorPoint({0.5f, 1.0f});
    desc->setPosition(0, 30);
    panel->addChild(desc);
}

bool packItemLayer::onTouchBegan(const eng::Touch&) {
    // The parent's reference may be the last one, so no member may be used after this call.
    removeFromParent();
    return true;
}
