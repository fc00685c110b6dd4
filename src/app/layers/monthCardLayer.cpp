/*
 * Shows the month card's remaining days and lets the player claim the day's diamonds. A press on
 * the claim button sends a request; its reply updates the card's state in the user data, the
 * window is redrawn from that state, and then the user data is synced with the server. The diamond
 * animation comes last, and only if the balance has grown by then.
 */
#include "app/layers/monthCardLayer.h"

#include "app/MyApp.h"
#include "app/confirmUpdateData.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/rewardFly.h"
#include "app/looseValue.h"
#include "app/serverLink.h"
#include "app/userData/userData.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace sp = serverProtocol;

monthCardLayer::monthCardLayer(MyApp& app) : popupBase(app, {.controller = "ui_w_window", .cues = false}) {
    setName("monthCardLayer");
    bindButton("but_close", [this] { closeWith(slot{}, false); });
    bindButton("but_get", [this] { get(); });
    // Only marks the day as claimed.
    bindButton("but_out", [] {});
    loadLayout("ui_month_card_window");
    setUI();
}

std::shared_ptr<eng::Node> monthCardLayer::fromRequest(popupRequest& request) { return create(*request.app); }

// Redraws the whole window from the stored card state, so it can be called again after each reply.
// Both buttons are hidden first and at most one comes back: with 12 days left, state 1 shows
// outbut and any other state shows getbut.
void monthCardLayer::setUI() {
    ::userData& data = store();
    eng::Node& getbut = ui.node("getbut");
    eng::Node& outbut = ui.node("outbut");
    getbut.setVisible(false);
    outbut.setVisible(false);
    // Undoes the disabling done in get(), so a failed claim can be tried again.
    if (auto* b = dynamic_cast<eng::ui::Button*>(&getbut)) b->setEnabled(true);
    // A card value that was never set counts as no days, which leads to the text without buttons.
    const int days = data.monthCard.value_or(0);
    auto& text = ui.get<eng::Label>("content_text");
    if (days > 0) {
        text.setString(fmt::format("您已开通月卡，在接下来的{}天每天可领取120钻，请注意领取哟~", days));
        (data.monthCardState.value_or(0) == 1 ? outbut : getbut).setVisible(true);
    } else {
        text.setString(NO_CARD_TEXT);
    }
}

void monthCardLayer::get() {
    auto* b = dynamic_cast<eng::ui::Button*>(ui.find("getbut"));
    if (!b || !b->isVisible() || !b->isEnabled()) return;
    // Disabled until the reply: one claim at a time even before the overlay is up.
    b->setEnabled(false);
    requestFromServer(app().serverLink().urls().RANK_URL, REQUEST_TIMEOUT,
                      store().makeServerRequest(sp::rankAction::claimMonthCardDiamonds),
                      [this](const httpOutcome& reply) { onClaim(reply); });
}

// A failed request changes no stored value; the redraw only brings the claim button back. On
// success each field is taken over on its own, and one that is missing or not readable as an
// integer leaves the old value in place.
void monthCardLayer::onClaim(const httpOutcome& reply) {
    if (!reply.ok) {
        setUI();
        return;
    }
    ::userData& data = store();
    if (auto n = loose::integer(loose::field(reply.data, "mondCardStaus"))) data.monthCardState = static_cast<int>(*n);
    if (auto n = loose::integer(loose::field(reply.data, "cardLeftNum"))) data.monthCard = static_cast<int>(*n);
    setUI();
    syncAfterClaim();
}

void monthCardLayer::syncAfterClaim() {
    ::userData& data = store();
    // Read before the sync starts and captured by value, because the sync may change the balance
    // it is later compared with.
    const double before = data.userInfo.diamond;
    data.updateServerData(waitForStore([this, before](int result) {
        if (result == SYNC_WAITS) {
            // The server's copy holds the claim: it is applied first, then the diamonds fly.
            confirmUpdateData(store(), *this, waitOverlay(), guard([this, before] { burstIfArrived(before); }));
            return;
        }
        burstIfArrived(before);
    }));
}

void monthCardLayer::burstIfArrived(double diamondsBefore) {
    // An unchanged or lower balance plays nothing, so the animation never announces diamonds that
    // haven't reached the user data.
    if (store().userInfo.diamond <= diamondsBefore) return;
    ++m_bursts;
    const eng::Size screen = app().director().getVisibleSize();
    const eng::Vec2 c = rewardFly::centre(screen);
    // The target is measured back from twice the centre: a centre of (360, 640) sends the diamonds
    // to (670, 1080).
    playDiamondAnim(*this, app().random(), screen, c.x, c.y, eng::Vec2{2 * c.x - 50, 2 * c.y - 200});
}
