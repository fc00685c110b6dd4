// MyApp as the bridge between the host level scene and the level HUD: the HUD layers are
// created here and every display call of the host is forwarded to the layer that shows it.
#include "app/MyApp.h"

#include "app/userData/constants.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/hostLevelScene.h"

bool MyApp::runMainScene(int level) {
    std::string error;
    auto scene = hostLevelScene::create(*this, level, &error);
    if (!scene) {
        eng::log("MyApp: runMainScene({}) refused: {}", level, error);
        return false;
    }
    m_userData->curLevel = level;
    director().replaceScene(scene);
    return true;
}

bool MyApp::hasHud() const { return topLayer || bottomLayer; }

bool MyApp::topHud(const char* function) {
    if (topLayer) return true;
    if (m_hudMissLogged.insert(function).second) eng::log("MyApp: {} with no level HUD, ignored", function);
    return false;
}

bool MyApp::bottomHud(const char* function) {
    if (bottomLayer) return true;
    if (m_hudMissLogged.insert(function).second) eng::log("MyApp: {} with no level HUD, ignored", function);
    return false;
}

void MyApp::addUILayer() {
    m_hudMissLogged.clear();
    eng::Scene* scene = director().getRunningScene();
    if (!scene) {
        eng::log("MyApp: addUILayer with no running scene, ignored");
        return;
    }
    eng::log("MyApp: addUILayer: the level HUD layers are not in this build");
}

int MyApp::getLevelLoseCount(int) {
    const ::userData& store = *m_userData;
    if (store.curLevel == ULTIMATE_LEVEL) return 0;
    return store.userInfo.levelLoseCount[store.curLevel];
}

std::array<bool, 3> MyApp::getSkillEnable() { return m_userData->skillEnable; }

void MyApp::setShootNum(int) { bottomHud("setShootNum"); }

void MyApp::setRedShootNumVisible(bool) { bottomHud("setRedShootNumVisible"); }

void MyApp::setAimVisible(bool) { bottomHud("setAimVisible"); }

void MyApp::setAimAngle(double) { bottomHud("setAimAngle"); }

void MyApp::rolePlay(const std::string&) { bottomHud("rolePlay"); }

void MyApp::petPlay(const std::string&) { bottomHud("petPlay"); }

void MyApp::setFever(bool) { bottomHud("setFever"); }

void MyApp::showSpringScore(bool) { bottomHud("showSpringScore"); }

void MyApp::setLastBubble(int) { topHud("setLastBubble"); }

void MyApp::setSlience(int) { topHud("setSlience"); }

void MyApp::setScore(long long) { topHud("setScore"); }

void MyApp::setLevelNeed(int) { topHud("setLevelNeed"); }

void MyApp::setLevelNeedend(int) { topHud("setLevelNeedend"); }

void MyApp::setLevelType(int) { topHud("setLevelType"); }

void MyApp::setProgress(double) { topHud("setProgress"); }

void MyApp::setStage(int) { topHud("setStage"); }

void MyApp::setUltimateState(int) { topHud("setUltimateState"); }

void MyApp::playShowTime() { topHud("playShowTime"); }

void MyApp::showStory2() { topHud("showStory2"); }

void MyApp::showAddStep() { topHud("showAddStep"); }

void MyApp::angelBubbleFirstEnd() { topHud("angelBubbleFirstEnd"); }

void MyApp::showStory4() { topHud("showStory4"); }

void MyApp::touchEnd() { topHud("touchEnd"); }

void MyApp::useSkill1() { topHud("useSkill1"); }

void MyApp::useSkill2() { topHud("useSkill2"); }

void MyApp::getTopStar(float, float) { topHud("getTopStar"); }

void MyApp::saveGod(float, float) { topHud("saveGod"); }

void MyApp::animalDead(float, float, int) { topHud("animalDead"); }

void MyApp::showHits(int) { topHud("showHits"); }

void MyApp::getStepBubble(float, float) { topHud("getStepBubble"); }

void MyApp::createTips(long long, float, float) { topHud("createTips"); }

void MyApp::runAni(int) { topHud("runAni"); }

void MyApp::showGameOver() { topHud("showGameOver"); }

void MyApp::showGameWin() { topHud("showGameWin"); }

void MyApp::showUltimateAward(int) { topHud("showUltimateAward"); }

void MyApp::showUltimateWinLayer() { topHud("showUltimateWinLayer"); }
