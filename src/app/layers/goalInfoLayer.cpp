/*
 * Builds a notice from a goal number and a text, and ends it on a touch.
 */
#include "app/layers/goalInfoLayer.h"

#include "app/popupFactory.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <string>

goalInfoLayer::goalInfoLayer(MyApp& app, int goalType)
    : popupBase(app, {.controller = "goal_info", .touch = popupTouch::blocker, .cues = false}) {
    // Types out of range still give a name from 01 to 04: 0 loads ui_w_goal_info01 and 9 loads
    // ui_w_goal_info04.
    loadLayout("ui_w_goal_info0" + std::to_string(std::clamp(goalType, 1, 4)));
}

std::shared_ptr<goalInfoLayer> goalInfoLayer::create(MyApp& app, int goalType) {
    return std::make_shared<goalInfoLayer>(app, goalType);
}

std::shared_ptr<eng::Node> goalInfoLayer::open(popupRequest& request) {
    auto popup = create(*request.app, request.args.value("goalType", 1));
    // Without the key the label keeps the layout's own text; a present but empty string replaces
    // it.
    if (request.args.contains("content")) popup->setContent(request.args.value("content", std::string()));
    popup->close = request.slots.close;
    return popup;
}

void goalInfoLayer::setContent(const std::string& text) { ui.get<eng::Label>("text_info").setString(text); }

bool goalInfoLayer::onTouchBegan(const eng::Touch&) {
    closeWith(close, false);
    return true;
}
