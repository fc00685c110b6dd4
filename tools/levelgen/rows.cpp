/*
 * Holds the numbers that go with a layout: shots, star scores and the values derived from the
 * plan. Calibrated numbers are stored between runs as a JSON array, one object per level, and read
 * back into a map keyed by level. Where a level has none, an estimate from its bubble count stands
 * in. Either way the result is joined with the plan into one config row.
 */
#include "rows.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/board/bubble.h"

namespace levelgen {

using board::LevelType;
namespace ids = board::bubbleIdTable;

std::map<int, Calibrated> readCalibration(const std::string& path) {
    std::map<int, Calibrated> out;
    std::ifstream in(path);
    if (!in) return out;
    // With exceptions off, malformed text gives a discarded value, which is not an array, so it
    // ends like a missing file: an empty map.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_array()) return out;
    for (const auto& r : doc) {
        Calibrated c;
        c.initStepNum = r.value("initStepNum", 0);
        // The type of the default picks the type read, so the ll suffix keeps scores 64-bit.
        c.star1Num = r.value("star1Num", 0ll);
        c.star2Num = r.value("star2Num", 0ll);
        c.star3Num = r.value("star3Num", 0ll);
        c.easyNum = r.value("easyNum", 0);
        // An absent, null or non-integer entry leaves the optional unset, which levelRow writes as
        // "null".
        if (r.contains("tipPropId") && r["tipPropId"].is_number_integer()) c.tipPropId = r["tipPropId"].get<int>();
        c.ease = r.value("ease", 0);
        if (r.contains("measured")) {
            const auto& m = r["measured"];
            c.stats.open = m.value("open", 0.0);
            c.stats.wins = m.value("wins", 0.0);
            c.stats.used50 = m.value("used50", 0ll);
            c.stats.used90 = m.value("used90", 0ll);
            c.stats.score10 = m.value("score10", 0ll);
            c.stats.score50 = m.value("score50", 0ll);
            c.stats.score90 = m.value("score90", 0ll);
        }
        // A later entry for the same level replaces the earlier one.
        out[r.value("level", 0)] = c;
    }
    return out;
}

void writeCalibration(const std::string& path, const std::map<int, Calibrated>& values) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    // The map iterates in ascending level order and ordered_json keeps insertion order, so equal
    // values always produce the same text.
    for (const auto& [level, c] : values) {
        nlohmann::ordered_json r;
        r["level"] = level;
        r["initStepNum"] = c.initStepNum;
        r["star1Num"] = c.star1Num;
        r["star2Num"] = c.star2Num;
        r["star3Num"] = c.star3Num;
        r["easyNum"] = c.easyNum;
        if (c.tipPropId) r["tipPropId"] = *c.tipPropId;
        // Zero is left out because readCalibration defaults it to 0, so the value survives the
        // round trip.
        if (c.ease) r["ease"] = c.ease;
        r["measured"] = {{"open", c.stats.open},       {"wins", c.stats.wins},       {"used50", c.stats.used50},
                         {"used90", c.stats.used90},   {"score10", c.stats.score10}, {"score50", c.stats.score50},
                         {"score90", c.stats.score90}};
        doc.push_back(r);
    }
    std::ofstream(path) << doc.dump(1) << "\n";
}

// Specials count by their listed cells only; the extra cells a large piece covers are not
// included.
int bubbleCount(const board::levelLayout& l) {
    int n = static_cast<int>(l.pureRandomList.size());
    for (const auto& f : l.fixedList) n += static_cast<int>(f.size());
    for (const auto& g : l.groudRandomList) n += static_cast<int>(g.cells.size());
    for (const auto& s : l.specialList) n += static_cast<int>(s.cells.size());
    return n;
}

int fricNumOf(const LevelPlan& plan) {
    // Wheels spin freely early on and stiffer later.
    return plan.type == LevelType::Wheel ? static_cast<int>(std::lround(20 - 12 * plan.difficulty)) : 0;
}

int tipItemFor(LevelType type) {
    switch (type) {
        case LevelType::TopLine: return 10001;  // fire ball
        case LevelType::Animals: return 10002;  // ice arrow
        case LevelType::Wheel: return 10004;    // falling star
        case LevelType::Bosses: return 10003;   // magic wand
    }
    return 10001;
}

// Scales everything from the bubble count. With 100 bubbles on a top-line level, shots are 12 +
// 100 / 2.6 = 50.46, rounded up to 51, and the stars are 3000, 7000 and 12000; a wheel of that
// size gets 58 shots.
Calibrated provisional(const LevelPlan& plan, const board::levelLayout& layout) {
    Calibrated c;
    int n = bubbleCount(layout);
    double per = plan.type == LevelType::Wheel ? 2.2 : 2.6;
    c.initStepNum = static_cast<int>(std::ceil(12 + n / per));
    // Rounds to the nearest hundred: 52 bubbles give 1560 for the first star, stored as 1600.
    auto round100 = [](double v) { return static_cast<long long>(std::lround(v / 100.0)) * 100; };
    c.star1Num = round100(n * 30.0);
    c.star2Num = round100(n * 70.0);
    c.star3Num = round100(n * 120.0);
    c.easyNum = 5;
    return c;
}

// Level 10 becomes bId 10010 with tipText "1207" and tipImg "help_7.png".
nlohmann::ordered_json levelRow(const LevelPlan& plan, const Calibrated& c) {
    nlohmann::ordered_json r;
    r["bId"] = 10000 + plan.level;
    r["bType"] = static_cast<int>(plan.type) + 1;
    r["mapId"] = mapIdOf(plan.level);
    r["initStepNum"] = c.initStepNum;
    r["fricNum"] = fricNumOf(plan);
    r["easyNum"] = c.easyNum;
    r["bgPng"] = plan.bgPng;
    r["star1Num"] = c.star1Num;
    r["star2Num"] = c.star2Num;
    r["star3Num"] = c.star3Num;
    // The tip fields are strings throughout, and an absent one is the text "null", not a JSON
    // null.
    r["tipPropId"] = c.tipPropId ? std::to_string(*c.tipPropId) : "null";
    r["tipImg"] = plan.tipText ? helpImage(plan.tipText) : "null";
    r["tipText"] = plan.tipText ? std::to_string(plan.tipText) : "null";
    return r;
}

}  // namespace levelgen
