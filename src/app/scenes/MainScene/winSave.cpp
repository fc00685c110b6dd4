/*
 * Saves a won level through levelChainRules, keeps the result of that save in firstPass, and only
 * then goes on to showStory3.
 */
#include "app/MyApp.h"
#include "app/levelChainRules.h"
#include "app/scenes/MainScene/MainScene.h"

bool MainScene::saveWin(userData& store, int level, int starCount, long long score) {
    return levelChainRules::saveWin(store, level, starCount, score);
}

void MainScene::showGameWin() {
    m_app.gameSound().stopFeit2();
    m_app.umengTool().recordFinshLevel(level);
    firstPass = saveWin(m_app.userData(), level, m_rules->starCount, m_rules->score);
    showStory3();
}
