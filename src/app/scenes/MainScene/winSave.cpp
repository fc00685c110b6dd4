#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"

bool MainScene::saveWin(userData& store, int level, int starCount, long long score) {
    if (level < 1 || level > LEVEL_MAX) return false;
    ::userInfo& rec = store.userInfo;
    const bool first = rec.levelData[level] == -1;
    if (starCount > rec.levelData[level]) rec.levelData[level] = starCount;
    if (level + 1 <= LEVEL_MAX && rec.levelData[level + 1] < -1) rec.levelData[level + 1] = -1;
    rec.levelLoseCount[level] = 0;
    if (score > rec.levelScore[level]) rec.levelScore[level] = score;
    // The energy catch-up stores the whole record, also while unlimited energy runs: a won
    // level is never left waiting in memory.
    store.updateUserEng();
    return first;
}

void MainScene::showGameWin() {
    m_app.gameSound().stopFeit2();
    m_app.umengTool().recordFinshLevel(level);
    firstPass = saveWin(m_app.userData(), level, m_rules->starCount, m_rules->score);
    showStory3();
}
