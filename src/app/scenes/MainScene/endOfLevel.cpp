// The end of a level: the loss test, the lose popups with the loss count, the way back to the
// hub, and the win chain after the save (story 3, the level reward, the result screen).
#include "app/MyApp.h"
#include "app/levelChainRules.h"
#include "app/levelSession.h"
#include "app/layers/BaseLayer.h"
#include "app/layers/zOrder.h"
#include "app/popupFactory.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/MainScene.h"

#include <nlohmann/json.hpp>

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
    const int lost = levelSession::countLoss(store, level);
    if (std::optional<long long> tip = levelSession::tipItemAfter(store, level, lost)) {
        buyItem(*tip);
        return;
    }
    goMainMenu();
}

void MainScene::buyItem(long long propId) {
    popupSlots slots;
    slots.func = [this] { goMainMenu(); };
    openEndPopup("loseBuyLayer", {{"propId", propId}}, std::move(slots));
}

void MainScene::goMainMenu() { levelSession::goMainMenu(m_app); }

void MainScene::showStory3() {
    userData& store = m_app.userData();
    if (!firstPass.value_or(false)) {
        showStory3End();
        return;
    }
    const levelInfo* row = store.getLevelInfo(level);
    if (const auto* lines = row ? levelChainRules::storyOf(store, row->bId, levelChainRules::STORY_AFTER_WIN) : nullptr) {
        popupSlots slots;
        slots.close = [this] { showLevelReward(); };
        m_app.popups().open("talkLayer", *this, zOrder::STORY_DIALOG, levelChainRules::talkArgs(*lines), std::move(slots));
        return;
    }
    showLevelReward();
}

void MainScene::showStory3End() { openWinLayer(); }

void MainScene::showLevelReward() {
    userData& store = m_app.userData();
    const auto reward = levelChainRules::levelRewardOf(store, level);
    if (!reward) {
        openWinLayer();
        return;
    }
    popupSlots slots;
    slots.func = [this] { levelRewardLayerRemoved(); };
    openEndPopup("levelRewardLayer", reward->args, std::move(slots));
    // Granted at once (it stores the record, and so the flag), before the player taps OK.
    levelChainRules::grantLevelReward(store, *reward);
}

void MainScene::levelRewardLayerRemoved() { openWinLayer(); }

void MainScene::openWinLayer() {
    openEndPopup("winLayer", {{"starCount", m_rules->starCount}, {"score", m_rules->score}, {"firstPass", firstPass.value_or(false)}}, {});
}
