// The pause menu of the bar, the sound and music switches, back to the hub, retry through the
// ready popup, and the endless HUD's pause when the game goes to the background.
#include "app/layers/mainTopLayer.h"

#include "app/MyApp.h"
#include "app/layers/zOrder.h"
#include "app/levelSession.h"
#include "app/popupFactory.h"
#include "host/levelHost.h"

namespace {
/// The palace award board's form that stands for the pause.
constexpr int AWARD_BOARD_PAUSE = 1;
}  // namespace

void mainTopLayer::onPause() {
    gameSound& sound = m_app.gameSound();
    levelHost* h = host();
    if (openMenu) {
        sound.playCloseMenu();
        if (menuAnimationManager) menuAnimationManager->play("sub_menu_out");
        canMove = true;
        if (h) {
            h->hostSetCanmove(true);
            h->hostSetPause(false);
        }
        scheduleUpdate();
        // Closed by the pause button while the board is still up: the board goes with the menu,
        // so its continue button can never reopen a menu that is already closed.
        if (eng::Node* board = m_pauseBoard.get()) board->removeFromParent();
        m_pauseBoard = {};
    } else {
        sound.playOpenMenu();
        if (menuAnimationManager) menuAnimationManager->play("sub_menu_in");
        canMove = false;
        if (h) {
            h->hostSetCanmove(false);
            h->hostSetPause(true);
        }
        unscheduleUpdate();
        if (isEndless()) {
            popupSlots slots;
            eng::NodeRef<eng::Node> self(this);
            slots.closed = [self, this] {
                if (self && openMenu) onPause();
            };
            m_pauseBoard = m_app.popups().open("ultimateAwardLayer", *this, zOrder::HUD_AWARD_BOARD,
                                               {{"stage", ultimateStage}, {"form", AWARD_BOARD_PAUSE}}, std::move(slots)).get();
        }
    }
    openMenu = !openMenu;
}

void mainTopLayer::onSound() {
    const bool on = levelSession::switchSound(m_app.userData());
    if (soundOff) soundOff->setVisible(!on);
    if (levelHost* h = host()) h->hostSetSoundEnable(on);
}

void mainTopLayer::onMusic() {
    const bool on = levelSession::switchMusic(m_app.userData(), m_app.gameSound(), levelType == 3 || isEndless());
    if (musicOff) musicOff->setVisible(!on);
}

void mainTopLayer::onBack() {
    gameSound& sound = m_app.gameSound();
    sound.stopFeit2();
    sound.playTouch();
    m_app.userData().subShowViewCount();
    recordFailure();
    levelSession::goMainMenu(m_app);
}

void mainTopLayer::onRetry() {
    m_app.gameSound().stopFeit2();
    popupSlots slots;
    eng::NodeRef<eng::Node> self(this);
    slots.startGame = [self, this] {
        if (self) retryGame();
    };
    m_app.popups().open("readyLayer", *this, zOrder::END_OF_LEVEL_DIALOG, {{"level", level}}, std::move(slots));
}

void mainTopLayer::retryGame() {
    m_app.userData().subShowViewCount();
    recordFailure();
}

void mainTopLayer::goMainMenu() { levelSession::goMainMenu(m_app); }

void mainTopLayer::enterBack() {
    if (canMove) onPause();
}

void mainTopLayer::recordFailure() {
    if (isEndless()) m_app.umengTool().recordFailLevel(ultimateRecordName(ultimateStage));
    else m_app.umengTool().recordFailLevel(level);
}
