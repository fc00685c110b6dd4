/*
 * Builds the bar shown over a running level and keeps its score, star, goal and stage displays
 * current. create() makes the layer and then runs build(), which loads the map or the endless bar,
 * caches pointers into that layout, and schedules the level-start picture and the frame tick.
 * Later calls push new values into those cached nodes. The score thresholds and the needCount and
 * levelNeed pair set up here also steer the star and goal animations, so build() has to run before
 * any setter.
 */
#include "app/layers/mainTopLayer.h"

#include <algorithm>
#include <string>

#include "app/MyApp.h"
#include "app/gameSound.h"
#include "app/levelScenery.h"
#include "app/looseValue.h"
#include "app/popupFactory.h"
#include "app/umengTool.h"
#include "app/userData/constants.h"
#include "app/userData/userData.h"
#include "app/layers/zOrder.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/levelHost.h"

#include <nlohmann/json.hpp>

namespace {

// Seconds an endless run waits before it is recorded and its picture is taken; a map level uses a
// delay of 0.
constexpr double ENDLESS_CAPTURE_DELAY = 5;
constexpr const char* CAPTURE_FILE = "shareBackBg.jpg";

}  // namespace

std::shared_ptr<mainTopLayer> mainTopLayer::create(MyApp& app) {
    // build() is kept out of the constructor so that it works on a complete object already held by
    // a shared_ptr.
    auto layer = std::make_shared<mainTopLayer>(app);
    layer->build();
    return layer;
}

mainTopLayer::mainTopLayer(MyApp& app) : m_app(app) {}
mainTopLayer::~mainTopLayer() = default;

levelHost* mainTopLayer::host() { return levelHostOf(*this); }

eng::Vec2 mainTopLayer::designOrigin() const {
    return levelScenery::designOrigin(m_app.director().getVisibleCenter());
}

// Where the goal fly-ins end. It is a fixed offset from the visible centre, not read from the
// layout, so moving the goal label in the layout does not move it. A centre of (320, 480) gives
// (525, 1010).
eng::Vec2 mainTopLayer::goalPoint() const {
    const eng::Vec2 c = m_app.director().getVisibleCenter();
    return {c.x + 205, c.y + 530};
}

bool mainTopLayer::build() {
    userData& store = m_app.userData();
    level = store.curLevel;
    const bool endless = level == ULTIMATE_LEVEL;
    const levelInfo* info = endless ? nullptr : store.getLevelInfo(level);
    // Map levels use bType - 1 held within 0 to 3, so bType 4 gives 3 and a larger value gives 3
    // as well. A missing row counts as 0, and 4 is kept for the endless mode.
    levelType = endless ? 4 : (info ? std::clamp(info->bType - 1, 0, 3) : 0);
    if (!endless && !info) eng::log("mainTopLayer: level {} has no configuration row; a plain bar it is", level);
    m_app.addSpriteSheet("level_ui");
    m_app.addSpriteSheet("shop_icons");
    m_app.addSpriteSheet("top_hud");

    // Handlers first, so the bar binds them as it loads.
    uiBar.setHandler("but_pause", [this](eng::ui::Button&) { onPause(); });
    uiBar.setHandler("btn_sound", [this](eng::ui::Button&) { onSound(); });
    uiBar.setHandler("btn_music", [this](eng::ui::Button&) { onMusic(); });
    uiBar.setHandler("btn_back", [this](eng::ui::Button&) { onBack(); });
    uiBar.setHandler("btn_again", [this](eng::ui::Button&) { onRetry(); });
    uiBar.setHandler("but_help", [this](eng::ui::Button&) { initHelpLayer(); });
    uiBar.setHandler("step_but", [this](eng::ui::Button&) { onBuyStep(); });
    uiBar.setHandler("but_skill_01", [this](eng::ui::Button&) { onSkill1(); });
    uiBar.setHandler("but_skill_02", [this](eng::ui::Button&) { onSkill2(); });
    uiBar.setHandler("but_skill_03", [this](eng::ui::Button&) { onSkill3(); });
    uiBar.setHandler("but_skill_04", [this](eng::ui::Button&) { onSkill4(); });
    if (endless) {
        uiBar.setHandler("but_skill_05", [this](eng::ui::Button&) { onSkill5(); });
        uiBar.setHandler("but_skill_06", [this](eng::ui::Button&) { onSkill6(); });
    }

    const eng::Vec2 o = designOrigin();
    auto bar = uiBar.load(endless ? "ui_infinite_bar" : "ui_bar");
    // An empty node stands in when the layout does not load, so the positioning and addChild below
    // still have something to act on.
    if (!bar) bar = eng::Node::create();
    bar->setPosition(o);
    addChild(bar, 10);
    m_barRoot = bar;
    if (endless) {
        auto effect = uiWarning.load("effect_light_warning");
        if (!effect) effect = eng::Node::create();
        effect->setPosition(o);
        effect->setVisible(false);
        addChild(effect, 10);
        warning = effect;
        // The callback is stored in the user data and may be called after this layer is gone, so
        // it tests the reference before using this.
        eng::NodeRef<eng::Node> self(this);
        store.back_delegate = [self, this] {
            if (self) enterBack();
        };
        readStageCount();
    }

    placeSkillFaces();
    // Rest position of the stage marker, read before setProgress() first moves it; every later
    // position is measured from here.
    if (endless)
        if (eng::Node* marker = uiBar.find("stageLayer")) progressOrg = marker->getPosition().x;

    bool review = false;
    // The step button needs an answer that reads as 1. No answer, or a value that is not a number,
    // leaves it hidden.
    if (auto answer = m_app.umengTool().getIsReview()) review = loose::intOr(answer->value, 0) == 1;
    uiBar.node("step_but_layer").setVisible(review);

    menuAnimationManager = &uiBar.timelines();

    if (levelType == 3 || endless) m_app.gameSound().playBossBgm();
    else m_app.gameSound().playNormalBgm();
    for (int i = 1; i <= 4; ++i) uiBar.node("icon" + std::to_string(i)).setVisible(!endless && i == levelType + 1);

    freeRetryCount = 0;
    // Cleared before the grants below, which set only the counters they concern.
    freeSkill1 = freeSkill2 = freeSkill3 = freeSkill4 = 0;
    skillEnable = store.skillEnable;
    lastBubble = -1;
    silence = 0;
    if (!endless) {
        grantPrivilege(store.getConstellAward());
        // Map levels begin with one free revive, which buyShootNum() spends before it considers
        // the other shot counts. An endless run begins with none.
        freeRetryCount = 1;
        grantTutorialUses();
    }

    // Input starts locked: while canMove is false the skill buttons return at once and enterBack()
    // does not open the pause menu.
    canMove = false;
    setSkillUI();

    scoreLabel = &uiBar.get<eng::Label>("number_score");
    scoreLabel->setString("0");
    victoryConditionsLabel = &uiBar.get<eng::Label>("number_goal");
    levelNeed = 0;
    score_bar = dynamic_cast<eng::Sprite*>(uiBar.find("bar_grade"));
    m_barCut.attach(score_bar);
    // Stays hidden until the first setScore() call shows it.
    uiBar.node("bar_grade").setVisible(false);
    soundOff = &uiBar.node("sound");
    musicOff = &uiBar.node("music");
    soundOff->setVisible(!store.userInfo.sound);
    musicOff->setVisible(!store.userInfo.music);
    needCount = 0;
    starCount = 0;
    // star[n - 1] is the node that showStarAnimation(n) hides when star n lands.
    for (int i = 0; i < 3; ++i) star[static_cast<size_t>(i)] = &uiBar.node("star" + std::to_string(i + 1) + "_out");
    skill1state = skill2state = skill3state = skill4state = false;

    if (!endless) {
        score1 = info ? info->star1Num : 1;
        score2 = info ? info->star2Num : 2;
        score3 = info ? info->star3Num : 3;
        if (score3 <= 0) score3 = 1;  // a row without thresholds must not divide by zero
        const double s3 = static_cast<double>(score3);
        // Places the first two stars along the bar in proportion to the third threshold. With
        // thresholds 1000, 2000 and 3000 they stand at x = 21.5 + 75 = 96.5 and 21.5 + 150 =
        // 171.5.
        uiBar.node("star1").setPosition({static_cast<float>(21.5 + 225 * static_cast<double>(score1) / s3), 19});
        uiBar.node("star2").setPosition({static_cast<float>(21.5 + 225 * static_cast<double>(score2) / s3), 19});
        m_app.umengTool().recordStarLevel(level);
        // One tick later, so the capture shows the bar over the board, not a half-built layer.
        scheduleOnce("shareCapture", [this](double) { captureScreen(); }, 0);
    } else {
        // Fixed thresholds for the endless run. They decide only the stars there, because
        // setScore() returns before filling the bar.
        score1 = 10;
        score2 = 20;
        score3 = 30;
        scheduleOnce("shareCapture", [this](double) {
            m_app.umengTool().recordStarLevel("u_1");
            captureScreen();
        }, ENDLESS_CAPTURE_DELAY);
    }

    cd5 = cd6 = 0;
    // Started last, so the first tick finds the labels, thresholds and cooldowns already set.
    scheduleUpdate([this](double dt) { onEnterFrame(dt); });
    return true;
}

// On either failure the reason is logged and ultimateLevelCount keeps the value it had.
void mainTopLayer::readStageCount() {
    auto text = m_app.files().readFile("ultimateLevel.json");
    if (!text) {
        eng::log("mainTopLayer: no stage list: {}", text.error);
        return;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
    // array and so ends in the branch below.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        eng::log("mainTopLayer: \"ultimateLevel.json\" is not a list of stages");
        return;
    }
    ultimateLevelCount = static_cast<int>(list.size());
}

// Award numbers and skill numbers do not run in step: award 2 frees skill 1, 3 frees skill 4 and 4
// frees skill 3. Other values grant nothing.
void mainTopLayer::grantPrivilege(int privilege) {
    switch (privilege) {
        case 1: freeRetryCount = 1; break;
        case 2: freeSkill1 = 1; break;
        case 3: freeSkill4 = 1; break;
        case 4: freeSkill3 = 1; break;
        default: break;
    }
}

// Some levels give the free use only to a player who owns none of the item, while 7, 19, 21 and 24
// give it regardless. The counters are set to 1, not raised, so an award for the same skill does
// not add up to two.
void mainTopLayer::grantTutorialUses() {
    userData& store = m_app.userData();
    if (store.userInfo.levelData[level] != -1) return;  // only a level's first play
    auto owns = [&store](const char* id) { return store.getPorpNum(id) > 0; };
    switch (level) {
        case 6: if (!owns("10001")) freeSkill1 = 1; break;
        case 21: freeSkill1 = 1; break;
        case 44: if (!owns("10002")) freeSkill2 = 1; break;
        case 7: case 19: case 24: freeSkill2 = 1; break;
        case 20: if (!owns("10003")) freeSkill3 = 1; break;
        case 10: if (!owns("10004")) freeSkill4 = 1; break;
        default: break;
    }
}

void mainTopLayer::captureScreen() {
    std::string path = m_app.files().writableFolder();
    // Adds the separator only when the folder lacks one; an empty folder leaves the bare file
    // name.
    if (!path.empty() && path.back() != '/') path += '/';
    path += CAPTURE_FILE;
    const eng::Status written = m_app.screenCapture().capture(path);
    if (!written) {
        eng::log("mainTopLayer: no level-start picture: {}", written.error);
        return;
    }
    // Set only after a successful capture, so a failed one leaves the earlier path in place.
    if (levelHost* h = host()) h->gameData().shareBackBg = path;
}

// Returns null for numbers outside 1 to 4, or 1 to 6 in an endless run, and also when the layout
// has no such node.
eng::Node* mainTopLayer::skillLockNode(int skill) {
    const int last = isEndless() ? 6 : 4;
    if (skill < 1 || skill > last) return nullptr;
    return uiBar.find("skill" + std::to_string(skill) + "_lock");
}

std::optional<eng::Vec2> mainTopLayer::skillLockPosition(int skill) {
    eng::Node* lock = skillLockNode(skill);
    if (!lock || !lock->getParent()) return std::nullopt;
    // The lock's own position is relative to its parent, so the parent does the conversion.
    return lock->getParent()->convertToWorldSpace(lock->getPosition());
}

// ---- score, stars and counters ----

void mainTopLayer::setScore(long long n) {
    score = n;
    const std::string text = std::to_string(n);
    if (scoreLabel) scoreLabel->setString(text);
    if (score_end_layer)
        if (auto* l = dynamic_cast<eng::Label*>(score_end.find("text_score"))) l->setString(text);

    // Thresholds must be exceeded, not just met: with score1 at 1000, a score of 1000 earns
    // nothing and 1001 earns the first star. The starCount tests keep a star's sound and animation
    // from starting again on each update within the same tier.
    long long barValue = n;
    if (n > score3) {
        barValue = score3;
        if (starCount < 3) {
            m_app.gameSound().playGetStar3();
            showStarAnimation(3);
        }
        starCount = 3;
    } else if (n > score2) {
        if (starCount < 2) {
            m_app.gameSound().playGetStar2();
            showStarAnimation(2);
        }
        starCount = 2;
    } else if (n > score1) {
        if (starCount < 1) {
            m_app.gameSound().playGetStar1();
            showStarAnimation(1);
        }
        starCount = 1;
    }

    if (!score_bar) return;
    score_bar->setVisible(true);
    // In an endless run the bar shows stage progress and belongs to setProgress(), so the score
    // must not refill it.
    if (isEndless()) return;
    // barValue was capped at score3 and is raised to 0 here, so the fraction stays within 0 to 1.
    // The casts avoid integer division: 1500 of 3000 gives 0.5, not 0.
    m_barCut.fill(static_cast<double>(std::max<long long>(barValue, 0)) / static_cast<double>(score3));
}

void mainTopLayer::showGoalCount(int n) {
    if (victoryConditionsLabel) victoryConditionsLabel->setString(std::to_string(n) + "/" + std::to_string(levelNeed));
}

void mainTopLayer::setLevelNeed(int n) {
    levelNeed = n;
    if (victoryConditionsLabel) victoryConditionsLabel->setString("0/" + std::to_string(n));
}

// levelNeed must be set first, since it caps the count: 7 against a need of 6 stores 6.
// getTopStar() tests the two for equality and relies on that cap. For types 1 and 2 the label is
// left to the landing callbacks.
void mainTopLayer::setLevelNeedend(int n) {
    needCount = std::min(n, levelNeed);
    if (levelType == 0 || levelType == 3) showGoalCount(needCount);
}

// Switches the icon only; levelType keeps the value from build(). A t outside 0 to 3 hides all
// four icons.
void mainTopLayer::setLevelType(int t) {
    for (int i = 1; i <= 4; ++i)
        if (eng::Node* icon = uiBar.find("icon" + std::to_string(i))) icon->setVisible(i == t + 1);
}

// The marker is placed from progressOrg plus the filled width, not moved from where it stands, so
// repeated calls do not drift. An origin of 40 and a width of 90 put it at x = 130.
void mainTopLayer::setProgress(double percent) {
    const double p = std::clamp(percent, 0.0, 100.0);
    const float width = m_barCut.fill(p / 100);
    if (eng::Node* marker = uiBar.find("stageLayer")) marker->setPosition({progressOrg + width, marker->getPosition().y});
}

void mainTopLayer::setStage(int n) {
    ultimateStage = n;
    if (auto* l = dynamic_cast<eng::Label*>(uiBar.find("stage"))) l->setString(std::to_string(n));
}

void mainTopLayer::setUltimateState(int s) {
    // warning is filled only for an endless run, so on a map level this does nothing.
    if (eng::Node* w = warning.get()) w->setVisible(s == 3);
}

// ---- the goal-reached panel ----

void mainTopLayer::playShowTime() {
    // Several landings can ask for the panel; only the first gets past this flag.
    if (showTime) return;
    levelHost* h = host();
    if (h) h->hostSetCanmove(false);
    showGoalCount(levelNeed);
    // Set before the panel loads, so a failed load still counts as entered. score_end_layer then
    // stays empty, and setScore() and runAni() skip the panel.
    showTime = true;
    if (h) h->hostSetshowTimeAniEnd(true);
    score_end.setHandler("but_skip", [this](eng::ui::Button&) { onSkip(); });
    auto panel = score_end.load("score_end");
    if (!panel) return;
    panel->setPosition(designOrigin());
    addChild(panel, zOrder::HUD_SCORE_PANEL);
    score_end_layer = panel;
    if (auto* l = dynamic_cast<eng::Label*>(score_end.find("text_score"))) l->setString(std::to_string(score));
    score_end.timelines().play("in");
}

void mainTopLayer::onSkip() {
    if (levelHost* h = host()) h->hostSkip(0);
}

// ---- help and step buttons ----

void mainTopLayer::initHelpLayer() { m_app.popups().open("itemHelpLayer", *this, zOrder::READY_POPUP); }

// Opens the same popup as the lost-level chain, but with empty callbacks and without touching
// m_loseState, so closing it neither revives nor moves that chain on.
void mainTopLayer::onBuyStep() {
    popupSlots slots;
    slots.retry = [] {};
    slots.close = [] {};
    auto popup = m_app.popups().open("loseStepLayer", *this, zOrder::END_OF_LEVEL_DIALOG,
                                     {{"flag", 3}, {"levelType", levelType}}, slots);
    loseStepLayer = popup;
}
