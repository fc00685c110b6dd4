/*
 * Builds a fixed scrolling list while the popup is constructed: each row joins an icon looked up
 * in the item table with a help picture chosen by row number. The rows show the table as it was at
 * that moment.
 */
#include "app/layers/itemHelpLayer.h"

#include "app/layers/popupPicture.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <array>

const char* itemHelpLayer::helpPicture(int row) {
    static constexpr std::array<const char*, 6> pictures = {"help_img_8.png",  "help_img_24.png", "help_img_14.png",
                                                            "help_img_23.png", "help_img_25.png", "help_img_11.png"};
    // A row outside 0 to 5 yields an empty name instead of reading past the array.
    return row >= 0 && row < 6 ? pictures[static_cast<std::size_t>(row)] : "";
}

itemHelpLayer::itemHelpLayer(MyApp& app) : popupBase(app, {.controller = "ui_item_help"}) {
    popupPicture::loadSheets(app);
    bindButton("but_sys_close", [this] { closeWith(close); });
    loadLayout("ui_item_help");

    // Six rows of 190 come to 1140 units in a 550 unit window, so the list has to scroll.
    auto view = eng::ui::ListView::create({540, 550});
    view->setPosition(-55, 40);
    view->setBounce(true);
    view->setRowSize({520, 190});
    for (int i = 0; i < 6; ++i) {
        auto row = eng::Node::create();
        row->setContentSize({520, 190});
        auto panel = eng::NineSlice::createWithSpriteFrameName("bg_content_in_s.png");
        panel->setContentSize({430, 180});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(260, 95);  // centred in its row
        // Row 2 is item 10003 and takes help_img_14.png, so the picture array must keep the item
        // order. An item missing from the table asks for null.png and keeps its row.
        const propInfo* info = store().getPropInfos(10001 + i);
        auto icon = popupPicture::frame((info ? info->propIcon : std::string("null")) + ".png");
        icon->setPosition(70, 90);
        icon->setScale(0.8f);
        panel->addChild(icon);
        auto help = popupPicture::file(helpPicture(i));
        help->setPosition(275, 90);
        help->setScale(0.7f);
        panel->addChild(help);
        row->addChild(panel);
        view->pushRow(row);
    }
    // A borrowed pointer: the node tree holds the list once it is added below.
    list = view.get();
    ui.node("item_view_layer").addChild(view, 5);
}

std::shared_ptr<itemHelpLayer> itemHelpLayer::create(MyApp& app) { return std::make_shared<itemHelpLayer>(app); }

std::shared_ptr<eng::Node> itemHelpLayer::open(popupRequest& request) {
    auto popup = create(*request.app);
    popup->close = request.slots.close;
    return popup;
}
