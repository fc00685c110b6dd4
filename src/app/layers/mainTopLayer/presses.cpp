/*
 * Turns skill button presses into skill use or a purchase. A press counts only while canMove is
 * set and no other skill is on; with no stock it goes to purchase(), otherwise it marks the skill
 * as on. Skills 1 and 2 can be switched off again and are paid for in useSkill1() and useSkill2(),
 * skill 3 waits for a confirm popup, and skill 4 is spent at once. Skills 5 and 6 belong to
 * endless runs and skip these flags.
 */
#include "app/layers/mainTopLayer.h"

#include <string>

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "app/layers/zOrder.h"
#include "engine/action/Actions.h"
#include "host/levelHost.h"

namespace {
constexpr double ICE_ARROW_CLEAR_SECONDS = 1;
constexpr double WAND_CLEAR_SECONDS = 2;
constexpr double FALLING_STAR_CLEAR_SECONDS = 1;
}  // namespace

bool mainTopLayer::anySkillOn() const { return skill1state || skill2state || skill3state || skill4state; }

void mainTopLayer::onSkill1() {
    // Its own flag is left out of the test, so a second press gets through and switches the skill
    // off again.
    if (skill2state || skill3state || skill4state || !canMove) return;
    if (skillCount(1) <= 0) {
        purchase(1);
        return;
    }
    skill1state = !skill1state;
    if (levelHost* h = host()) h->onSkill(1);
}

void mainTopLayer::onSkill2() {
    if (skill1state || skill3state || skill4state || !canMove) return;
    if (skillCount(2) <= 0) {
        purchase(2);
        return;
    }
    skill2state = !skill2state;
    if (levelHost* h = host()) h->onSkill(2);
}

void mainTopLayer::onSkill3() {
    if (anySkillOn() || !canMove) return;
    if (skillCount(3) <= 0) {
        purchase(3);
        return;
    }
    skill3state = true;
    popupSlots slots;
    slots.func = [this] { useSkill3(); };
    slots.close = [this] { useSkill3Cancel(); };
    m_app.popups().open("useSkillLayer", *this, zOrder::HUD_CONFIRM_STRIP, nlohmann::json::object(), slots);
    if (levelHost* h = host()) h->onSkill(3);
}

void mainTopLayer::onSkill4() {
    if (anySkillOn() || !canMove) return;
    if (skillCount(4) <= 0) {
        purchase(4);
        return;
    }
    skill4state = true;
    useSkill4();
}

void mainTopLayer::onSkill5() { pressEndlessSkill(5); }
void mainTopLayer::onSkill6() { pressEndlessSkill(6); }

void mainTopLayer::pressEndlessSkill(int skill) {
    if (!isEndless() || anySkillOn() || !canMove) return;
    // Skill 5 uses slot 0 and skill 6 slot 1. Tested before the stock, so a running skill neither
    // spends an item nor opens the shop.
    if (m_app.userData().skillEnable[skill == 5 ? 0 : 1]) return;  // its 60 s already run
    if (skillCount(skill) <= 0) {
        purchase(skill);
        return;
    }
    --skillCount(skill);
    m_app.userData().useUserProp(std::to_string(10000 + skill), 1);
    setSkillUI();
    startEndlessSkill(skill);
}

void mainTopLayer::purchase(int skill) {
    canMove = false;
    if (levelHost* h = host()) h->hostSetCanmove(false);
    // Nothing on sale under that id: no dialog would ever report, so play must not stay stopped.
    const propInfo* record = m_app.userData().getPropInfos(10000 + skill);
    if (!record || !userData::costOf(*record, 1)) {
        shopClosed();
        return;
    }
    popupSlots slots;
    slots.updateView = [this] { shopClosed(); };
    slots.close = [this] { shopClosed(); };  // the not-available notice reports here
    m_app.popups().open("confirmShopLayer", *this, zOrder::HUD_AWARD_BOARD, {{"propId", 10000 + skill}, {"notShow", true}},
                        slots);
    // The pause board takes over here, and closing it sets canMove again, which is why
    // shopClosed() leaves an endless run locked.
    if (isEndless()) onPause();
}

void mainTopLayer::shopClosed() {
    setSkillUI();
    if (isEndless()) return;  // play resumes through the pause board
    canMove = true;
    if (levelHost* h = host()) h->hostSetCanmove(true);
}

// A free use is spent before an owned item, while the shown count drops either way. A count of 3
// with one free use becomes 2 and the owned stock stays untouched; the next call takes from the
// stock.
void mainTopLayer::spendOne(int skill) {
    --skillCount(skill);
    int* freeUses = freeUsesOf(skill);
    if (freeUses && *freeUses > 0) --*freeUses;
    else m_app.userData().useUserProp(std::to_string(10000 + skill), 1);
    setSkillUI();
}

// Until the timer fires the flag stays on and blocks the other skills. The state is captured by
// reference, so it must be a member of this layer, never a local.
void mainTopLayer::clearStateLater(bool& state, const char* key, double seconds) {
    scheduleOnce(key, [&state](double) { state = false; }, seconds);
}

void mainTopLayer::useSkill1() {
    m_app.gameSound().playRainbow();
    spendOne(1);
    skill1state = false;
}

void mainTopLayer::useSkill2() {
    spendOne(2);
    clearStateLater(skill2state, "clearSkill2", ICE_ARROW_CLEAR_SECONDS);
}

void mainTopLayer::useSkill3() {
    spendOne(3);
    if (levelHost* h = host()) h->useSkill(3);
    clearStateLater(skill3state, "clearSkill3", WAND_CLEAR_SECONDS);
}

// Nothing has to be given back, since skill 3 is paid for only in useSkill3().
void mainTopLayer::useSkill3Cancel() {
    if (levelHost* h = host()) h->useSkillCancel(3);
    skill3state = false;
}

void mainTopLayer::useSkill4() {
    spendOne(4);
    if (levelHost* h = host()) h->useSkill(4);
    clearStateLater(skill4state, "clearSkill4", FALLING_STAR_CLEAR_SECONDS);
}
