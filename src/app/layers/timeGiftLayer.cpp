/*
 * Offers one gift pack for diamonds. The constructor fills the layout with the remaining count and
 * three icons. onBuy compares the balance with the price, shows a short note when it is too low,
 * and otherwise buys through the store. A successful purchase and the close button both leave
 * through onClose.
 */
#include "app/layers/timeGiftLayer.h"

#include "app/MyApp.h"
#include "app/layers/rewardFly.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

timeGiftLayer::timeGiftLayer(MyApp& app, int count) : popupBase(app, {.controller = "time_gift"}) {
    setName("timeGiftLayer");
    app.addSpriteSheet("shop_icons");
    bindButton("but_close", [this] { onClose(); });
    bindButton("but_buy", [this] { onBuy(); });
    loadLayout("u_w_time_gif");
    ui.get<eng::Label>("num_entries").setString(fmt::format("{}个", count));
    const char* icons[] = {"icon_skill_02.png", "icon_skill_05.png", "icon_skill_03.png"};
    for (int n = 1; n <= 3; ++n) {
        eng::Node& spot = ui.node(fmt::format("icon{}", n));
        if (auto* sprite = dynamic_cast<eng::Sprite*>(&spot)) sprite->setTexture(icons[n - 1]);
        ui.get<eng::Label>(fmt::format("num{}", n)).setString("x3");
    }
}

std::shared_ptr<eng::Node> timeGiftLayer::fromRequest(popupRequest& request) {
    int count = 1;
    // A count that is not a JSON integer, such as 2.5 or "2", also leaves the default of 1.
    if (auto it = request.args.find("count"); it != request.args.end() && it->is_number_integer()) count = it->get<int>();
    auto popup = create(*request.app, count);
    popup->closed = request.slots.closed;
    popup->close = request.slots.close;
    return popup;
}

void timeGiftLayer::onBuy() {
    ::userData& data = store();
    const propInfo* pack = data.getPropInfos(PACK_ID);
    if (!pack) return;
    if (data.userInfo.diamond < pack->diamondPrice.value_or(0)) {
        // The note's name serves as the guard: until RemoveSelf takes the note away, further taps
        // add no second one.
        if (getChildByName("text_no_diamond")) return;  // the note already shows
        auto note = eng::Sprite::create("text_no_diamond.png");
        note->setName("text_no_diamond");
        const eng::Vec2 c = rewardFly::centre(app().director().getVisibleSize());
        // The note is a child of this popup, so the screen's centre is converted to the popup's
        // own coordinates.
        note->setPosition(convertToNodeSpace(c));
        addChild(note, 20);
        note->runAction(eng::Sequence::create(eng::Delay::create(NOTE_STAND), eng::ScaleTo::create(NOTE_SHRINK, 0.1f),
                                              eng::RemoveSelf::create()));
        return;
    }
    int result = 0;
    // `result` is read straight after the call, so buyProp has to run the callback before it
    // returns. Any result other than 1 keeps the popup open.
    data.buyProp(*pack, 1, [&result](int r) { result = r; });
    if (result == 1) onClose();
}

void timeGiftLayer::onClose() {
    // Copies of both slots travel in the lambda, so running them does not read the popup's
    // members.
    const slot c = close;
    const slot d = closed;
    closeWith([c, d] {
        if (d) d();
        if (c) c();
    });
}
