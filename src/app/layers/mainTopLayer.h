#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/levelScenery.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"

#include <nlohmann/json.hpp>

class MyApp;
class levelHost;
struct configTables;
struct constellTipInfo;
struct popupSlots;
namespace eng {
class Random;
class Label;
class Sprite;
class ProgressTimer;
}  // namespace eng

/// The upper layer of the level HUD on the host's level scene: the top bar with score, stars,
/// goal counter, the pause menu and the skill buttons, plus everything the HUD puts over the
/// board (story and result popups, fly-ins, combo texts). `addUILayer` of MyApp creates it;
/// the host drives it through MyApp's bridge functions and the layer calls the host back
/// through `levelHostOf(*this)` (null outside a level scene: every host call is skipped then).
///
/// The class is split over mainTopLayer/ by concern; each file's methods sit in its own group
/// below, so the files can grow without meeting each other:
///   construction.cpp  building, counters, stars, goal counter, endless bar, goal panel
///   skills.cpp        skill faces and counts, the endless 60 s effects (per-frame update)
///   presses.cpp       skill presses, the buy fallback, the wand strip
///   flyIns.cpp        goal fly-ins, star fly-ins, shot bonus, score tips, combo texts
///   startChain.cpp    the level-start chain and tutorials
///   winChain.cpp      the win chain
///   pause.cpp         pause menu, sound and music, back and retry, background pause
///   gameOver.cpp      game over, revive, lose chain, endless end screen
///   (the endless award board lands beside these)
class mainTopLayer : public eng::Layer {
public:
    /// Builds the layer for the level in `curLevel` of the player data (10000: endless).
    static std::shared_ptr<mainTopLayer> create(MyApp& app);
    explicit mainTopLayer(MyApp& app);
    ~mainTopLayer() override;

    MyApp& app() { return m_app; }
    /// The running level's host, or null (a layout preview, a test without a level scene).
    levelHost* host();
    bool isEndless() const { return levelType == 4; }

    // ===== construction.cpp =====
    void setScore(long long n);
    void setLevelNeed(int n);
    void setLevelNeedend(int n);
    void setLevelType(int t);
    void setProgress(double percent);
    void setStage(int n);
    void setUltimateState(int s);
    /// The goal-reached panel, once per level.
    void playShowTime();
    void initHelpLayer();
    void onBuyStep();
    void onSkip();
    /// The lock mark of skill button `skill` (the tutorial hands stand on it), or null when
    /// the bar has no such button (only 1..4, and 5, 6 in the endless mode).
    eng::Node* skillLockNode(int skill);
    /// The same mark's place on the screen, or nothing.
    std::optional<eng::Vec2> skillLockPosition(int skill);
    /// The corner of the 640 x 1136 design rectangle centred on the visible screen.
    eng::Vec2 designOrigin() const;
    /// Where the goal pieces land: the goal counter.
    eng::Vec2 goalPoint() const;

    eng::ui::LayoutOwner uiBar{"ui_bar"};
    eng::ui::TimelinePlayer* menuAnimationManager = nullptr;
    int levelType = 0;              ///< 0 top line, 1 animals, 2 wheel, 3 bosses, 4 endless
    int level = 0;                  ///< the level number (10000 endless)
    int freeRetryCount = 0;
    int freeSkill1 = 0, freeSkill2 = 0, freeSkill3 = 0, freeSkill4 = 0;
    std::array<bool, 3> skillEnable{};  ///< copy taken at creation: magma, eidolon, step plus
    int lastBubble = -1;            ///< set by the bridge, read by nothing
    int silence = 0;                ///< set by the bridge, read by nothing
    bool canMove = false;
    long long score = 0;
    eng::Label* scoreLabel = nullptr;
    eng::Label* victoryConditionsLabel = nullptr;
    int levelNeed = 0;
    int needCount = 0;
    int starCount = 0;
    std::array<eng::Node*, 3> star{};  ///< the unlit covers star1_out .. star3_out
    eng::Sprite* score_bar = nullptr;
    eng::Node* soundOff = nullptr;
    eng::Node* musicOff = nullptr;
    long long score1 = 0, score2 = 0, score3 = 0;
    bool skill1state = false, skill2state = false, skill3state = false, skill4state = false;
    double cd5 = 0, cd6 = 0;
    bool showTime = false;
    eng::ui::LayoutOwner score_end{"score_end"};
    eng::NodeRef<eng::Node> score_end_layer;
    eng::NodeRef<eng::Node> warning;
    eng::ui::LayoutOwner uiWarning{"ui_warning"};
    int ultimateLevelCount = 0;
    int ultimateStage = 0;
    float progressOrg = 0;
    eng::NodeRef<eng::Node> loseStepLayer;

    // ===== skills.cpp =====
    void setSkillUI();
    void onEnterFrame(double dt);
    /// Switches endless skill 5 (magma) or 6 (eidolon) on for 60 s.
    void startEndlessSkill(int skill);
    /// A revive's magma ball: switched on, or its 60 s started again when already on.
    void renewMagmaBall();
    /// `skill1Count` .. `skill6Count` of the player data.
    int& skillCount(int skill);

    eng::ui::LayoutOwner skill5Owner{"skill6"};
    eng::ui::LayoutOwner skill6Owner{"skill5"};
    eng::ui::TimelinePlayer* skill5Ani = nullptr;
    eng::ui::TimelinePlayer* skill6Ani = nullptr;
    eng::NodeRef<eng::ProgressTimer> skill5cd;
    eng::NodeRef<eng::ProgressTimer> skill6cd;

    // ===== presses.cpp =====
    void onSkill1();
    void onSkill2();
    void onSkill3();
    void onSkill4();
    void onSkill5();
    void onSkill6();
    void useSkill1();
    void useSkill2();
    void useSkill3();
    void useSkill3Cancel();
    void useSkill4();
    /// The buy dialog's update callback; may come more than once.
    void shopClosed();
    bool anySkillOn() const;

    // ===== flyIns.cpp =====
    void showStarAnimation(int n);
    void getTopStar(float x, float y);
    void saveGod(float x, float y);
    void animalDead(float x, float y, int kind);
    void getStepBubble(float x, float y);
    /// Floating score label; size 1 and 2 shrink it, anything else keeps scale 1.
    void createTips(long long value, float x, float y, int size = 0);
    void showHits(int combo);
    void runAni(int n);

    // ===== startChain.cpp =====
    // The level-start chain: the host starts it with showStory2, picks it up with showAddStep
    // and angelBubbleFirstEnd, and play is allowed at showItemGuideEnd. Each step runs once
    // per level; a popup's slot that comes twice does not run the chain twice.
    void showStory2();
    void showStory2End();
    void showLevelAnmation();
    void LevelAnmationEnd();
    void showStartGift();
    void showStartGiftEnd();
    /// The "appear" effect at the shooter (and in the endless mode the start banner for 4 s).
    void showWaitBubbleAppear();
    void showWaitBubbleAppearEnd();
    void showHelp();
    /// Hands over to the host's opening, which answers with showAddStep.
    void helpEnd();
    void showAddStep();
    void showAddStepTipEnd();
    void showAddStep1();
    void showAddStep2();
    void showAddStepEnd();
    void angelBubbleFirstTip();
    void angelBubbleFirstTipEnd();
    void angelBubbleFirst();
    /// The host's angel opening is over; only the first call after angelBubbleFirst counts.
    void angelBubbleFirstEnd();
    void showStory4();
    void showStory4End();
    void showGift2();
    void showGift2End();
    /// The loss-streak offer, a step nothing in the chain reaches.
    void showTimeGiftLayer();
    /// With a pack (20014 closed unbought) the later offer 20016 follows; without one the
    /// skill counts are redrawn and the item tutorial and the level-1 slide run.
    void showTimeGiftLayerEnd(std::optional<long long> unboughtPack = std::nullopt);
    void showItemGuide();
    void showGuideLayer();
    /// Play is allowed (unless the pause menu is open) and the host hears the sound switch.
    void showItemGuideEnd();
    void showLevel1Guide();
    /// The host's first slide on level 1 (bridge name `touchEnd`).
    void touchEnd();
    void showLevel1GuideEnd();
    /// True while the level is open and never won (never in the endless mode).
    bool firstPlay() const;

    bool angelFirst = false;
    eng::NodeRef<eng::Node> guideLayer;  ///< the story-4 marker or the level-1 slide
    int guideSkill = 0;                  ///< skill of the running item tutorial, 0 none
    int guideStep = 0;                   ///< 2 to 4 within a tutorial
    bool guideLevel1 = false;

    // ===== winChain.cpp =====
    /// The host's end of a won level: the wiki card, whose buttons lead to the save.
    void showGameWin();
    /// The save, then story 3, the level reward and the result screen.
    void showGameWin2();
    void showStory3();
    void showLevelReward();
    void levelRewardLayerRemoved();
    /// The wiki card's row for tip type `type` (1..82) and the player's sign: a per-sign type
    /// gives the sign's row, another type one of its rows at random. When the type has no rows,
    /// or no row for the sign (none chosen yet), a card meant for every player is drawn
    /// instead, else any card; null only for an empty table.
    static const constellTipInfo* wikiRowOf(const configTables& tables, int type, std::optional<int> sign,
                                            eng::Random& random);

    // firstPass (with the end-of-level fields below) is this win's first-clear flag.
    eng::NodeRef<eng::Node> tipLayer;  ///< the wiki card while it is up ("ui_w_wiki", owner `ui_wiki`)

    // ===== pause.cpp =====
    void onPause();
    void onSound();
    void onMusic();
    void onBack();
    void onRetry();
    /// The background pause: the pause menu opens while play runs (the endless HUD points
    /// `back_delegate` here); otherwise nothing.
    void enterBack();
    /// The ready popup's start callback of the retry button: the abandoned level is counted
    /// for the loss-triggered offer.
    void retryGame();
    /// Back to the hub: clears `back_delegate`, then a new hub replaces the scene.
    void goMainMenu();

    bool openMenu = false;  ///< the pause menu is out

    // ===== gameOver.cpp =====
    /// Out of shots (the host has stopped play itself): the revive offer.
    void showGameOver();
    /// The revive offer's `retry`: 3 shots from a free retry, else 5 on iOS and 10 elsewhere;
    /// in the endless mode the magma ball burns for 60 s from now.
    void buyShootNum();
    /// The revive offer's `close`: the retry prompt, or in the endless mode the gift offer
    /// 20002 and then the end screen (at once in review mode).
    void showRetryLayer();
    /// The retry prompt's `retry`: one more loss counted, then the ready popup (closing it
    /// leads to the hub).
    void retry();
    /// The retry prompt's `close`: the hub, through the gift offer 20011 while the player has
    /// never opened it, else with one more loss counted and the tip item offered from the third.
    void retryLayerCancel();
    /// The tip-item offer; the hub follows it whether the player buys or not.
    void buyItem(long long propId);
    /// The endless run's end screen, once per run.
    void showUltimateWinLayer();

    eng::NodeRef<eng::Node> loseRetryLayer;  ///< the retry prompt while it is open
    eng::NodeRef<eng::Node> loseBuyLayer;    ///< the tip-item offer while it is open
    eng::NodeRef<eng::Node> readyLayer;      ///< the chain's ready popup while it is open
    bool firstPass = false;                  ///< passed on to the end screen

    // ===== ultimateAward.cpp: the endless award board =====
    /// The host's report that palace `stage` is cleared: its award board (stage-cleared form).
    void showUltimateAward(int stage);
    /// The board's `closed`: the skill counts redrawn, then the next palace, or after the last
    /// one the end screen.
    void showUltimateAwardEnd();

protected:
    MyApp& m_app;
    eng::NodeRef<eng::Node> m_barRoot;
    levelScenery::scoreBarCut m_barCut;  ///< `score_bar`, cut inside its own sheet frame

private:
    // startChain.cpp
    std::shared_ptr<eng::Node> openChainPopup(const std::string& name, int z, nlohmann::json args,
                                              std::function<void()> next);
    void talkOneLine(int tipWordId, std::function<void()> next);
    void openTimeGift(long long pack);
    void putHand(eng::Vec2 at);
    eng::Vec2 lockPosition(int skill);
    void afterSeconds(double seconds, std::function<void()> fn);
    void tellHost(const std::function<void(levelHost&)>& call);
    bool m_startChainBegun = false;
    bool m_addStepBegun = false;
    // winChain.cpp
    void openWinLayer();
    bool m_winBegun = false;
    bool m_winSaved = false;
    bool m_rewardShown = false;
    bool m_resultShown = false;

    bool build();
    void readStageCount();
    void grantPrivilege(int privilege);
    void grantTutorialUses();
    void captureScreen();
    void showGoalCount(int n);
    // skills.cpp
    void placeSkillFaces();
    int* freeUsesOf(int skill);
    void drawSkillButton(int n, int count);
    void runEndlessEffect(int skill, double dt);
    std::array<eng::ui::LayoutOwner, 4> m_faceOwners;
    // presses.cpp
    void pressEndlessSkill(int skill);
    void purchase(int skill);
    void spendOne(int skill);
    void clearStateLater(bool& state, const char* key, double seconds);
    // flyIns.cpp
    void goalReached();
    void landingAt(eng::Vec2 at);
    void afterDelay(eng::Node& node, double seconds, std::function<void()> fn);
    void showText(const char* layout, double seconds, const std::string& label);

    // pause.cpp
    /// The failed level's analytics record: the level, or the palace in the endless mode.
    void recordFailure();
    eng::NodeRef<eng::Node> m_pauseBoard;  ///< the endless pause's award board while it is up

    // gameOver.cpp
    /// Where the lose chain stands; each popup slot acts only in the state that opened it.
    enum class loseState { none, reviveOffer, retryPrompt, readyPopup, giftOffer, tipOffer, left, endScreen };
    loseState m_loseState = loseState::none;
    std::shared_ptr<eng::Node> openLosePopup(const std::string& name, nlohmann::json args, popupSlots slots);
    /// A slot that runs `step` once the chain still stands at `expected` and the HUD is there.
    std::function<void()> loseStep(loseState expected, void (mainTopLayer::*step)());
    void leaveForHub();
};
