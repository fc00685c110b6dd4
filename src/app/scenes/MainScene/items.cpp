// The bar's pause menu, its sound and music switches, back and retry. (The four item
// machines and the angel bubbles are not built yet: their buttons do nothing.)
#include "app/MyApp.h"
#include "app/layers/zOrder.h"
#include "app/popupFactory.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/MainScene.h"

void MainScene::onPause() {
    if (!openMenu) {
        // Only while playing: not during the intro chain, after the loss or once the win runs.
        if (!m_rules->canMove || gameOver || m_rules->gameWin) return;
        openMenu = true;
        m_app.gameSound().playOpenMenu();
        m_uiBar.timelines().play("sub_menu_in");
        m_rules->canMove = false;
        unscheduleUpdate();
        return;
    }
    openMenu = false;
    m_app.gameSound().playCloseMenu();
    m_uiBar.timelines().play("sub_menu_out");
    m_rules->canMove = true;
    scheduleUpdate();
}

void MainScene::onSound() {
    ::userInfo& rec = m_app.userData().userInfo;
    rec.sound = !rec.sound;
    if (eng::Node* mark = m_uiBar.find("soundOff")) mark->setVisible(!rec.sound);
}

void MainScene::onMusic() {
    ::userInfo& rec = m_app.userData().userInfo;
    rec.music = !rec.music;
    if (eng::Node* mark = m_uiBar.find("musicOff")) mark->setVisible(!rec.music);
    if (rec.music) {
        if (m_rules->row().levelType == board::LevelType::Bosses) m_app.gameSound().playBossBgm();
        else m_app.gameSound().playNormalBgm();
    } else {
        m_app.gameSound().stopBackgroundMusic();
    }
}

void MainScene::onBack() {
    m_app.gameSound().stopFeit2();
    m_app.gameSound().playTouch();
    ViewBase::make<MainMenuScene>(nullptr, "MainMenuScene")->showWithScene(m_app.director());
}

void MainScene::onRetry() {
    m_app.gameSound().stopFeit2();
    openEndPopup("readyLayer", {{"level", level}}, {});
}
