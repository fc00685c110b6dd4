#pragma once
#include "engine/scene/Scene.h"
#include "host/levelHost.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

/// A level scene that hosts the HUD and only records what the HUD asks of it, one line per
/// call ("hostSetPause(true)", "onSkill(3)", "hostNextUltimate()"), so tests can check the
/// host-call trace of a chain. Run it as the scene and add the HUD layers to it.
class recordingLevelHost : public eng::Scene, public levelHost {
public:
    static std::shared_ptr<recordingLevelHost> create() {
        return std::make_shared<recordingLevelHost>();
    }

    std::vector<std::string> calls;
    /// The calls whose name starts with `prefix`, in order.
    std::vector<std::string> callsOf(const std::string& prefix) const;
    /// True when `call` (a whole line) was recorded.
    bool called(const std::string& call) const;

    void hostSetCanmove(bool on) override { add("hostSetCanmove", on); }
    void hostSetPause(bool on) override { add("hostSetPause", on); }
    void hostSetCanSwap(bool on) override { add("hostSetCanSwap", on); }
    void hostSetSoundEnable(bool on) override { add("hostSetSoundEnable", on); }
    void hostSetShowWaiteBubble() override { calls.push_back("hostSetShowWaiteBubble()"); }
    void hostShowBossFirstEnter() override { calls.push_back("hostShowBossFirstEnter()"); }
    void hostshowAddStepEnd() override { calls.push_back("hostshowAddStepEnd()"); }
    void hostCallangelBubble() override { calls.push_back("hostCallangelBubble()"); }
    void hostSetSkillEnable(bool magma, bool eidolon, bool stepPlus) override;
    void onSkill(int skill) override { add("onSkill", skill); }
    void useSkill(int skill) override { add("useSkill", skill); }
    void useSkillCancel(int skill) override { add("useSkillCancel", skill); }
    void hostSetshowTimeAni(bool on) override { add("hostSetshowTimeAni", on); }
    void hostSetshowTimeAniEnd(bool on) override { add("hostSetshowTimeAniEnd", on); }
    void hostSkip(int value) override { add("hostSkip", value); }
    void buyShootNumEnd(int shots) override { add("buyShootNumEnd", shots); }
    void hostNextUltimate() override { calls.push_back("hostNextUltimate()"); }
    gameDataTable& gameData() override { return table; }

    gameDataTable table;

private:
    void add(const char* name, bool on);
    void add(const char* name, int value);
};

}  // namespace test
