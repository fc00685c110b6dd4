#pragma once
#include <string>

namespace eng {
class Node;
}

/// What the host's level scene offers the level HUD. The HUD layers (`mainTopLayer`,
/// `mainBottomLayer`) live on a scene that implements this and call it back; the scene drives
/// the HUD through the bridge functions of `MyApp`. `hostLevelScene` is the game's own host;
/// tests put a recording host in its place.
class levelHost {
public:
    /// The host's shared values the HUD reads or fills.
    struct gameDataTable {
        std::string shareBackBg;  ///< path of the level-start screen capture, "" before it
        std::string filePath;     ///< read only by the result screen's share step
    };

    virtual ~levelHost() = default;

    /// Aiming and shooting on or off.
    virtual void hostSetCanmove(bool on) = 0;
    /// Board paused (true) or resumed.
    virtual void hostSetPause(bool on) = 0;
    /// The waiting bubbles may be swapped (always called with true).
    virtual void hostSetCanSwap(bool on) = 0;
    /// Effects follow the player's sound switch (`sound` of `userInfo`).
    virtual void hostSetSoundEnable(bool on) = 0;
    /// Shows the waiting bubbles.
    virtual void hostSetShowWaiteBubble() = 0;
    /// Runs the host's opening; it answers with the HUD's `showAddStep`.
    virtual void hostShowBossFirstEnter() = 0;
    /// The step-plus shots are added.
    virtual void hostshowAddStepEnd() = 0;
    /// Runs the angel opening; it answers with the HUD's `angelBubbleFirstEnd`.
    virtual void hostCallangelBubble() = 0;
    /// The pre-level boosters: magma ball, eidolon, step plus (`skillEnable` [1], [2], [3]).
    virtual void hostSetSkillEnable(bool magma, bool eidolon, bool stepPlus) = 0;
    /// 1, 2 toggle the armed fire-ball or ice-arrow bubble; 3 arms the wand.
    virtual void onSkill(int skill) = 0;
    /// Skill 3 (wand) or 4 acts; the HUD has taken the use.
    virtual void useSkill(int skill) = 0;
    /// The wand (3) is disarmed.
    virtual void useSkillCancel(int skill) = 0;
    /// The goal-reached sequence starts (always true).
    virtual void hostSetshowTimeAni(bool on) = 0;
    /// The goal-reached panel is up (always true).
    virtual void hostSetshowTimeAniEnd(bool on) = 0;
    /// The rest of the goal-reached sequence is skipped (always 0).
    virtual void hostSkip(int value) = 0;
    /// A revive: `shots` (3, 5 or 10) are added and play resumes.
    virtual void buyShootNumEnd(int shots) = 0;
    /// The next endless stage starts.
    virtual void hostNextUltimate() = 0;

    /// The host's table of shared values.
    virtual gameDataTable& gameData() = 0;
};

/// The host of the scene `node` is in (its running scene when that implements `levelHost`),
/// or null: a HUD built outside a level scene (a layout preview, a test) has no host.
levelHost* levelHostOf(eng::Node& node);
