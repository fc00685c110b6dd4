/*
 * Stands in for the HUD and writes each call the scene makes as one text line, so a test can
 * compare plain strings instead of setting expectations beforehand. The overrides pass a name and
 * at most one argument to the private add overloads, which append to calls; the query methods then
 * read that vector by whole line, by name or as a filtered trace. Results that the scene asks for
 * are fixed, apart from hasHud, which depends on the hud switch and on a layer having been added
 * first.
 */
#pragma once
#include "app/hudBridge.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hosttest {

/// A bridge that records every call of the host level scene, one line per call
/// ("setStage(2)", "showStory2()"), with a switch for whether a HUD is up.
class recordingHud : public hudBridge {
public:
    std::vector<std::string> calls;
    bool hud = true;
    // Set by either addUILayer call and not reset by the class, so a test that reuses the object
    // for a second scene has to clear it.
    bool added = false;

    // Compares the whole line with its argument: after setStage(2), called("setStage(2)") is true
    // and called("setStage") is false.
    bool called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }
    /// The calls whose name is `name`, in order.
    std::vector<std::string> of(const std::string& name) const {
        // The prefix compared includes the opening parenthesis, so of("setLevelNeed") does not
        // also pick up "setLevelNeedend(3)".
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
        return out;
    }
    /// The calls without the chatty display ones (aim, score, tips), for traces.
    std::vector<std::string> flow() const {
        static const std::vector<std::string> chatty{"setAimVisible", "setAimAngle", "setScore", "createTips",
                                                     "showSpringScore", "setShootNum", "setLevelNeedend",
                                                     "setProgress", "setUltimateState", "petPlay", "rolePlay",
                                                     "showHits", "setFever", "getSkillEnable"};
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // Cuts at the parenthesis and compares whole names, so setLevelNeed stays in the trace
            // although setLevelNeedend is filtered out.
            const std::string name = c.substr(0, c.find('('));
            if (std::find(chatty.begin(), chatty.end(), name) == chatty.end()) out.push_back(c);
        }
        return out;
    }

    void addUILayer() override { add("addUILayer"); added = true; }
    void addUILayer2() override { add("addUILayer2"); added = true; }
    // Both conditions must hold: setting hud to false keeps the answer false even after a layer
    // was added.
    bool hasHud() const override { return hud && added; }
    void runMainMenuScene() override { add("runMainMenuScene"); }
    int getLevelLoseCount(int) override { add("getLevelLoseCount"); return 0; }
    std::array<bool, 3> getSkillEnable() override { add("getSkillEnable"); return {}; }
    void setShootNum(int v) override { add("setShootNum", v); }
    void setRedShootNumVisible(bool v) override { add("setRedShootNumVisible", v); }
    void setAimVisible(bool v) override { add("setAimVisible", v); }
    // The angle is left out of the line, so tests can look only for "setAimAngle()".
    void setAimAngle(double) override { add("setAimAngle"); }
    void rolePlay(const std::string& m) override { add("rolePlay", m); }
    void petPlay(const std::string& m) override { add("petPlay", m); }
    void setFever(bool v) override { add("setFever", v); }
    void showSpringScore(bool v) override { add("showSpringScore", v); }
    void setLastBubble(int v) override { add("setLastBubble", v); }
    void setSlience(int v) override { add("setSlience", v); }
    void setScore(long long v) override { add("setScore", std::to_string(v)); }
    void setLevelNeed(int v) override { add("setLevelNeed", v); }
    void setLevelNeedend(int v) override { add("setLevelNeedend", v); }
    void setLevelType(int v) override { add("setLevelType", v); }
    // The fraction is cut off, not rounded: 99.7 is recorded as "setProgress(99)".
    void setProgress(double v) override { add("setProgress", static_cast<int>(v)); }
    void setStage(int v) override { add("setStage", v); }
    void setUltimateState(int v) override { add("setUltimateState", v); }
    void playShowTime() override { add("playShowTime"); }
    void showStory2() override { add("showStory2"); }
    void showAddStep() override { add("showAddStep"); }
    void angelBubbleFirstEnd() override { add("angelBubbleFirstEnd"); }
    void showStory4() override { add("showStory4"); }
    void touchEnd() override { add("touchEnd"); }
    void useSkill1() override { add("useSkill1"); }
    void useSkill2() override { add("useSkill2"); }
    void getTopStar(float, float) override { add("getTopStar"); }
    void saveGod(float, float) override { add("saveGod"); }
    // Only the kind reaches the line; the coordinates are dropped, which keeps expected traces
    // independent of layout.
    void animalDead(float, float, int kind) override { add("animalDead", kind); }
    void showHits(int v) override { add("showHits", v); }
    void getStepBubble(float, float) override { add("getStepBubble"); }
    void createTips(long long, float, float) override { add("createTips"); }
    void runAni(int v) override { add("runAni", v); }
    void showGameOver() override { add("showGameOver"); }
    void showGameWin() override { add("showGameWin"); }
    void showUltimateAward(int v) override { add("showUltimateAward", v); }
    void showUltimateWinLayer() override { add("showUltimateWinLayer"); }

private:
    void add(const std::string& name, const std::string& arg = "") { calls.push_back(name + "(" + arg + ")"); }
    void add(const std::string& name, int v) { add(name, std::to_string(v)); }
    // The std::string wrapper is required. A bare "true" is a const char*, which converts to bool
    // in preference to std::string, so this overload would call itself without end.
    void add(const std::string& name, bool v) { add(name, std::string(v ? "true" : "false")); }
};

}  // namespace hosttest
