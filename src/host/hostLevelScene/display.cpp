// The rules' calls around the board, shown by the HUD through the bridge: score, shots, goals,
// fever, pocket scores, the figures, fly-ins, the aim arrow and the end of a level.
#include "host/hostLevelScene.h"

#include <cmath>
#include <numbers>

#include "app/MyApp.h"
#include "app/board/bubble.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"

using namespace board;
namespace ids = board::bubbleIdTable;
using eng::anim::Armature;

namespace {
constexpr double GOAL_FLIGHT_SECONDS = 1.5;  ///< the HUD's fly-in to the goal counter
constexpr int FREEZE_SHOTS = 3;              ///< the ice arrow holds monsters this many shots
constexpr double RESULT_WAIT_SECONDS = 3.0;
}  // namespace

eng::Vec2 hostLevelScene::toScene(Point p, bool onGrid) const {
    if (!onGrid || !m_rules) return {static_cast<float>(p.x), static_cast<float>(p.y)};
    // Grid-node space: turned by the wheel's angle, then moved to the grid node.
    const double a = -m_rules->baseNodeAng * std::numbers::pi / 180.0;
    const double x = p.x * std::cos(a) - p.y * std::sin(a) + m_rules->gridPos.x;
    const double y = p.x * std::sin(a) + p.y * std::cos(a) + m_rules->gridPos.y;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Nothing goes to the HUD before addUILayer: the board is built before the scene runs.
void hostLevelScene::aimShown(bool shown) {
    if (m_hudStarted) m_hud.setAimVisible(shown);
}

void hostLevelScene::aimTurned(double degrees) {
    if (m_hudStarted) m_hud.setAimAngle(degrees);
}

void hostLevelScene::redye(bool shown) {
    Armature* r = dynamic_cast<Armature*>(m_glow.get());
    if (!r || !m_rules) return;
    const BubbleList& q = model().waitBubbles;
    if (!shown || q.empty() || !ids::isColour(q.front()->id)) {
        r->setVisible(false);
        return;
    }
    r->setVisible(true);
    r->play(std::to_string(q.front()->id) + "_redye");
}

void hostLevelScene::scoreChanged(long long score, double) {
    if (m_hudStarted) m_hud.setScore(m_scoreBefore + score);
}

void hostLevelScene::goalChanged(int done, int need) {
    if (m_endless || !m_hudStarted) return;
    m_hud.setLevelNeedend(std::min(done, need));
}

void hostLevelScene::shotsChanged(int shootNum) {
    if (m_endless) {
        // Shots never run out in the endless run.
        if (m_rules && model().shootNum < 100) model().shootNum = 9999;
    } else if (m_hudStarted) {
        m_hud.setShootNum(shootNum);
    }
    if (m_iceArmed && m_rules && m_rules->canMove) {
        m_iceArmed = false;
        m_rules->freeze(FREEZE_SHOTS);
        m_hud.useSkill2();
    }
    if (m_endless && m_rules && !m_rules->gameWin) {
        m_shotPending = true;
        m_clearedAtShot = m_rules->clearedTotal + m_rules->fallenTotal;
    }
}

void hostLevelScene::tips(long long value, Point pos, int, bool onGrid) {
    const eng::Vec2 at = toScene(pos, onGrid);
    m_hud.createTips(value, at.x, at.y);
}

void hostLevelScene::springsRaised(bool up) { m_hud.showSpringScore(up); }

void hostLevelScene::showHits(int combo) { m_hud.showHits(combo); }

void hostLevelScene::feverChanged(bool on) { m_hud.setFever(on); }

void hostLevelScene::figure(bool pet, const std::string& movement) {
    if (pet) m_hud.petPlay(movement);
    else m_hud.rolePlay(movement);
}

void hostLevelScene::goalFly(bubbleInfo& b, std::string_view kind, Done done) {
    const Point p = m_rules->cellToScene(b.cell());
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    if (kind == "topStar") m_hud.getTopStar(x, y);
    else if (kind == "god") m_hud.saveGod(x, y);
    else {
        m_hud.animalDead(x, y, b.id);
        spriteOff(b);
    }
    // The piece counts once the HUD's flight has arrived.
    runAction(eng::Sequence::create(eng::Delay::create(GOAL_FLIGHT_SECONDS), eng::CallFunc::create([done] {
        if (done) done();
    })));
}

void hostLevelScene::bossColour(bubbleInfo& head, int colour) { play(head, "stand_" + std::to_string(colour + 1)); }

void hostLevelScene::bossEnter(bubbleInfo* head, Done done) {
    if (head) play(*head, "stand_" + std::to_string(head->bossColor + 1));
    if (done) done();
}

void hostLevelScene::winSweep() {
    flowLog.push_back("goalReached");
    touchCancelled();
    m_hud.playShowTime();
}

void hostLevelScene::introStart() {
    flowLog.push_back("boardAtRest");
    if (m_endless && m_stage > 1) {
        // A later palace: the HUD is up already, play goes on at once.
        beginPlay();
        return;
    }
    flowLog.push_back("showStory2");
    m_hud.showStory2();
    // Without a HUD nobody answers the start chain: play begins at once.
    if (!m_hud.hasHud()) beginPlay();
}

void hostLevelScene::checkGameOver() {
    if (!m_rules || gameOver || m_rules->gameWin) return;
    if (m_endless) {
        // The board scrolling in from its start is not a crossing.
        if (!m_playing || !crossedRedLine()) return;
    } else if (model().checkWin() || model().shootNum > 0) {
        return;
    }
    gameOver = true;
    m_rules->canMove = false;
    touchCancelled();
    flowLog.push_back("showGameOver");
    m_app.umengTool().recordFailLevel(level);
    m_hud.showGameOver();
}

void hostLevelScene::resultWait() {
    flowLog.push_back("resultWait");
    m_hud.runAni(1);
    m_hud.setRedShootNumVisible(false);
    eng::NodeRef<eng::Node> self(this);
    runAction(eng::Sequence::create(eng::Delay::create(RESULT_WAIT_SECONDS), eng::CallFunc::create([this, self] {
        if (!self) return;
        flowLog.push_back("showGameWin");
        m_hud.showGameWin();
    })));
}

void hostLevelScene::resolutionStarted() {
    if (level == 1) m_hud.touchEnd();
}
