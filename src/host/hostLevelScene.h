#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boardStage.h"
#include "app/engineRandom.h"
#include "app/gameModel.h"
#include "app/levelRules.h"
#include "engine/base/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "host/levelHost.h"
#include "host/ultimateLevel.h"

class MyApp;
class hudBridge;
struct levelInfo;
struct popupRequest;

/// The host application's level scene: the same board core, level rules, board sprites and
/// pockets as `MainScene`, played under the level HUD of `mainTopLayer` and `mainBottomLayer`
/// instead of a bar of its own. It adds the HUD through the bridge (`addUILayer`) once it runs,
/// drives it with the bridge's display calls and answers the HUD's host calls (`levelHost`).
/// It plays a map level (started by the loading scene) or the endless run (`curLevel` 10000):
/// the twelve palaces of "ultimateLevel.json", whose rules are in hostLevelScene.md.
/// Built anew for every start; nothing of it outlives the scene.
///
/// Split by concern over hostLevelScene/: construction.cpp (building a level or a palace, the
/// start handshake), hostCalls.cpp (what the HUD asks of the host), display.cpp (the rules'
/// calls around the board, sent to the HUD), endless.cpp (the endless run's rules).
class hostLevelScene : public eng::Scene, public boardStage, public levelHost {
public:
    struct Options {
        std::optional<std::uint64_t> seed;  ///< default: the clock's seconds
        hudBridge* hud = nullptr;           ///< default: the application's bridge
        /// The stage list's text in place of "ultimateLevel.json" (tests of a broken list).
        std::optional<std::string> ultimateText;
    };

    /// Builds the scene for `level` (a map level or ULTIMATE_LEVEL); null (logged, and in
    /// `error`) when its row or layout is missing or bad.
    static std::shared_ptr<hostLevelScene> create(MyApp& app, int level, std::string* error, Options options);
    static std::shared_ptr<hostLevelScene> create(MyApp& app, int level, std::string* error = nullptr) {
        return create(app, level, error, Options());
    }

    /// The start asked for by name ("runMainScene" with its "level", the loading scene's and the
    /// endless ready popup's way in): runs `MyApp::runMainScene`; nothing is added to the opener.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    hostLevelScene(MyApp& app, std::unique_ptr<eng::Random> random, hudBridge& hud);
    ~hostLevelScene() override;

    int level = 1;
    bool isEndless() const { return m_endless; }
    levelRules& rules() { return *m_rules; }
    board::Board& model() { return m_rules->model(); }
    gameModel& sprites() { return *m_gameModel; }
    eng::Node* baseNode() const { return m_baseNode.get(); }
    /// Every step of the start and end handshake in order (for tests and the log).
    std::vector<std::string> flowLog;
    bool gameOver = false;
    bool paused = false;
    /// The run's score: palaces already cleared plus the current one.
    long long totalScore() const;

    // --- the endless run (endless.cpp) ---
    /// The current palace, 1..12.
    int stage() const { return m_stage; }
    const std::vector<ultimateLevel>& palaces() const { return m_palaces; }
    const ultimateLevel& palace() const { return m_palaces[static_cast<std::size_t>(m_stage - 1)]; }
    /// Percent of the palace's clear target done (0..100).
    double progress() const;
    /// The red line's height in scene space: a bubble below it ends the run.
    double redLineY() const;
    /// The scene y of the lowest bubble on the board (the ceiling line's when it is empty).
    double lowestBubbleY() const;
    /// Lines the board has come down in this palace.
    int descended() const { return m_descended; }
    /// Shots in a row without a clear since the last descent.
    int dryShots() const { return m_dryShots; }
    /// Brings the board down one line (the next line of the palace enters at the top).
    void descendLine();
    /// True when the red line was crossed.
    bool crossedRedLine() const;

    // --- levelHost (hostCalls.cpp) ---
    void hostSetCanmove(bool on) override;
    void hostSetPause(bool on) override;
    void hostSetCanSwap(bool on) override;
    void hostSetSoundEnable(bool on) override;
    void hostSetShowWaiteBubble() override;
    void hostShowBossFirstEnter() override;
    void hostshowAddStepEnd() override;
    void hostCallangelBubble() override;
    void hostSetSkillEnable(bool magma, bool eidolon, bool stepPlus) override;
    void onSkill(int skill) override;
    void useSkill(int skill) override;
    void useSkillCancel(int skill) override;
    void hostSetshowTimeAni(bool on) override;
    void hostSetshowTimeAniEnd(bool on) override;
    void hostSkip(int value) override;
    void buyShootNumEnd(int shots) override;
    void hostNextUltimate() override;
    gameDataTable& gameData() override { return m_gameData; }

    // --- levelView around the board (display.cpp) ---
    void redye(bool shown) override;
    void scoreChanged(long long score, double barFraction) override;
    void goalChanged(int done, int need) override;
    void shotsChanged(int shootNum) override;
    void tips(long long value, board::Point pos, int size, bool onGrid) override;
    void springsRaised(bool up) override;
    void showHits(int combo) override;
    void feverChanged(bool on) override;
    void figure(bool pet, const std::string& movement) override;
    void goalFly(board::bubbleInfo& b, std::string_view kind, Done done) override;
    void bossColour(board::bubbleInfo& head, int colour) override;
    void bossEnter(board::bubbleInfo* head, Done done) override;
    void winSweep() override;
    void introStart() override;
    void checkGameOver() override;
    void resultWait() override;
    void resolutionStarted() override;

    /// Leaves for the hub through the bridge.
    void goMainMenu();

    void onEnter() override;
    void onExit() override;

protected:
    void aimShown(bool shown) override;
    void aimTurned(double degrees) override;

private:
    bool buildLevel(const levelInfo& info, const board::levelLayout& layout, std::string* error);
    bool buildPalace(std::string* error);
    /// The board part both builds share: nodes, sprites, rules, queue, aim line, touches.
    bool buildBoard(const board::levelLayout& layout, const levelRow& row, std::string* error);
    void dropBoard();
    void addTouchEvents();
    void onEnterFrame(double dt);
    void startHud();
    /// Play begins: the waiting bubbles show and aiming is on.
    void beginPlay();
    /// The wand's marks go and aiming comes back as it was before the wand was armed.
    void putWandAway();
    /// The eidolon's angel: the fairy plays (then `done`) and two bubbles of the lowest lines
    /// (all of them when three or fewer) turn into bombs or lightning.
    void angelBubble(std::function<void()> done);
    /// After every finished shot of the endless run: the descent, the red line, the warning,
    /// the progress and the palace's end.
    void endlessShotDone();
    void endlessFrame();
    void sendEndlessState(bool force);
    void endRun();
    /// A revive of the endless run: the board rises well clear of the red line.
    void reviveBoard(int shots);
    eng::Vec2 toScene(board::Point p, bool onGrid) const;

    MyApp& m_app;
    hudBridge& m_hud;
    std::unique_ptr<eng::Random> m_random;
    eng::Random m_look;
    std::unique_ptr<engineRandom> m_rulesRandom;
    std::unique_ptr<board::ICues> m_boardCues;
    std::unique_ptr<levelRules> m_rules;
    std::unique_ptr<gameModel> m_gameModel;
    gameDataTable m_gameData;
    bool m_endless = false;
    bool m_hudStarted = false;
    bool m_playing = false;
    bool m_showTime = false;
    bool m_iceArmed = false;   ///< the ice arrow goes with the next shot
    // The wand while the HUD's strip asks to confirm it: its marks, and aiming held meanwhile.
    bool m_wandArmed = false;
    bool m_moveAfterWand = false;
    board::BubbleList m_wandAims;
    std::vector<eng::NodeRef<eng::Node>> m_wandMarks;
    bool m_gameOverShown = false;

    std::shared_ptr<eng::Node> m_boardLayer;  ///< carries the grid, world and shooter nodes
    std::shared_ptr<eng::Node> m_baseNode;
    std::shared_ptr<eng::Node> m_worldNode;
    std::shared_ptr<eng::Node> m_shooterNode;
    std::shared_ptr<eng::Layer> m_touchLayer;
    eng::NodeRef<eng::Node> m_glow;

    // endless
    std::vector<ultimateLevel> m_palaces;
    int m_stage = 1;
    long long m_scoreBefore = 0;  ///< score of the palaces cleared before this one
    int m_descended = 0;
    int m_dryShots = 0;
    int m_clearedAtShot = 0;
    bool m_shotPending = false;
    bool m_stageCleared = false;
    int m_sentState = -1;
    double m_sentProgress = -1;
};
