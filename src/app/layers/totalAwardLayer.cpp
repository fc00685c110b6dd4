/*
 * Builds the list of stage awards, one row for each entry of the store's ultimateRank table whose
 * row layout loads. The stage comes from the request and decides which rows get the done stamp.
 * All rows are made in the constructor, so changing `stage` afterwards does not alter the list.
 */
#include "app/layers/totalAwardLayer.h"

#include "app/MyApp.h"
#include "app/layers/popupPicture.h"
#include "app/looseValue.h"
#include "app/userData/awardKind.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/ScrollView.h"

std::shared_ptr<eng::Node> totalAwardLayer::fromRequest(popupRequest& request) {
    // A stage that is absent or cannot be read as an integer becomes 1.
    auto popup = create(*request.app, int(loose::integer(loose::field(request.args, "stage")).value_or(1)));
    popup->setName("totalAwardLayer");
    popup->close = request.slots.close;
    return popup;
}

totalAwardLayer::totalAwardLayer(MyApp& app, int stage_)
    : popupBase(app, {.controller = "totalAwardLayer"}), stage(stage_) {
    app.addSpriteSheet("shop_icons");
    app.addSpriteSheet("level_popups");
    bindButton("but_close", [this] { closeWith(close); });
    bindButton("but_sys_close", [this] { closeWith(close); });
    loadLayout("ui_infinite_level_view");

    userData& u = store();
    auto list = eng::ui::ListView::create({LIST_WIDTH, LIST_HEIGHT});
    list->setName("awardList");
    list->setRowSize({LIST_WIDTH, ROW_HEIGHT});
    eng::Node& area = ui.node("award_list");
    // Centres the list in its area: an area 500 wide gives x = (500 - 480) / 2 = 10, and one
    // narrower than the list gives a negative x.
    list->setPosition({(area.getContentSize().width - LIST_WIDTH) / 2, (area.getContentSize().height - LIST_HEIGHT) / 2});
    area.addChild(list);
    for (const auto& [id, row] : u.tables.ultimateRank) {
        // The owner lasts for one pass of the loop, so the row's nodes are looked up and filled
        // within it; the cell keeps the loaded node.
        eng::ui::LayoutOwner item("ui_infinite_level_view_item");
        auto node = item.load("ui_infinite_level_view_item");
        if (!node) continue;
        auto cell = eng::Node::create();
        cell->setName("stage" + std::to_string(id));
        cell->setContentSize({LIST_WIDTH, ROW_HEIGHT});
        // Leaves (480 - 400) / 2 = 40 free on either side of the row.
        node->setPosition({(LIST_WIDTH - ROW_WIDTH) / 2, 0});
        cell->addChild(node);
        std::shared_ptr<eng::Sprite> picture;
        switch (awardKindOf(row.propId, awardTable::stageTotal)) {
        case awardKind::diamond: picture = popupPicture::frame("icon_diamond_2.png"); break;
        case awardKind::gold: picture = popupPicture::file("icon_goldx3.png"); break;
        case awardKind::item: {
            const propInfo* info = u.getPropInfos(row.propId);
            // An item id the store does not know asks for the frame "null.png".
            picture = popupPicture::frame((info ? info->propIcon : std::string("null")) + ".png");
            break;
        }
        }
        // The new picture takes over the name of the node it replaces, so a lookup by "item_icon"
        // can still find one.
        popupPicture::replace(item.node("item_icon"), picture)->setName("item_icon");
        item.get<eng::Label>("need_num_text").setString("积分" + std::to_string(row.needRecord) + "可领取");
        item.get<eng::Label>("award_num_text").setString("x" + std::to_string(row.propNum));
        // At stage 4 the rows with ids 1 to 3 are stamped, while row 4 itself is not.
        if (id < stage) {
            auto done = popupPicture::file("star12_icon_done.png");
            done->setName("done");
            done->setPosition({352, 82});
            done->setScale(0.75f);
            node->addChild(done, 5);
        }
        list->pushRow(cell);
    }
}
