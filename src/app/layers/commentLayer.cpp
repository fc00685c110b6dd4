/*
 * Asks for a rating and animates the prompt with a second, looping layout. Both buttons close it
 * and run the opener's closed slot; the go button then also calls the rating tool and gives the
 * reward.
 */
#include "app/layers/commentLayer.h"

#include "app/MyApp.h"
#include "app/idlePulse.h"

commentLayer::commentLayer(MyApp& app) : popupBase(app, {.controller = "ui_comment", .touch = popupTouch::none}) {
    setName("commentLayer");
    bindButton("but_skip", [this] { close(); });
    bindButton("but_go", [this] { ok(); });
    loadLayout("ui_w_comment");
    // Held as a member so that the pulse layout's owner lives as long as the popup.
    m_pulse = std::make_unique<eng::ui::LayoutOwner>("ui_main_layer");
    auto pulse = m_pulse->load("ui_maps_pop_anim");
    ui.node("item").addChild(pulse, -1);
    idlePulse(*pulse, m_pulse->sharedTimelines(), "loop", 0.2, app.random());
}

void commentLayer::close() { closeWith(closed); }

void commentLayer::ok() {
    if (isClosing()) return;
    // The reward follows the call to the rating tool directly and does not depend on its result.
    closeWith([this] {
        const slot next = closed;
        if (next) next();
        app().umengTool().gradeMyapp();
        store().giveWinProp(REWARD_ITEM, 1);
    });
}

std::shared_ptr<eng::Node> commentLayer::fromRequest(popupRequest& request) {
    auto popup = create(*request.app);
    popup->closed = request.slots.closed;
    return popup;
}
