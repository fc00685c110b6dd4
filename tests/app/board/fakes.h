#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/board/board.h"

// Fakes for the board's ports: a scripted random source, a hand-stepped clock, and a view and
// cues that write down what they were asked to do.

namespace boardtest {

using namespace board;

/// Answers the scripted values in order (clamped to 1..k), then `fallback`.
struct ScriptedRandom final : IRandom {
    std::deque<int> script;
    int fallback = 1;
    std::vector<int> asked;  ///< the k of every call
    int random(int k) override {
        asked.push_back(k);
        int v = fallback;
        if (!script.empty()) {
            v = script.front();
            script.pop_front();
        }
        return std::clamp(v, 1, k);
    }
};

/// Delayed calls run only when the test advances time.
struct ManualScheduler final : IScheduler {
    double now = 0;
    std::multimap<double, std::function<void()>> due;
    void after(double seconds, std::function<void()> fn) override { due.emplace(now + seconds, std::move(fn)); }
    /// Runs everything due within `seconds`, in time order (calls may add more).
    void advance(double seconds) {
        double until = now + seconds + 1e-9;
        while (!due.empty() && due.begin()->first <= until) {
            auto it = due.begin();
            now = std::max(now, it->first);
            auto fn = std::move(it->second);
            due.erase(it);
            fn();
        }
        now = until;
    }
};

inline std::string cellName(const bubbleInfo& b) {
    return "(" + std::to_string(b.row) + "," + std::to_string(b.col) + ")";
}

struct RecordingView final : IBoardView {
    std::vector<std::string> log;
    bool autoCompleteBombs = true;
    std::vector<std::function<void()>> pendingBombs;
    void createBubbleSprite(bubbleInfo& b, int) override { log.push_back("sprite " + std::to_string(b.id)); }
    void placeOnCell(bubbleInfo& b) override { log.push_back("place " + cellName(b)); }
    void mysteryChanged(bubbleInfo& b) override { log.push_back("mystery " + cellName(b) + "=" + std::to_string(b.id)); }
    void lightningHit(bubbleInfo& b, bool mirrored) override {
        log.push_back("lightning " + cellName(b) + (mirrored ? " mirrored" : ""));
    }
    void lightningBolt(bubbleInfo& b) override { log.push_back("bolt " + cellName(b)); }
    void bombHit(bubbleInfo& b, std::function<void()> done) override {
        log.push_back("bomb " + cellName(b));
        if (autoCompleteBombs) done();
        else pendingBombs.push_back(std::move(done));
    }
    void shotLost(bubbleInfo& b) override { log.push_back("lost " + std::to_string(b.serial)); }
};

struct RecordingCues final : ICues {
    std::map<std::string, int> played;
    void playHitWall() override { ++played["wall"]; }
    void playDead11() override { ++played["dead11"]; }
    void playLighting() override { ++played["lighting"]; }
    void playBomb() override { ++played["bomb"]; }
};

/// One set of fakes for a board.
struct Fakes {
    ScriptedRandom random;
    ManualScheduler scheduler;
    RecordingView view;
    RecordingCues cues;
    BoardPorts ports() { return {&random, &scheduler, &view, &cues}; }
};

}  // namespace boardtest
