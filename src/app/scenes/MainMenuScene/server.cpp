// The two hub buttons that ask the game server before they open anything: the endless mode
// and the month card.
#include "app/scenes/MainMenuScene.h"

#include "app/MyApp.h"
#include "app/layers/zOrder.h"
#include "app/looseValue.h"

namespace {
constexpr double REQUEST_SECONDS = 10;
}

void MainMenuScene::onUltimate() {
    // The reply is bound to this hub: one that arrives after the hub has gone does nothing.
    app().httpUtil().requestFromServer(
        app().serverLink().urls().RANK_URL, REQUEST_SECONDS,
        app().userData().makeServerRequest(serverProtocol::rankAction::queryUltimateData),
        bind([this](const httpOutcome& reply) { responseData(reply.ok, reply.data); }), this);
}

void MainMenuScene::responseData(bool ok, const nlohmann::json& data) {
    if (!ok) return;
    ::userData& store = app().userData();
    store.ultimateData = data;
    // A second entry in the same hub keeps the map level of the first.
    if (store.curLevel != ULTIMATE_LEVEL) store.tempLevel = store.curLevel;
    store.curLevel = ULTIMATE_LEVEL;
    readyOpen = true;
    openReady();
}

void MainMenuScene::onMonthCard() {
    app().httpUtil().requestFromServer(
        app().serverLink().urls().RANK_URL, REQUEST_SECONDS,
        app().userData().makeServerRequest(serverProtocol::rankAction::queryMonthCard),
        bind([this](const httpOutcome& reply) { responseDataMC(reply.ok, reply.data); }), this);
}

void MainMenuScene::responseDataMC(bool ok, const nlohmann::json& data) {
    if (!ok) return;
    ::userData& store = app().userData();
    const nlohmann::json state = loose::field(data, "mondCardStaus");
    const nlohmann::json left = loose::field(data, "cardLeftNum");
    if (auto n = loose::integer(state)) store.monthCardState = static_cast<int>(*n);
    if (auto n = loose::integer(left)) store.monthCard = static_cast<int>(*n);
    open("monthCardLayer", zOrder::NOTICE);
}
