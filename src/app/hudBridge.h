#pragma once
#include <array>
#include <string>

/// The bridge functions through which the host level scene creates and drives the level HUD
/// (`mainTopLayer`, `mainBottomLayer`). `MyApp` is the bridge of the game: each display
/// function forwards to the HUD layer of the same method name, and one called while no HUD
/// exists is ignored and logged once. The host level scene talks only to this interface, so
/// tests can put a recording bridge in its place.
class hudBridge {
public:
    virtual ~hudBridge() = default;

    /// Adds the bottom HUD (z -2) and the top HUD (z 4) to the running scene.
    virtual void addUILayer() = 0;
    virtual void addUILayer2() = 0;
    /// True between addUILayer and the HUD's end (a HUD layer is alive).
    virtual bool hasHud() const = 0;
    /// Drops the HUD references and the endless background hook, then shows a new hub.
    virtual void runMainMenuScene() = 0;
    /// The loss count of `curLevel` (0 in the endless mode); the argument is not used.
    virtual int getLevelLoseCount(int unused = 0) = 0;
    /// `skillEnable` [1], [2], [3] of the player data.
    virtual std::array<bool, 3> getSkillEnable() = 0;

    // --- bottom HUD ---
    virtual void setShootNum(int shots) = 0;
    virtual void setRedShootNumVisible(bool visible) = 0;
    virtual void setAimVisible(bool visible) = 0;
    /// Degrees.
    virtual void setAimAngle(double degrees) = 0;
    virtual void rolePlay(const std::string& movement) = 0;
    virtual void petPlay(const std::string& movement) = 0;
    virtual void setFever(bool on) = 0;
    virtual void showSpringScore(bool up) = 0;

    // --- top HUD ---
    virtual void setLastBubble(int value) = 0;
    virtual void setSlience(int value) = 0;
    virtual void setScore(long long score) = 0;
    virtual void setLevelNeed(int need) = 0;
    virtual void setLevelNeedend(int done) = 0;
    /// 0 top line, 1 animals, 2 wheel, 3 bosses.
    virtual void setLevelType(int type) = 0;
    /// Percent of the endless stage done.
    virtual void setProgress(double percent) = 0;
    virtual void setStage(int stage) = 0;
    /// 3 shows the endless warning, anything else hides it.
    virtual void setUltimateState(int state) = 0;
    virtual void playShowTime() = 0;
    virtual void showStory2() = 0;
    virtual void showAddStep() = 0;
    virtual void angelBubbleFirstEnd() = 0;
    virtual void showStory4() = 0;
    virtual void touchEnd() = 0;
    virtual void useSkill1() = 0;
    virtual void useSkill2() = 0;
    /// Scene points (design pixels) the fly-ins start from.
    virtual void getTopStar(float x, float y) = 0;
    virtual void saveGod(float x, float y) = 0;
    virtual void animalDead(float x, float y, int kind) = 0;
    virtual void showHits(int combo) = 0;
    virtual void getStepBubble(float x, float y) = 0;
    virtual void createTips(long long score, float x, float y) = 0;
    virtual void runAni(int n) = 0;
    virtual void showGameOver() = 0;
    virtual void showGameWin() = 0;
    virtual void showUltimateAward(int stage) = 0;
    virtual void showUltimateWinLayer() = 0;
};
