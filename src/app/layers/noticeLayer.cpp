/*
 * Fills a scrolling list with two picture rows during construction and then only waits for its
 * close button. fromRequest takes the platform from the user data and sets closeLayer after
 * construction, which is early enough because closed reads the slot only when the button is
 * pressed.
 */
#include "app/layers/noticeLayer.h"

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/userData/userData.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

noticeLayer::noticeLayer(MyApp& app, std::optional<std::string> platform)
    : popupBase(app, {.controller = "ui_notice", .touch = popupTouch::none, .cues = false}) {
    setName("noticeLayer");
    bindButton("but_sys_close", [this] { closed(); });
    loadLayout("ui_w_affiche");
    auto& area = ui.node("item_layer");
    area.removeAllChildren();
    auto list = eng::ui::ListView::create({498, 640});
    list->setName("notice_list");
    list->setRowSize({500, 170});
    const auto [first, second] = pictures(platform);
    for (const std::string& picture : {first, second}) {
        auto row = eng::Node::create();
        row->setContentSize({500, 170});
        auto sprite = eng::Sprite::create(picture);
        sprite->setName(picture);
        // The middle of a 500 by 170 row.
        sprite->setPosition(250, 85);
        row->addChild(sprite);
        list->pushRow(row);
    }
    // Centred on the list area.
    const eng::Size size = area.getContentSize();
    // 498 and 640 repeat the size the list was created with, so they have to change together. An
    // area 520 wide gives x 11; one 480 wide gives -9, and the list hangs over evenly on both
    // sides.
    list->setPosition((size.width - 498) / 2, (size.height - 640) / 2);
    area.addChild(list);
    if (gameSound* s = sound()) s->playOpenMenu();
}

std::shared_ptr<eng::Node> noticeLayer::fromRequest(popupRequest& request) {
    auto board = std::make_shared<noticeLayer>(*request.app, request.app->userData().plantForm);
    board->closeLayer = request.slots.close;
    return board;
}

std::pair<std::string, std::string> noticeLayer::pictures(const std::optional<std::string>& platform) {
    // The optional is tested before it is read. The comparison is exact, so no value and any text
    // other than "ios" both get the android picture.
    return {platform && *platform == "ios" ? "affiche_1_ios.png" : "affiche_1_android.png", "affiche_2.png"};
}

void noticeLayer::closed() { closeWith(closeLayer, false); }
