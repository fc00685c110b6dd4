/*
 * Loads a JSON layout by goal type and builds a level row of that type, so that a test can create
 * a level from the two together.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/board/levelLayout.h"
#include "app/levelRules.h"

// Small level layouts of each goal type (fixtures/ beside this file) and rows to play them with.

namespace leveltest {

inline std::string fixtureText(const std::string& name) {
    // The path starts from this header's own source location, so the source tree must be present
    // at run time. A file that cannot be opened yields an empty string.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline const char* fixtureOf(board::LevelType t) {
    switch (t) {
        case board::LevelType::TopLine: return "topline.json";
        case board::LevelType::Animals: return "animals.json";
        case board::LevelType::Wheel: return "wheel.json";
        case board::LevelType::Bosses: return "bosses.json";
    }
    return "";
}

inline board::levelLayout fixture(board::LevelType t) {
    // A parse failure is recorded against the running test, which then continues with an empty
    // layout.
    auto parsed = board::parseLevelLayout(fixtureText(fixtureOf(t)), fixtureOf(t), t);
    if (!parsed) ADD_FAILURE() << parsed.error().message;
    return parsed ? parsed.value() : board::levelLayout{};
}

inline levelRow rowOf(board::LevelType t, int shots = 30) {
    levelRow r;
    r.level = 5;
    r.levelType = t;
    r.initStepNum = shots;
    r.star1Num = 100;
    r.star2Num = 500;
    r.star3Num = 1000;
    return r;
}

}  // namespace leveltest
