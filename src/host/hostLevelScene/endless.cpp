// The endless run's rules (hostLevelScene.md): palaces in order, unlimited shots, the board
// coming down after dry shots, the red line, the warning, progress and the palace's end.
#include "host/hostLevelScene.h"

#include <algorithm>
#include <cmath>

#include "app/MyApp.h"
#include "app/board/constants.h"
#include "engine/base/Log.h"

using namespace board;

namespace {
constexpr double RED_LINE_ABOVE_SHOOTER = 87;  ///< design pixels: the bottom HUD draws it there
constexpr double WARNING_LINES = 2;             ///< the warning shows within this many lines
constexpr int WARNING_STATE = 3;

/// Lines a revive leaves between the lowest bubble and the red line: more for a bigger revive.
int reviveLines(int shots) { return shots >= 10 ? 8 : shots >= 5 ? 6 : 4; }
}  // namespace

double hostLevelScene::redLineY() const {
    return m_rules ? m_rules->model().shooterPos().y + RED_LINE_ABOVE_SHOOTER : 0;
}

double hostLevelScene::lowestBubbleY() const {
    if (!m_rules) return 0;
    double lowest = m_rules->cellToScene({0, 0}).y;
    for (const bubbleInfo* b : m_rules->model().showBubbles()) lowest = std::min(lowest, m_rules->cellToScene(b->cell()).y);
    return lowest;
}

bool hostLevelScene::crossedRedLine() const {
    if (!m_rules) return false;
    // A board rising after a revive has not crossed, even while it is still low.
    const double fall = m_rules->restHeight ? m_rules->gridPos.y - *m_rules->restHeight : 0;
    return lowestBubbleY() < redLineY() && lowestBubbleY() - fall < redLineY();
}

double hostLevelScene::progress() const {
    if (!m_rules) return 0;
    const int done = m_rules->clearedTotal + m_rules->fallenTotal;
    return std::min(100.0, 100.0 * done / std::max(1, palace().clear));
}

void hostLevelScene::descendLine() {
    if (!m_rules || !m_rules->restHeight) return;
    ++m_descended;
    *m_rules->restHeight -= LINE_PITCH;
    m_rules->autoScroll = true;
}

void hostLevelScene::endlessFrame() {
    if (!m_shotPending || !m_rules->atRest() || !m_rules->model().flyBubbles.empty()) return;
    m_shotPending = false;
    endlessShotDone();
}

void hostLevelScene::endlessShotDone() {
    if (gameOver || m_stageCleared) return;
    const int done = m_rules->clearedTotal + m_rules->fallenTotal;
    if (done > m_clearedAtShot) {
        m_dryShots = 0;
    } else if (++m_dryShots >= palace().descend) {
        m_dryShots = 0;
        descendLine();
    }
    sendEndlessState(false);
    if (progress() >= 100) {
        m_stageCleared = true;
        m_rules->canMove = false;
        touchCancelled();
        flowLog.push_back("showUltimateAward(" + std::to_string(m_stage) + ")");
        m_hud.showUltimateAward(m_stage);
    }
}

void hostLevelScene::sendEndlessState(bool force) {
    if (!m_rules) return;
    const double p = std::floor(progress());
    if (force || p != m_sentProgress) {
        m_sentProgress = p;
        m_hud.setProgress(p);
    }
    // Measured where the board will rest, so the warning comes as the board starts down.
    const double fall = m_rules->restHeight ? m_rules->gridPos.y - *m_rules->restHeight : 0;
    const double gap = lowestBubbleY() - fall - redLineY();
    const int state = gap <= WARNING_LINES * LINE_PITCH ? WARNING_STATE : 0;
    if (force || state != m_sentState) {
        m_sentState = state;
        m_hud.setUltimateState(state);
    }
}

void hostLevelScene::reviveBoard(int shots) {
    if (!m_rules || !m_rules->restHeight) return;
    const double fall = m_rules->gridPos.y - *m_rules->restHeight;
    const double lowestAtRest = lowestBubbleY() - fall;
    const double want = redLineY() + reviveLines(shots) * LINE_PITCH;
    if (lowestAtRest < want) {
        *m_rules->restHeight += want - lowestAtRest;
        m_rules->autoScroll = true;
    }
    m_dryShots = 0;
    m_rules->startShootAll = false;
    sendEndlessState(true);
}

void hostLevelScene::endRun() {
    if (m_rules) m_rules->canMove = false;
    flowLog.push_back("showUltimateWinLayer");
    m_hud.showUltimateWinLayer();
}
