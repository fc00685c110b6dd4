// MyApp as the bridge between the host level scene and the level HUD: the HUD layers are
// created here and every display call of the host is forwarded to the layer that shows it.
#include "app/MyApp.h"

#include "app/layers/mainBottomLayer.h"
#include "app/layers/mainTopLayer.h"
#include "app/userData/constants.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/hostLevelScene.h"

// The scene is created before anything else changes, so a refused level leaves the running scene
// and curLevel as they were.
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

// One living layer is enough, so true does not prove that a call meant for the other layer will
// reach it.
bool MyApp::hasHud() const { return topLayer || bottomLayer; }

// The cast gives nullptr both for an empty reference and for a node of another type. The set of
// names limits the log to one line per function: a hundred setScore calls without a HUD log once.
mainTopLayer* MyApp::topHud(const char* function) {
    if (auto* top = dynamic_cast<mainTopLayer*>(topLayer.get())) return top;
    if (m_hudMissLogged.insert(function).second) eng::log("MyApp: {} with no level HUD, ignored", function);
    return nullptr;
}

// Shares the set of logged names with topHud, which works because each forwarding function passes
// its own name.
mainBottomLayer* MyApp::bottomHud(const char* function) {
    if (auto* bottom = dynamic_cast<mainBottomLayer*>(bottomLayer.get())) return bottom;
    if (m_hudMissLogged.insert(function).second) eng::log("MyApp: {} with no level HUD, ignored", function);
    return nullptr;
}

void MyApp::addUILayer() {
    // Forgetting the logged names lets a call that misses this new HUD later be reported again.
    m_hudMissLogged.clear();
    eng::Scene* scene = director().getRunningScene();
    if (!scene) {
        eng::log("MyApp: addUILayer with no running scene, ignored");
        return;
    }
    auto bottom = mainBottomLayer::create(*this);
    bottom->setPosition({0, 0});
    // The bottom HUD at -2 and the top HUD at 4 leave the orders between them for the scene's
    // other children, such as the playfield's default 0.
    scene->addChild(bottom, -2);
    bottomLayer = eng::NodeRef<eng::Node>(bottom.get());
    auto top = mainTopLayer::create(*this);
    top->setPosition({0, 0});
    scene->addChild(top, 4);
    topLayer = eng::NodeRef<eng::Node>(top.get());
}

// The endless mode returns before the lookup, so ULTIMATE_LEVEL is never used as an index. For
// other levels curLevel must have an entry in levelLoseCount, as no range is tested here.
int MyApp::getLevelLoseCount(int) {
    const ::userData& store = *m_userData;
    if (store.curLevel == ULTIMATE_LEVEL) return 0;
    return store.userInfo.levelLoseCount[store.curLevel];
}

// Returns a copy, so a caller that keeps it does not see later changes to the player data.
std::array<bool, 3> MyApp::getSkillEnable() { return m_userData->skillEnable; }

// The pattern of all the forwarders below: look the layer up at each call, since it can go at any
// time, and pass the value on. A value sent without a HUD is dropped, not stored, so
// setShootNum(12) before addUILayer must be repeated after it.
void MyApp::setShootNum(int shots) {
    if (mainBottomLayer* bottom = bottomHud("setShootNum")) bottom->setShootNum(shots);
}

void MyApp::setRedShootNumVisible(bool visible) {
    if (mainBottomLayer* bottom = bottomHud("setRedShootNumVisible")) bottom->setRedShootNumVisible(visible);
}

void MyApp::setAimVisible(bool visible) {
    if (mainBottomLayer* bottom = bottomHud("setAimVisible")) bottom->setAimVisible(visible);
}

void MyApp::setAimAngle(double degrees) {
    if (mainBottomLayer* bottom = bottomHud("setAimAngle")) bottom->setAimAngle(degrees);
}

void MyApp::rolePlay(const std::string& movement) {
    if (mainBottomLayer* bottom = bottomHud("rolePlay")) bottom->rolePlay(movement);
}

void MyApp::petPlay(const std::string& movement) {
    if (mainBottomLayer* bottom = bottomHud("petPlay")) bottom->petPlay(movement);
}

void MyApp::setFever(bool on) {
    if (mainBottomLayer* bottom = bottomHud("setFever")) bottom->setFever(on);
}

void MyApp::showSpringScore(bool up) {
    if (mainBottomLayer* bottom = bottomHud("showSpringScore")) bottom->showSpringScore(up);
}

// Unlike most forwarders this sets a field of the layer directly, so no layer method runs at this
// moment. setSlience below does the same.
void MyApp::setLastBubble(int value) {
    if (mainTopLayer* top = topHud("setLastBubble")) top->lastBubble = value;
}

void MyApp::setSlience(int value) {
    if (mainTopLayer* top = topHud("setSlience")) top->silence = value;
}

// The score stays a long long all the way, so large totals are not narrowed.
void MyApp::setScore(long long score) {
    if (mainTopLayer* top = topHud("setScore")) top->setScore(score);
}

void MyApp::setLevelNeed(int need) {
    if (mainTopLayer* top = topHud("setLevelNeed")) top->setLevelNeed(need);
}

void MyApp::setLevelNeedend(int done) {
    if (mainTopLayer* top = topHud("setLevelNeedend")) top->setLevelNeedend(done);
}

void MyApp::setLevelType(int type) {
    if (mainTopLayer* top = topHud("setLevelType")) top->setLevelType(type);
}

// The percentage is passed on as it is, with no clamping to 0..100 on this side.
void MyApp::setProgress(double percent) {
    if (mainTopLayer* top = topHud("setProgress")) top->setProgress(percent);
}

void MyApp::setStage(int stage) {
    if (mainTopLayer* top = topHud("setStage")) top->setStage(stage);
}

void MyApp::setUltimateState(int state) {
    if (mainTopLayer* top = topHud("setUltimateState")) top->setUltimateState(state);
}

void MyApp::playShowTime() {
    if (mainTopLayer* top = topHud("playShowTime")) top->playShowTime();
}

void MyApp::showStory2() {
    if (mainTopLayer* top = topHud("showStory2")) top->showStory2();
}

void MyApp::showAddStep() {
    if (mainTopLayer* top = topHud("showAddStep")) top->showAddStep();
}

void MyApp::angelBubbleFirstEnd() {
    if (mainTopLayer* top = topHud("angelBubbleFirstEnd")) top->angelBubbleFirstEnd();
}

void MyApp::showStory4() {
    if (mainTopLayer* top = topHud("showStory4")) top->showStory4();
}

void MyApp::touchEnd() {
    if (mainTopLayer* top = topHud("touchEnd")) top->touchEnd();
}

// Only informs the top HUD; skillEnable in the player data is not changed here.
void MyApp::useSkill1() {
    if (mainTopLayer* top = topHud("useSkill1")) top->useSkill1();
}

void MyApp::useSkill2() {
    if (mainTopLayer* top = topHud("useSkill2")) top->useSkill2();
}

// The point is not converted. Since addUILayer puts the layer at (0, 0), its position adds no
// offset to scene coordinates.
void MyApp::getTopStar(float x, float y) {
    if (mainTopLayer* top = topHud("getTopStar")) top->getTopStar(x, y);
}

void MyApp::saveGod(float x, float y) {
    if (mainTopLayer* top = topHud("saveGod")) top->saveGod(x, y);
}

void MyApp::animalDead(float x, float y, int kind) {
    if (mainTopLayer* top = topHud("animalDead")) top->animalDead(x, y, kind);
}

void MyApp::showHits(int combo) {
    if (mainTopLayer* top = topHud("showHits")) top->showHits(combo);
}

void MyApp::getStepBubble(float x, float y) {
    if (mainTopLayer* top = topHud("getStepBubble")) top->getStepBubble(x, y);
}

void MyApp::createTips(long long score, float x, float y) {
    if (mainTopLayer* top = topHud("createTips")) top->createTips(score, x, y);
}

void MyApp::runAni(int n) {
    if (mainTopLayer* top = topHud("runAni")) top->runAni(n);
}

// Returns nothing, so the host cannot tell from this call whether the result was shown; without a
// top HUD only the log notes it.
void MyApp::showGameOver() {
    if (mainTopLayer* top = topHud("showGameOver")) top->showGameOver();
}

void MyApp::showGameWin() {
    if (mainTopLayer* top = topHud("showGameWin")) top->showGameWin();
}

// The award belongs to the given stage and goes to the top HUD, as do the other endings.
void MyApp::showUltimateAward(int stage) {
    if (mainTopLayer* top = topHud("showUltimateAward")) top->showUltimateAward(stage);
}

void MyApp::showUltimateWinLayer() {
    if (mainTopLayer* top = topHud("showUltimateWinLayer")) top->showUltimateWinLayer();
}
