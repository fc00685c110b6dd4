/*
 * Shows a help note whose text and picture the opener may replace. Both buttons end in the same
 * closeWith call and differ in the sound they play first.
 */
#include "app/layers/startHelpLayer.h"

#include "app/gameSound.h"
#include "app/layers/popupPicture.h"
#include "app/popupFactory.h"
#include "engine/scene/Label.h"

startHelpLayer::startHelpLayer(MyApp& app) : popupBase(app, {.controller = "help", .cues = false}) {
    bindButton("but_sys_close", [this] {
        // A tap that arrives when the popup is no longer open is dropped, so it neither sounds nor
        // closes a second time.
        if (!isOpen()) return;
        if (gameSound* s = sound()) s->playTouch();
        closeWith(close, false);
    });
    bindButton("but_start", [this] {
        if (!isOpen()) return;
        if (gameSound* s = sound()) s->playOpenMenu();
        closeWith(close, false);
    });
    loadLayout("ui_start_help");
}

std::shared_ptr<startHelpLayer> startHelpLayer::create(MyApp& app) { return std::make_shared<startHelpLayer>(app); }

std::shared_ptr<eng::Node> startHelpLayer::open(popupRequest& request) {
    auto popup = create(*request.app);
    // An absent argument leaves the layout's own text or picture in place.
    if (request.args.contains("text")) popup->setString(request.args.value("text", std::string()));
    if (request.args.contains("image")) popup->setImage(request.args.value("image", std::string()));
    popup->close = request.slots.close;
    return popup;
}

void startHelpLayer::setString(const std::string& text) { ui.get<eng::Label>("label").setString(text); }

void startHelpLayer::setImage(const std::string& file) {
    // The first call replaces the layout's "tip_pic"; later ones start from m_tipPic, the picture
    // shown since. A node without a parent is left alone.
    eng::Node* current = m_tipPic ? m_tipPic.get() : ui.find("tip_pic");
    if (current && current->getParent()) m_tipPic = popupPicture::replace(*current, popupPicture::file(file));
}
