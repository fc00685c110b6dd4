#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/board/levelLayout.h"
#include "app/boardStage.h"
#include "app/engineRandom.h"
#include "app/gameModel.h"
#include "app/levelRules.h"
#include "app/levelScenery.h"
#include "app/popupFactory.h"
#include "engine/base/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <nlohmann/json.hpp>

class MyApp;
class userData;
struct levelInfo;
namespace eng::anim {
class Armature;
}

/// The level scene: one level of the bubble board from its intro chain to its last shot. It
/// owns the level's rules (board core, pockets, scoring; levelRules) and draws them (the
/// levelView calls) with the board's sprites (gameModel), the bar "ui_bar", the launcher
/// "ui_scene", the fever rainbow, the aim line and the pocket labels; it turns touches into
/// aiming, swapping and firing, and steps the rules on the fixed tick. Built anew for every
/// level start and run in place of the current scene; nothing of it outlives its scene.
///
/// The board's sprites, the aim line and the touch rules are the shared `boardStage`. The class
/// is split by concern over MainScene/: construction.cpp (building, the bar, item counts),
/// frameLoop.cpp (the per-frame update), boardView.cpp (the rules' view calls around the board), scoring.cpp (score, stars, pocket
/// labels, popups of points), introChain.cpp (the chain before play), winSave.cpp (saving a
/// win), seams.cpp (the item hooks items.cpp does not take yet), endOfLevel.cpp (loss and win flows),
/// items.cpp (pause menu, switches, back and retry).
class MainScene : public eng::Scene, public boardStage {
public:
    /// How a level is opened; tests fix the seed.
    struct Options {
        std::optional<std::uint64_t> seed;  ///< default: the clock's seconds
    };

    /// THE way into a level from any screen: builds the scene for `level` (its row of the level
    /// configuration and its layout file) and lets it replace the running scene. False, with a
    /// log line naming the file and the reason (and in `error`), when the row is missing or bad
    /// or the layout file is missing or refused; nothing changes then and the player stays
    /// where they were. Also starts the level for `bubble --level N`.
    static bool startLevel(MyApp& app, int level, std::string* error = nullptr, Options options = {});
    /// Builds the scene without running it; null (logged, and in `error`) on the faults above.
    static std::shared_ptr<MainScene> create(MyApp& app, int level, std::string* error = nullptr,
                                             Options options = {});
    /// The level's rules row from a configuration row (with the player's boosters and easy mode).
    static levelRow rowFor(MyApp& app, const levelInfo& info);
    /// A map level as both level scenes open it: its configuration row and its layout file.
    struct mapLevel {
        const levelInfo* info = nullptr;
        board::levelLayout layout;
    };
    /// Reads level `level`'s row and layout file; nothing, with the reason (naming the file) in
    /// `problem`, when the row is missing or has no known goal type, or the layout file's name
    /// is refused, the file is missing or unreadable, or the layout is invalid.
    static std::optional<mapLevel> readMapLevel(MyApp& app, int level, std::string& problem);

    MainScene(MyApp& app, std::unique_ptr<eng::Random> random);
    ~MainScene() override;

    // --- what other screens and the end-of-level flow read ---
    int level = 1;
    levelRules& rules() { return *m_rules; }
    board::Board& model() { return m_rules->model(); }
    gameModel& sprites() { return *m_gameModel; }
    eng::Node* baseNode() const { return m_baseNode.get(); }
    eng::Node* worldNode() const { return m_worldNode.get(); }
    eng::ui::LayoutOwner& uiBar() { return m_uiBar; }
    eng::ui::LayoutOwner& uiScene() { return m_uiScene; }
    /// The win save's answer: the level had never been won before this win.
    std::optional<bool> firstPass;
    bool gameOver = false;
    bool openMenu = false;
    int freeRetryCount = 0, freeSkill1 = 0, freeSkill3 = 0, freeSkill4 = 0;
    int retryCount = 1;

    // --- construction and the bar ---
    /// Recounts items 10001..10004 (owned plus free uses, -1 without either) and redraws the
    /// four item buttons.
    void setSkillUI();
    /// The bar's help button.
    void initHelpLayer();

    // --- frame loop (frameLoop.cpp) ---
    void onEnterFrame(double dt);

    // --- scoring (scoring.cpp) ---
    void createTips(long long value, eng::Vec2 pos, int size, eng::Node* parent);
    void setSpringScore();
    void showSpringScore(bool up);
    void showStarAnimation(int i);

    // --- intro chain (introChain.cpp) ---
    /// Opens a popup by name through the application's popup factory on this scene at z, with
    /// its arguments and its `close` slot; a popup not built yet is the factory's seam, which
    /// tests answer and the game shows as a notice that still runs `close`.
    std::shared_ptr<eng::Node> openPopup(const std::string& name, int z, nlohmann::json args,
                                         std::function<void()> close);
    /// Every step of the chain in the order it ran (for tests and the log).
    std::vector<std::string> introLog;
    void EnterMoveEnd();
    void showStory2();
    void showStory2End();
    void showLevelAnmation();
    void LevelAnmationEnd();
    void showWaitBubbleAppear();
    void showWaitBubbleAppearEnd();
    void showHelp();
    void helpEnd();
    void showBossFirstEnter();
    void showBossFirstEnterEnd();
    void showAddStep();
    void showAddStepEnd();
    void angelBubbleFirst();
    void angelBubbleFirstEnd();
    void showStory4();
    void showStory4End();
    void showItemGuide();
    void showItemGuideEnd();
    void showLevel1Guide();
    void showLevel1GuideEnd();
    void showStartGift();
    void showStartGiftEnd();
    void setRedye();

    // --- end of level and items (seams.cpp now; endOfLevel.cpp and items.cpp later) ---
    /// Nothing flies and nothing falls: the loss test (shots used up with the goal open).
    void checkGameOver() override;
    /// Saves a won level at once (winSave.cpp), then the win chain (`showStory3`).
    void showGameWin();
    /// The progress of a win written into the record and stored at once: best stars, the
    /// next level opened, the loss count cleared, the best score. Levels outside 1..LEVEL_MAX
    /// write nothing. Answers whether this was the level's first win.
    static bool saveWin(userData& store, int level, int starCount, long long score);
    /// The win chain after the save: story 3, level reward, the result screen.
    void showStory3();
    /// The girl beside the shooter and the player's zodiac pet.
    void initRoleAndPet();
    /// The eidolon's angel.
    void angelBubble(std::function<void()> done);
    void onPause();
    void onSound();
    void onMusic();
    void onSkill1();
    void onSkill2();
    void onSkill3();
    void onSkill4();
    /// Confirm-strip and buy-dialog callbacks of the items.
    void useSkill2();
    void useSkill3();
    void useSkill4();
    void shopClosed();
    void onBack();
    void onRetry();
    /// The combo texts and sounds of a clearing shot.
    void showHits();

    // --- end of level (endOfLevel.cpp) ---
    void showGameOver();
    void showRetryLayer();
    /// The loss popup's Replay: the ready popup for another try; no loss is counted.
    void retry();
    /// The loss popup's close: counts the loss (stored at once), then the tip-item offer from
    /// the third counted loss of a level with a tip item, else the hub.
    void retryLayerCancel();
    void buyItem(long long propId);
    void goMainMenu();
    void showStory3End();
    void showLevelReward();
    void levelRewardLayerRemoved();

    // --- levelView around the board (boardView.cpp, scoring.cpp) ---
    void redye(bool shown) override;
    void scoreChanged(long long score, double barFraction) override;
    void starReached(int star) override { showStarAnimation(star); }
    void goalChanged(int done, int need) override;
    void shotsChanged(int shootNum) override;
    void tips(long long value, board::Point pos, int size, bool onGrid) override;
    void springScores(bool) override { setSpringScore(); }
    void springsRaised(bool up) override { showSpringScore(up); }
    void fountain(int pocket) override;
    void showHits(int) override { showHits(); }
    void feverChanged(bool on) override;
    void figure(bool pet, const std::string& movement) override;
    void goalFly(board::bubbleInfo& b, std::string_view kind, Done done) override;
    void bossColour(board::bubbleInfo& head, int colour) override;
    void bossHit() override;
    void bossEnter(board::bubbleInfo* head, Done done) override;
    void winSweep() override;
    void introStart() override;
    void resultWait() override;
    void resolutionStarted() override { showLevel1GuideEnd(); }

    void onExit() override;

protected:
    void aimShown(bool shown) override;
    void aimTurned(double degrees) override;

private:
    friend struct MainSceneBuilder;
    bool build(const levelInfo& info, const board::levelLayout& layout, std::string* error);
    void buildBar(const levelInfo& info);
    void buildPhysicsStatics();
    void addTouchEvents();
    eng::Vec2 gridToScene(eng::Vec2 p) const;
    eng::Vec2 sceneToGrid(eng::Vec2 p) const;
    void gameSoundCue(std::string_view name);
    // endOfLevel.cpp: every end-of-level popup is opened over a shield that keeps the level
    // beneath from reacting.
    void shieldLevel();
    void openEndPopup(const std::string& name, nlohmann::json args, popupSlots slots);
    void openWinLayer();
    eng::NodeRef<eng::Node> m_endShield;
    // items.cpp
    bool offerPackWhenEmpty(int skill);
    void spendSkill(int skill);
    void frontBubble(int id);
    void afterQueueMoves();
    void clearAims();
    void openSkillStrip(std::function<void()> ok, std::function<void()> cancel);
    std::vector<board::bubbleInfo*> m_aims;  ///< the bubbles an open strip marks
    std::vector<eng::NodeRef<eng::Node>> m_aimMarks;
    eng::NodeRef<eng::Node> m_skillStrip;

    MyApp& m_app;
    std::unique_ptr<eng::Random> m_random;  ///< the rules' draws only
    eng::Random m_look;  ///< cosmetic draws (meteor, idle waits), never the rules'
    /// The rules' random source: the scene's seeded engine random.
    std::unique_ptr<engineRandom> m_rulesRandom;
    std::unique_ptr<board::ICues> m_boardCues;
    std::unique_ptr<levelRules> m_rules;
    std::unique_ptr<gameModel> m_gameModel;
    const levelInfo* m_info = nullptr;

    std::shared_ptr<eng::Node> m_baseNode;
    std::shared_ptr<eng::Node> m_worldNode;
    std::shared_ptr<eng::Layer> m_bgLayer;
    std::shared_ptr<eng::Node> m_labelLayer;
    std::shared_ptr<eng::Node> m_feverLayer;
    eng::ui::LayoutOwner m_rainbow{"rainbow"};
    eng::ui::LayoutOwner m_uiBar{"ui_bar"};
    levelScenery::scoreBarCut m_barCut;
    eng::ui::LayoutOwner m_uiScene{"ui_scene"};
    std::shared_ptr<eng::Node> m_uiSceneRoot;
    std::shared_ptr<eng::Node> m_uiBarRoot;
    eng::NodeRef<eng::Node> m_aim;
    std::array<eng::NodeRef<eng::Label>, 5> m_springScore;
    std::array<eng::NodeRef<eng::anim::Armature>, 5> m_springAni;
    std::array<bool, 5> m_runSpring{};
    eng::NodeRef<eng::Label> m_shootNumLabel;
    eng::NodeRef<eng::anim::Armature> m_redye;
    eng::NodeRef<eng::anim::Armature> m_topLine;
    std::vector<eng::NodeRef<eng::anim::Armature>> m_topStar;
    eng::NodeRef<eng::anim::Armature> m_role;
    eng::NodeRef<eng::anim::Armature> m_pet;
    eng::NodeRef<eng::anim::Armature> m_boss;
    eng::NodeRef<eng::anim::Armature> m_bossLight;
    eng::NodeRef<eng::Node> m_guideLayer;
    bool m_guideLevel1 = false;
    int m_guideSkill = 0;
    bool m_bossfirst = false;
    bool m_angelFirst = false;

};
