// The bar's four item buttons (fire ball, ice arrow, magic wand, falling star) with their
// confirm strips and the shop when one is empty, the pause menu, its switches, back and retry.
#include "app/MyApp.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "app/layers/zOrder.h"
#include "app/levelSession.h"
#include "app/popupFactory.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/MainScene.h"

// openMenu makes one button both open and close the menu. Clearing canMove also blocks the four
// item buttons, which test it first, and unscheduleUpdate stops the scene's frame update; closing
// has to restore both or play stays frozen.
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
    const bool on = levelSession::switchSound(m_app.userData());
    m_uiBar.node("sound").setVisible(!on);
}

void MainScene::onMusic() {
    const bool on = levelSession::switchMusic(m_app.userData(), m_app.gameSound(),
                                              m_rules->row().levelType == board::LevelType::Bosses);
    m_uiBar.node("music").setVisible(!on);
}

void MainScene::onBack() {
    m_app.gameSound().stopFeit2();
    m_app.gameSound().playTouch();
    levelSession::goMainMenu(m_app);
}

void MainScene::onRetry() {
    m_app.gameSound().stopFeit2();
    openEndPopup("readyLayer", {{"level", level}}, {});
}

// ---- the four item buttons ----

using board::bubbleInfo;
using eng::anim::Armature;

namespace {
// The pack offered by an empty button, by skill 1..4.
constexpr long long PACK_OF_SKILL[5] = {0, 20003, 20004, 20005, 20006};
constexpr int FREEZE_SHOTS = 3;
constexpr int TIP_LAST_SHOT_WAS_FIRE_BALL = 1150;

// Gives a reference, so a caller's decrement changes the player's record itself. Any number but 1
// to 3 falls to skill4Count.
int& countOf(userData& s, int skill) {
    switch (skill) {
        case 1: return s.skill1Count;
        case 2: return s.skill2Count;
        case 3: return s.skill3Count;
        default: return s.skill4Count;
    }
}
}  // namespace

// A true result means the item has run out and this press is used up, so the caller must return at
// once. canMove stays off until shopClosed runs, from either slot of the shop or directly when the
// popup does not open.
bool MainScene::offerPackWhenEmpty(int skill) {
    userData& s = m_app.userData();
    if (countOf(s, skill) > 0) return false;
    m_rules->canMove = false;
    popupSlots slots;
    slots.updateView = [this] { shopClosed(); };
    slots.close = [this] { shopClosed(); };
    if (!m_app.popups().open("confirmShopLayer", *this, zOrder::SHOP, {{"propId", PACK_OF_SKILL[skill]}}, slots))
        shopClosed();  // nothing to sell: play goes on
    return true;
}

void MainScene::shopClosed() {
    setSkillUI();
    m_rules->canMove = true;
}

// The shown count drops in any case, but a free use, if one is left, is taken instead of a prop.
// With freeSkill3 at 1, spendSkill(3) brings it to 0 and leaves useUserProp alone; the next one
// calls useUserProp with "10003". Skill 2 has no free uses. The count is not tested here:
// offerPackWhenEmpty must have found it above zero.
void MainScene::spendSkill(int skill) {
    userData& s = m_app.userData();
    int& count = countOf(s, skill);
    --count;
    int* freeUses = skill == 1 ? &freeSkill1 : skill == 3 ? &freeSkill3 : skill == 4 ? &freeSkill4 : nullptr;
    if (freeUses && *freeUses > 0) --*freeUses;
    else s.useUserProp(std::to_string(10000 + skill), 1);
    m_uiBar.get<eng::Label>("skill" + std::to_string(skill) + "_count").setString(std::to_string(count));
}

// Puts a new bubble of kind `id` at the shooter; the former first waits behind it.
void MainScene::frontBubble(int id) {
    board::Board& m = model();
    redye(false);
    // The extra bubble counts as one more shot, which onSkill1 takes off again when the fire ball
    // is disarmed.
    ++m.shootNum;
    m_rules->canSwapWaitBubbles = false;
    bubbleInfo& b = m.createWaitBubble(id, true);
    waitBubbleAt(b, true, true);
    // With A and B waiting, the queue is now new, A, B: A steps back to second place and B, now
    // third, is hidden.
    if (m.waitBubbles.size() > 1) moveWaitBubble(*m.waitBubbles[1], false);
    if (m.waitBubbles.size() > 2)
        if (eng::Node* third = spriteOf(*m.waitBubbles[2])) third->setVisible(false);
    shotsChanged(m.shootNum);
    afterQueueMoves();
}

void MainScene::afterQueueMoves() {
    eng::NodeRef<eng::Node> self(this);
    runAction(eng::Sequence::create(eng::Delay::create(0.2), eng::CallFunc::create([self, this] {
        if (!self) return;
        m_rules->canSwapWaitBubbles = true;
        setRedye();
        changeSightLineColor();
    })));
}

// Works as a switch with no confirm strip: the first press puts a RAINBOW bubble in front, a press
// while one is in front takes it away. Neither calls spendSkill, so arming leaves the count
// unchanged.
void MainScene::onSkill1() {
    if (!m_rules->canMove || m_skillStrip) return;
    redye(false);
    if (offerPackWhenEmpty(1)) return;
    board::Board& m = model();
    if (m.waitBubbles.empty()) return;
    if (m.waitBubbles.front()->id != board::bubbleIdTable::RAINBOW) {
        frontBubble(board::bubbleIdTable::RAINBOW);
        if (Armature* a = dynamic_cast<Armature*>(spriteOf(*m.waitBubbles.front()))) a->play("stand_1");
        return;
    }
    // Disarming: the ball goes, the queue moves back; nothing was spent.
    bubbleInfo* ball = m.waitBubbles.front();
    --m.shootNum;
    m_rules->canSwapWaitBubbles = false;
    spriteOff(*ball);
    m.waitBubbles.erase(m.waitBubbles.begin());
    // After the erase, a queue of ball, A, B is A, B. B, which frontBubble had hidden, is set up
    // again in second place, then A moves to the front.
    if (m.waitBubbles.size() > 1) waitBubbleAt(*m.waitBubbles[1], false, true);
    if (!m.waitBubbles.empty()) moveWaitBubble(*m.waitBubbles.front(), true);
    shotsChanged(m.shootNum);
    afterQueueMoves();
}

// The marks are held by reference, since one may already be gone with the bubble sprite it hangs
// on. m_aims holds bare pointers to bubbles and is emptied along with them.
void MainScene::clearAims() {
    for (auto& mark : m_aimMarks)
        if (eng::Node* n = mark.get()) n->removeFromParent();
    m_aimMarks.clear();
    m_aims.clear();
}

// The confirm strip of an item; while it is up the player cannot fire.
void MainScene::openSkillStrip(std::function<void()> ok, std::function<void()> cancel) {
    m_rules->canMove = false;
    popupSlots slots;
    // The strip reference and canMove are reset before ok runs, so the item's effect starts with
    // play open again. The cancel slot follows the same order.
    slots.func = [this, ok] {
        m_skillStrip.reset();
        m_rules->canMove = true;
        ok();
    };
    slots.close = [this, cancel] {
        m_skillStrip.reset();
        m_rules->canMove = true;
        if (cancel) cancel();
    };
    auto strip = m_app.popups().open("useSkillLayer", *this, zOrder::FEATURE_DIALOG, nlohmann::json::object(), slots);
    m_skillStrip = eng::NodeRef<eng::Node>(strip.get());
}

void MainScene::onSkill2() {
    if (!m_rules->canMove || m_skillStrip) return;
    if (offerPackWhenEmpty(2)) return;
    board::Board& m = model();
    if (m.silence > 0) return;
    clearAims();
    for (bubbleInfo* b : m.showBubbles()) {
        if (b->id != 12 && b->id != 14 && b->id != 17) continue;
        if (!m.lineShown(b->col)) continue;
        eng::Node* sprite = spriteOf(*b);
        if (!sprite) continue;
        auto ice = Armature::create("bubble_ice_lion");
        ice->play("ice_ready");
        ice->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
        sprite->addChild(ice, 100);
        m_aimMarks.emplace_back(ice.get());
        m_aims.push_back(b);
    }
    openSkillStrip([this] { useSkill2(); }, [this] { clearAims(); });
}

void MainScene::useSkill2() {
    clearAims();
    auto lion = Armature::create("bubble_ice_lion");
    lion->setPosition(m_app.director().getVisibleCenter());
    addChild(lion, 15);
    eng::NodeRef<Armature> ref(lion.get());
    // The lion removes itself when its movement completes. The callback holds a NodeRef, not the
    // shared pointer, so the armature does not keep itself alive through its own callback.
    lion->getAnimation().setMovementEventCallFunc([ref](Armature&, eng::anim::MovementEventType type, const std::string&) {
        if (type == eng::anim::MovementEventType::Complete)
            if (Armature* a = ref.get()) a->removeFromParent();
    });
    lion->play("lion_star");
    userData& s = m_app.userData();
    --s.skill2Count;
    s.useUserProp("10002", 1);
    m_uiBar.get<eng::Label>("skill2_count").setString(std::to_string(s.skill2Count));
    // Every monster, eater and wanderer still on a shown line freezes, also those not marked.
    m_rules->freeze(FREEZE_SHOTS);
}

void MainScene::onSkill3() {
    if (!m_rules->canMove || m_skillStrip) return;
    if (offerPackWhenEmpty(3)) return;
    clearAims();
    m_aims = wandAims();
    // No bubble the wand can change: no strip, nothing spent.
    if (m_aims.empty()) return;
    for (auto& mark : markWandAims(m_aims)) m_aimMarks.push_back(mark);
    openSkillStrip([this] { useSkill3(); }, [this] { clearAims(); });
}

void MainScene::useSkill3() {
    // The copy is needed because clearAims empties m_aims, and the recolouring still needs the
    // bubbles marked when the strip opened.
    std::vector<bubbleInfo*> aims = m_aims;
    clearAims();
    spendSkill(3);
    wandRecolour(aims, m_look);
}

void MainScene::onSkill4() {
    if (!m_rules->canMove || m_skillStrip) return;
    if (offerPackWhenEmpty(4)) return;
    board::Board& m = model();
    if (!m.lastBubble) return;
    // A fire ball cannot be taken back: a tip shows for one second, and neither the strip nor
    // spending follows.
    if (m.lastBubble->id == board::bubbleIdTable::RAINBOW) {
        eng::ui::LayoutOwner note;
        auto tip = note.load("ui_tips");
        if (tip) {
            note.get<eng::Label>("load_text").setString(m_app.userData().tipWord(TIP_LAST_SHOT_WAS_FIRE_BALL));
            addChild(tip, 15);
            eng::NodeRef<eng::Node> ref(tip.get());
            runAction(eng::Sequence::create(eng::Delay::create(1.0), eng::CallFunc::create([ref] {
                if (eng::Node* n = ref.get()) n->removeFromParent();
            })));
        }
        return;
    }
    openSkillStrip([this] { useSkill4(); }, {});
}

void MainScene::useSkill4() {
    board::Board& m = model();
    bubbleInfo* last = m.lastBubble;
    if (!last) return;
    spendSkill(4);
    // The shot is taken back only when it is the same record still on the board.
    const auto& shown = m.showBubbles();
    if (std::find(shown.begin(), shown.end(), last) != shown.end()) {
        // A bubble in view goes through pop, one on a hidden line just loses its sprite; either
        // way the record then leaves the board.
        if (m.lineShown(last->col) && spriteOf(*last)) pop(*last, [] {});
        else spriteOff(*last);
        m.removeFromBoard(*last);
    }
    const int id = last->id;
    // Clearing lastBubble keeps one shot from being taken back twice; onSkill4 then does nothing
    // until there is a new one.
    m.lastBubble = nullptr;
    frontBubble(id);
}

// ---- the eidolon's angel ----

void MainScene::angelBubble(std::function<void()> done) {
    auto fairy = Armature::create("fairy");
    fairy->setPosition(m_app.director().getVisibleCenter());
    addChild(fairy, 11);
    eng::NodeRef<Armature> ref(fairy.get());
    fairy->getAnimation().setMovementEventCallFunc(
        [this, ref, done](Armature&, eng::anim::MovementEventType type, const std::string& movement) {
            // Waits for the end of "stand" itself. Without a done callback the flow goes on to
            // angelBubbleFirstEnd.
            if (type != eng::anim::MovementEventType::Complete || movement != "stand") return;
            if (Armature* a = ref.get()) a->removeFromParent();
            if (done) done();
            else angelBubbleFirstEnd();
        });
    fairy->play("stand");
    // The angel's turn starts at once, while the fairy is still playing; only the follow-up waits
    // for the animation.
    angelTurn(angelCandidates(), *m_random);
}
