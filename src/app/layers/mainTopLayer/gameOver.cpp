// The end of play on the HUD: the revive offer when the host finds the level lost, the shots of
// a revive (and the endless magma ball), the retry prompt with the loss count and the tip-item
// offer on a map level, the gift offer and the end screen of an endless run.
//
// Each step acts only while the chain stands where that step belongs, so a popup that reports
// twice (a double tap, a refresh that comes again) never grants shots twice or opens a second
// end screen.
#include "app/layers/mainTopLayer.h"

#include "app/MyApp.h"
#include "app/layers/zOrder.h"
#include "app/levelSession.h"
#include "app/popupFactory.h"
#include "host/levelHost.h"

namespace {
constexpr int REVIVE_FORM_LEVEL = 2;
constexpr int REVIVE_FORM_ENDLESS = 4;
constexpr int FREE_REVIVE_SHOTS = 3;
constexpr int IOS_REVIVE_SHOTS = 5;
constexpr int REVIVE_SHOTS = 10;
constexpr long long ENDLESS_LOSE_GIFT = 20002;
constexpr long long LEVEL_LOSE_GIFT = 20011;
}  // namespace

std::shared_ptr<eng::Node> mainTopLayer::openLosePopup(const std::string& name, nlohmann::json args, popupSlots slots) {
    return m_app.popups().open(name, *this, zOrder::END_OF_LEVEL_DIALOG, std::move(args), std::move(slots));
}

std::function<void()> mainTopLayer::loseStep(loseState expected, void (mainTopLayer::*step)()) {
    eng::NodeRef<eng::Node> self(this);
    return [self, this, expected, step] {
        if (!self || m_loseState != expected) return;
        (this->*step)();
    };
}

void mainTopLayer::showGameOver() {
    // A second report while the chain runs is the same loss.
    if (m_loseState != loseState::none) return;
    canMove = false;
    m_loseState = loseState::reviveOffer;
    popupSlots slots;
    slots.retry = loseStep(loseState::reviveOffer, &mainTopLayer::buyShootNum);
    slots.close = loseStep(loseState::reviveOffer, &mainTopLayer::showRetryLayer);
    const nlohmann::json args = {{"flag", isEndless() ? REVIVE_FORM_ENDLESS : REVIVE_FORM_LEVEL},
                                 {"levelType", levelType},
                                 {"stage", ultimateStage}};
    loseStepLayer = openLosePopup("loseStepLayer", args, std::move(slots)).get();
    m_app.userData().subShowViewCount();
    recordFailure();
}

void mainTopLayer::buyShootNum() {
    m_loseState = loseState::none;
    loseStepLayer = {};
    canMove = true;
    levelHost* h = host();
    if (h) h->hostSetCanmove(true);
    int shots = REVIVE_SHOTS;
    if (freeRetryCount > 0) {
        --freeRetryCount;
        shots = FREE_REVIVE_SHOTS;
    } else if (m_app.userData().plantForm.value_or("") == "ios") {
        shots = IOS_REVIVE_SHOTS;
    }
    if (h) h->buyShootNumEnd(shots);
    if (!isEndless()) return;

    // The magma ball burns for a minute from the revive, also when it was burning already.
    renewMagmaBall();
}

void mainTopLayer::showRetryLayer() {
    loseStepLayer = {};
    if (isEndless()) {
        if (m_app.userData().appRevew == 1) {
            showUltimateWinLayer();
            return;
        }
        m_loseState = loseState::giftOffer;
        popupSlots slots;
        slots.close = loseStep(loseState::giftOffer, &mainTopLayer::showUltimateWinLayer);
        openLosePopup("giftCommonLayer", {{"packId", ENDLESS_LOSE_GIFT}}, std::move(slots));
        return;
    }
    m_loseState = loseState::retryPrompt;
    popupSlots slots;
    slots.retry = loseStep(loseState::retryPrompt, &mainTopLayer::retry);
    slots.close = loseStep(loseState::retryPrompt, &mainTopLayer::retryLayerCancel);
    loseRetryLayer = openLosePopup("loseRetryLayer", nlohmann::json::object(), std::move(slots)).get();
}

void mainTopLayer::retry() {
    loseRetryLayer = {};
    m_loseState = loseState::readyPopup;
    popupSlots slots;
    slots.close = loseStep(loseState::readyPopup, &mainTopLayer::goMainMenu);
    // Counted before the ready popup can start anything: a level started from it is a new try.
    levelSession::countLoss(m_app.userData(), level);
    readyLayer = openLosePopup("readyLayer", {{"level", level}}, std::move(slots)).get();
}

void mainTopLayer::retryLayerCancel() {
    loseRetryLayer = {};
    userData& store = m_app.userData();
    if (store.appRevew == 1) {
        leaveForHub();
        return;
    }
    if (store.userInfo.giftRmbOpend == 0) {
        m_loseState = loseState::giftOffer;
        popupSlots slots;
        slots.close = loseStep(loseState::giftOffer, &mainTopLayer::leaveForHub);
        openLosePopup("giftCommonLayer", {{"packId", LEVEL_LOSE_GIFT}}, std::move(slots));
        return;
    }
    const int losses = levelSession::countLoss(store, level);
    if (std::optional<long long> tip = levelSession::tipItemAfter(store, level, losses)) {
        buyItem(*tip);
        return;
    }
    leaveForHub();
}

void mainTopLayer::buyItem(long long propId) {
    m_loseState = loseState::tipOffer;
    popupSlots slots;
    slots.func = loseStep(loseState::tipOffer, &mainTopLayer::leaveForHub);
    loseBuyLayer = openLosePopup("loseBuyLayer", {{"propId", propId}}, std::move(slots)).get();
}

void mainTopLayer::leaveForHub() {
    m_loseState = loseState::left;
    goMainMenu();
}

void mainTopLayer::showUltimateWinLayer() {
    // Once per run: the gift offer's close and the last palace's award both lead here.
    if (m_loseState == loseState::endScreen) return;
    m_loseState = loseState::endScreen;
    openLosePopup("winLayer", {{"starCount", starCount}, {"score", score}, {"firstPass", firstPass}}, {});
}
