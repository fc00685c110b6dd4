/*
 * Fills the reward notice from a popup request and answers its button. open() creates the popup,
 * copies over the arguments that are present and stores one callback; the constructor has already
 * bound the button to onOk(), which hands that callback to closeWith().
 */
#include "app/layers/levelRewardLayer.h"

#include "app/MyApp.h"
#include "app/layers/popupPicture.h"
#include "app/popupFactory.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

levelRewardLayer::levelRewardLayer(MyApp& app) : popupBase(app, {.controller = "more_gift", .cues = false}) {
    popupPicture::loadSheets(app);
    bindButton("but_buy", [this] { onOk(); });
    loadLayout("ui_w_more_gift");
    app.umengTool().recordCustomId("autoShowBaffle", "自动弹出奖励道具界面");
}

std::shared_ptr<levelRewardLayer> levelRewardLayer::create(MyApp& app) {
    return std::make_shared<levelRewardLayer>(app);
}

std::shared_ptr<eng::Node> levelRewardLayer::open(popupRequest& request) {
    auto popup = create(*request.app);
    if (request.args.contains("title")) popup->setTile(request.args.value("title", std::string()));
    if (request.args.contains("content")) popup->setContent(request.args.value("content", std::string()));
    if (request.args.contains("pic")) popup->setPic(request.args.value("pic", std::string()));
    // The `func` slot wins when both slots are filled; `close` is the fallback. With neither set,
    // m_ok stays empty.
    popup->setOkCallBack(request.slots.func ? request.slots.func : request.slots.close);
    return popup;
}

void levelRewardLayer::setTile(const std::string& text) { ui.get<eng::Label>("trip_tip_text").setString(text); }
void levelRewardLayer::setContent(const std::string& text) { ui.get<eng::Label>("content_text").setString(text); }

void levelRewardLayer::setPic(const std::string& name) {
    eng::Node* pic = ui.find("pic");
    if (!pic) return;
    if (name == "icon_skill_10.png") {
        popupPicture::replace(*pic, popupPicture::file(name));
        return;
    }
    // A bare frame name on a sprite node swaps its frame in place. Other nodes and names go
    // through popupPicture::replace.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(pic); sprite && popupPicture::isBareName(name)) sprite->setSpriteFrame(name);
    else popupPicture::replace(*pic, popupPicture::frame(name));
}

void levelRewardLayer::onOk() {
    // A press after the popup has stopped being open records nothing and does not run the
    // callback.
    if (!isOpen()) return;
    app().umengTool().recordCustomId("autoClickAward", "领取奖励道具");
    closeWith(m_ok);
}
