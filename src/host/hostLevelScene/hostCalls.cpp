// What the level HUD asks of its host: aiming, pause, the start chain's openings, skills, the
// goal-reached sequence, revives and the next endless palace.
#include "host/hostLevelScene.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/board/bubble.h"
#include "app/userData/constants.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"

using namespace board;
namespace ids = board::bubbleIdTable;
using eng::anim::Armature;

namespace {
// Counted on top of the level's own shots by `hostshowAddStepEnd`: a level with 20 shots left goes
// to 23.
constexpr int STEP_PLUS_SHOTS = 3;  ///< shots the step-plus booster adds
}

void hostLevelScene::hostSetCanmove(bool on) {
    flowLog.push_back(std::string("hostSetCanmove(") + (on ? "true" : "false") + ")");
    if (!m_rules) return;
    // The first switch-on is also what starts play on a new board. `hostNextUltimate` clears
    // `m_playing`, so each later palace passes through `beginPlay` again.
    if (on && !m_playing) beginPlay();
    const bool move = on && !gameOver && !m_rules->gameWin && !m_stageCleared;
    // While the wand's strip is up the board stays still; its end gives this back.
    if (m_wandArmed) m_moveAfterWand = move;
    else m_rules->canMove = move;
    if (!on) touchCancelled();
}

void hostLevelScene::hostSetPause(bool on) {
    paused = on;
    if (on) touchCancelled();
}

void hostLevelScene::hostSetCanSwap(bool on) {
    if (m_rules) m_rules->canSwapWaitBubbles = on;
}

// The sound service reads the player's switch at every cue, so the effects follow it already.
void hostLevelScene::hostSetSoundEnable(bool) {}

// Makes at most the first two waiting bubbles visible; a third in the queue stays as it is, and a
// bubble without a sprite is passed over.
void hostLevelScene::hostSetShowWaiteBubble() {
    flowLog.push_back("hostSetShowWaiteBubble");
    if (!m_rules) return;
    const BubbleList& q = model().waitBubbles;
    for (std::size_t i = 0; i < q.size() && i < 2; ++i) {
        if (eng::Node* n = spriteOf(*q[i])) n->setVisible(true);
    }
    redye(true);
}

void hostLevelScene::hostShowBossFirstEnter() {
    flowLog.push_back("hostShowBossFirstEnter");
    if (!m_rules) return;
    // An endless run takes neither branch, so it gets no boss and no `showAddStep`. On a map level
    // the HUD is answered at once unless there is a boss to bring in first.
    if (!m_endless && model().levelType == LevelType::Bosses && !model().bossBubbles.empty()) {
        // The boss takes its colour and place; its arrival answers with showAddStep.
        m_rules->showBossEnter();
        cue("playBossLaugh");
        return;
    }
    if (!m_endless) m_hud.showAddStep();
}

void hostLevelScene::hostshowAddStepEnd() {
    flowLog.push_back("hostshowAddStepEnd");
    // Index 2 is the step-plus flag: `hostSetSkillEnable` stores magma, eidolon and step plus at
    // 0, 1 and 2.
    if (!m_rules || m_endless || !model().skillEnable[2]) return;
    model().shootNum += STEP_PLUS_SHOTS;
    shotsChanged(model().shootNum);
}

void hostLevelScene::hostCallangelBubble() {
    flowLog.push_back("hostCallangelBubble");
    if (m_endless) return;
    // Without the eidolon booster the HUD still gets its answer, and at once, because its start
    // chain waits for it. With the booster the answer comes when the fairy's animation completes.
    if (!m_rules || !model().skillEnable[1]) {
        m_hud.angelBubbleFirstEnd();
        return;
    }
    angelBubble([this] { m_hud.angelBubbleFirstEnd(); });
}

void hostLevelScene::angelBubble(std::function<void()> done) {
    flowLog.push_back("angelBubble");
    auto fairy = Armature::create("fairy");
    fairy->setPosition({static_cast<float>(model().shooterPos().x), static_cast<float>(model().shooterPos().y + 300)});
    addChild(fairy, 3);
    // The callback is kept by the fairy's own animation, so it holds a `NodeRef` and tests it; an
    // owning pointer there would keep the fairy alive through itself.
    eng::NodeRef<Armature> ref(fairy.get());
    fairy->getAnimation().setMovementEventCallFunc(
        [ref, done](Armature&, eng::anim::MovementEventType type, const std::string& movement) {
            if (type != eng::anim::MovementEventType::Complete || movement != "stand") return;
            if (Armature* a = ref.get()) a->removeFromParent();
            if (done) done();
        });
    fairy->play("stand");
    // The bubbles are turned right away, while the fairy is still playing; only `done` waits for
    // the end of "stand".
    angelTurn(angelCandidates(), *m_random);
}

void hostLevelScene::hostSetSkillEnable(bool magma, bool eidolon, bool stepPlus) {
    if (m_rules) model().skillEnable = {magma, eidolon, stepPlus};
}

void hostLevelScene::onSkill(int skill) {
    flowLog.push_back("onSkill(" + std::to_string(skill) + ")");
    if (!m_rules || model().waitBubbles.empty()) return;
    Board& m = model();
    if (skill == 1) {
        // The fire ball takes the shooter's place; a second press puts it away unspent.
        if (m.waitBubbles.front()->id != ids::RAINBOW) {
            // The ball is an extra bubble in the queue, so the count rises with it: 12 shots
            // become 13, and putting the ball away brings back 12. Without this, arming it would
            // cost an ordinary shot.
            ++m.shootNum;
            bubbleInfo& b = m.createWaitBubble(ids::RAINBOW, true);
            waitBubbleAt(b, true, true);
            // The bubble that was on the shooter is now second and moves to the waiting place. The
            // one that waited there is third and is hidden, as just two are shown.
            if (m.waitBubbles.size() > 1) moveWaitBubble(*m.waitBubbles[1], false);
            if (m.waitBubbles.size() > 2)
                if (eng::Node* third = spriteOf(*m.waitBubbles[2])) third->setVisible(false);
        } else {
            bubbleInfo* ball = m.waitBubbles.front();
            --m.shootNum;
            // The sprite goes while the ball is still in the queue. After the erase the indexes
            // have shifted down: the old hidden third is now at 1 and is placed as the waiting
            // bubble, and the front one returns to the shooter.
            spriteOff(*ball);
            m.waitBubbles.erase(m.waitBubbles.begin());
            if (m.waitBubbles.size() > 1) waitBubbleAt(*m.waitBubbles[1], false, true);
            if (!m.waitBubbles.empty()) moveWaitBubble(*m.waitBubbles.front(), true);
        }
        redye(true);
        changeSightLineColor();
    } else if (skill == 2) {
        m_iceArmed = !m_iceArmed;
    } else if (skill == 3) {
        // The HUD's strip now asks to confirm: the wand's bubbles are marked and nothing is
        // fired meanwhile, as on the map level's own strip.
        putWandAway();
        m_wandArmed = true;
        m_wandAims = wandAims();
        m_wandMarks = markWandAims(m_wandAims);
        // Read after `putWandAway` has given back an earlier press's value. Otherwise a second
        // press would save the false set by the first, and the board would stay still once the
        // strip is gone.
        m_moveAfterWand = m_rules->canMove;
        m_rules->canMove = false;
        touchCancelled();
    }
}

// Can be called with no wand armed: marks and aims are cleared either way, but `canMove` is
// touched only when the wand was holding it.
void hostLevelScene::putWandAway() {
    for (auto& mark : m_wandMarks)
        if (eng::Node* n = mark.get()) n->removeFromParent();
    m_wandMarks.clear();
    m_wandAims.clear();
    if (!m_wandArmed) return;
    m_wandArmed = false;
    // The saved value may be out of date, since the run can end while the strip is up; the end
    // states are therefore tested again before play is given back.
    if (m_rules) m_rules->canMove = m_moveAfterWand && !gameOver && !m_rules->gameWin && !m_stageCleared;
}

void hostLevelScene::useSkill(int skill) {
    flowLog.push_back("useSkill(" + std::to_string(skill) + ")");
    if (!m_rules) return;
    Board& m = model();
    if (skill == 3) {
        // The wand: its marked bubbles take one new colour.
        const BubbleList aims = m_wandAims;
        // Must follow the copy above, because it empties `m_wandAims`; the recolour then works
        // from the copy.
        putWandAway();
        wandRecolour(aims, m_look);
    } else if (skill == 4) {
        // Takes the last shot back onto the shooter.
        bubbleInfo* last = m.lastBubble;
        if (!last) return;
        // `lastBubble` counts only while it is among the bubbles shown on the board. If it has
        // left them, the skill changes nothing.
        const auto& shown = m.showBubbles();
        if (std::find(shown.begin(), shown.end(), last) == shown.end()) return;
        if (spriteOf(*last)) spriteOff(*last);
        m.removeFromBoard(*last);
        const int id = last->id;
        // Forgotten here so that a second use cannot take the same bubble back again.
        m.lastBubble = nullptr;
        // The shot is given back with its bubble: 7 left become 8, and the HUD is told below.
        ++m.shootNum;
        bubbleInfo& b = m.createWaitBubble(id, true);
        waitBubbleAt(b, true, true);
        if (m.waitBubbles.size() > 1) moveWaitBubble(*m.waitBubbles[1], false);
        if (m.waitBubbles.size() > 2)
            if (eng::Node* third = spriteOf(*m.waitBubbles[2])) third->setVisible(false);
        shotsChanged(m.shootNum);
        changeSightLineColor();
    }
}

void hostLevelScene::useSkillCancel(int skill) {
    flowLog.push_back("useSkillCancel(" + std::to_string(skill) + ")");
    if (skill == 3) putWandAway();
}

void hostLevelScene::hostSetshowTimeAni(bool) {
    flowLog.push_back("hostSetshowTimeAni");
    m_showTime = true;
    if (m_rules) m_rules->canMove = false;
}

void hostLevelScene::hostSetshowTimeAniEnd(bool) { flowLog.push_back("hostSetshowTimeAniEnd"); }

// Moves the rules' clock on by 0.2 for each shot left plus one more step, so 5 shots left advance
// it by 1.2. Before the goal is reached it does nothing but log.
void hostLevelScene::hostSkip(int) {
    flowLog.push_back("hostSkip");
    // The remaining bonus shots fly at once.
    if (m_rules && m_rules->gameWin) m_rules->clock().advance(0.2 * (model().shootNum + 1));
}

void hostLevelScene::buyShootNumEnd(int shots) {
    flowLog.push_back("buyShootNumEnd(" + std::to_string(shots) + ")");
    if (!m_rules) return;
    gameOver = false;
    if (m_endless) {
        // An endless run has no shot count to refill; here `shots` only sets how far the board is
        // lifted, for example 5 asks for 6 lines above the red line.
        reviveBoard(shots);
    } else {
        model().shootNum += std::max(shots, 0);
        shotsChanged(model().shootNum);
    }
    m_rules->canMove = true;
}

void hostLevelScene::hostNextUltimate() {
    flowLog.push_back("hostNextUltimate");
    if (!m_endless) return;
    if (m_stage >= ULTIMATE_STAGES) {
        endRun();
        return;
    }
    // The total is taken while the finished palace's board still exists; `dropBoard` comes after
    // it.
    m_scoreBefore = totalScore();
    dropBoard();
    // Raised before the build, so `buildPalace` and its log line speak of the new palace. A failed
    // build ends the run instead of leaving it without a board.
    ++m_stage;
    std::string error;
    if (!buildPalace(&error)) {
        eng::log("hostLevelScene: palace {} could not be built: {}", m_stage, error);
        endRun();
        return;
    }
    m_playing = false;
    m_hud.setStage(m_stage);
    // Forced, because the last progress and warning sent belong to the palace before and could
    // equal the new ones by chance.
    sendEndlessState(true);
    // The new board scrolls in; the HUD is already up, so play begins once it rests.
}

void hostLevelScene::beginPlay() {
    m_playing = true;
    hostSetShowWaiteBubble();
    if (m_rules) m_rules->canMove = !gameOver && !m_stageCleared;
}

void hostLevelScene::goMainMenu() {
    flowLog.push_back("runMainMenuScene");
    m_hud.runMainMenuScene();
}
