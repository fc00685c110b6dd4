// The end of a level: the loss test, the lose popups with the loss count, the way back to the
// hub, and the win chain after the save (story 3, the level reward, the result screen).
#include "app/MyApp.h"
#include "app/layers/BaseLayer.h"
#include "app/layers/zOrder.h"
#include "app/popupFactory.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/MainScene.h"

#include <nlohmann/json.hpp>

namespace {
constexpr int LOSSES_BEFORE_TIP_ITEM = 3;
constexpr int STORY_AFTER_WIN = 3;
}  // namespace

void MainScene::checkGameOver() {
    if (gameOver || model().checkWin() || model().shootNum > 0) return;
    gameOver = true;
    m_rules->canMove = false;
    showGameOver();
}

void MainScene::showGameOver() {
    showRetryLayer();
    m_app.umengTool().recordFailLevel(level);
}

void MainScene::shieldLevel() {
    // The end-of-level popups are modal to the level: nothing of the bar or the shooter reacts
    // beneath them, even beside their panels.
    if (m_endShield) return;
    auto shield = BaseLayer::create(popupTouch::blocker);
    addChild(shield, zOrder::END_OF_LEVEL_DIALOG - 1);
    m_endShield = eng::NodeRef<eng::Node>(shield.get());
}

void MainScene::openEndPopup(const std::string& name, nlohmann::json args, popupSlots slots) {
    shieldLevel();
    m_app.popups().open(name, *this, zOrder::END_OF_LEVEL_DIALOG, std::move(args), std::move(slots));
}

void MainScene::showRetryLayer() {
    popupSlots slots;
    slots.retry = [this] { retry(); };
    slots.close = [this] { retryLayerCancel(); };
    openEndPopup("loseRetryLayer", nlohmann::json::object(), std::move(slots));
}

void MainScene::retry() {
    popupSlots slots;
    slots.close = [this] { goMainMenu(); };
    openEndPopup("readyLayer", {{"level", level}}, std::move(slots));
}

void MainScene::retryLayerCancel() {
    userData& store = m_app.userData();
    const int lost = level >= 1 && level <= LEVEL_MAX ? ++store.userInfo.levelLoseCount[level] : 0;
    // Counted losses are stored at once: a player who quits the game here keeps the count.
    store.save();
    const levelInfo* row = store.getLevelInfo(level);
    if (lost >= LOSSES_BEFORE_TIP_ITEM && row && row->tipPropId) {
        buyItem(*row->tipPropId);
        return;
    }
    goMainMenu();
}

void MainScene::buyItem(long long propId) {
    popupSlots slots;
    slots.func = [this] { goMainMenu(); };
    openEndPopup("loseBuyLayer", {{"propId", propId}}, std::move(slots));
}

void MainScene::goMainMenu() {
    m_app.userData().back_delegate = nullptr;
    ViewBase::make<MainMenuScene>(nullptr, "MainMenuScene")->showWithScene(m_app.director());
}

void MainScene::showStory3() {
    userData& store = m_app.userData();
    if (!firstPass.value_or(false)) {
        showStory3End();
        return;
    }
    auto story = store.tables.talkTip.find(10000 + level);
    if (story != store.tables.talkTip.end() && !story->second[STORY_AFTER_WIN].empty()) {
        nlohmann::json lines = nlohmann::json::array();
        for (const storyLine& l : story->second[STORY_AFTER_WIN]) lines.push_back({{"tipText", l.tipText}, {"propId", l.propId}});
        popupSlots slots;
        slots.close = [this] { showLevelReward(); };
        m_app.popups().open("talkLayer", *this, zOrder::STORY_DIALOG, {{"lines", lines}}, std::move(slots));
        return;
    }
    showLevelReward();
}

void MainScene::showStory3End() { openWinLayer(); }

void MainScene::showLevelReward() {
    userData& store = m_app.userData();
    auto reward = store.tables.levelReward.find(10000 + level);
    if (reward == store.tables.levelReward.end()) {
        openWinLayer();
        return;
    }
    const long long propId = reward->second.propId;
    if (propId >= 10001 && propId <= 10007) store.userInfo.getItem[static_cast<std::size_t>(propId - 10001)] = 1;
    nlohmann::json args = nlohmann::json::object();
    if (const propInfo* info = store.getPropInfos(propId))
        args = {{"title", info->propName}, {"content", info->propDesc}, {"pic", info->propIcon + ".png"}};
    popupSlots slots;
    slots.func = [this] { levelRewardLayerRemoved(); };
    openEndPopup("levelRewardLayer", std::move(args), std::move(slots));
    // Granted at once (it stores the record, and so the flag), before the player taps OK.
    store.giveWinProp(propId, 1);
}

void MainScene::levelRewardLayerRemoved() { openWinLayer(); }

void MainScene::openWinLayer() {
    openEndPopup("winLayer", {{"starCount", m_rules->starCount}, {"score", m_rules->score}, {"firstPass", firstPass.value_or(false)}}, {});
}
