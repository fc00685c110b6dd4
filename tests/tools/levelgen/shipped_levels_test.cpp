// The shipped levels: every row's layout loads with the game's own parser and keeps the rules,
// the generator gives the same files again from the same seed, and the rules catch the faults
// they are there for.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/board/bubble.h"
#include "generate.h"
#include "plan.h"
#include "rows.h"
#include "rules.h"
#include "calibrate.h"

namespace {

using namespace levelgen;
using board::Cell;
using board::LevelType;
namespace ids = board::bubbleIdTable;

// The root is fixed when the tests are built, so the shipped files are read from the source tree
// whatever the working folder is.
const std::string kRoot = LEVELGEN_SOURCE_ROOT;

// Binary reading keeps line ends as they are, which the exact comparisons with generated text
// need. A missing file gives an empty string and so shows up as a difference.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShippedLevels, EveryLayoutLoadsAndKeepsTheRules) {
    auto problems = checkShippedLevels(kRoot);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
    EXPECT_TRUE(problems.empty());
}

// Two runs with the same seed are compared with each other and with the files on disk. The first
// comparison shows a generator that is not repeatable, the second shipped files that no longer
// match it. The calibration is an input as well, so changing it can also change the expected
// files.
TEST(ShippedLevels, GeneratorGivesTheShippedFilesAgain) {
    auto calibration = readCalibration(kRoot + "/" + std::string(kCalibrationFile));
    auto a = generateAll(kShippedSeed, calibration);
    ASSERT_TRUE(a.ok()) << a.error().message;
    auto b = generateAll(kShippedSeed, calibration);
    ASSERT_TRUE(b.ok());
    // The loops below index one list by the position in another, so a wrong count must end the
    // test first.
    ASSERT_EQ(a.value().size(), 180u);
    for (std::size_t i = 0; i < a.value().size(); ++i) {
        const auto& g = a.value()[i];
        EXPECT_EQ(g.layoutText, b.value()[i].layoutText) << g.layout.fileName;
        EXPECT_EQ(g.layoutText, readFile(kRoot + "/res/LevelData/" + g.layout.fileName)) << g.layout.fileName;
    }
    EXPECT_EQ(configText(a.value()), readFile(kRoot + "/res/config/levelConfig.json"));
    // Another seed gives other boards.
    auto c = generateAll(kShippedSeed + 1, calibration);
    ASSERT_TRUE(c.ok());
    int differing = 0;
    // Each comparison adds 0 or 1. More than 150 boards must differ, which leaves room for a few
    // that come out alike under both seeds.
    for (std::size_t i = 0; i < c.value().size(); ++i) differing += c.value()[i].layoutText != a.value()[i].layoutText;
    EXPECT_GT(differing, 150);
}

TEST(ShippedLevels, KindsArriveInOrderAndEveryGoalStartsGently) {
    // colours -> lightning and bomb -> mystery and inert -> blocker -> wanderer -> eater -> monster
    const int order[] = {ids::LIGHTNING, ids::BOMB, ids::MYSTERY, ids::INERT, ids::BLOCKER, ids::WANDERER,
                         ids::EATER, ids::MONSTER};
    // Neighbours in the list may arrive on the same level, so this alone would accept all kinds at
    // once. The two strict checks after it force a later level between bomb and mystery and
    // between inert and blocker.
    for (std::size_t i = 1; i < std::size(order); ++i) EXPECT_LE(introLevel(order[i - 1]), introLevel(order[i]));
    EXPECT_LT(introLevel(ids::BOMB), introLevel(ids::MYSTERY));
    EXPECT_LT(introLevel(ids::INERT), introLevel(ids::BLOCKER));

    // No calibration is passed, since only the plans and the kinds on the boards are looked at
    // here.
    auto levels = generateAll(kShippedSeed, {});
    ASSERT_TRUE(levels.ok());
    std::set<LevelType> seenType;
    for (const auto& g : levels.value()) {
        for (const auto& s : g.layout.specialList) {
            // A CHICK on a Wheel level is looked up as kind 0 and not under its own number, so the
            // level at which CHICK is introduced elsewhere does not limit it there.
            int first = introLevel(s.id == ids::CHICK && g.plan.type == LevelType::Wheel ? 0 : s.id);
            EXPECT_GE(g.plan.level, first) << g.layout.fileName << " holds kind " << s.id << " before level " << first;
        }
        // The set makes this run once for each goal type, on the first level in list order that
        // has it.
        if (!seenType.count(g.plan.type)) {
            seenType.insert(g.plan.type);
            EXPECT_TRUE(g.plan.gentle || g.plan.level == 1) << "the first level of a goal type is gentle: " << g.plan.level;
        }
        // Zero means that the level introduces nothing. Otherwise the new kind must really be on
        // the board and come with a help text.
        if (g.plan.introduces) {
            bool shown = false;
            for (const auto& s : g.layout.specialList) shown |= s.id == g.plan.introduces;
            EXPECT_TRUE(shown) << g.layout.fileName << " introduces kind " << g.plan.introduces;
            EXPECT_NE(g.plan.tipText, 0) << g.layout.fileName << " introduces a kind without a help text";
        }
    }
    EXPECT_EQ(seenType.size(), 4u);
    EXPECT_EQ(levels.value().front().plan.type, LevelType::TopLine);
    EXPECT_EQ(levels.value().front().plan.colours, 3);
}

board::levelLayout layoutOf(std::string_view text, LevelType type) {
    auto l = board::parseLevelLayout(text, "t.json", type);
    EXPECT_TRUE(l.ok()) << (l.ok() ? "" : l.error().message);
    return l.ok() ? l.value() : board::levelLayout{};
}

// Each case is a small layout with one fault, or none, and a word that the first reported problem
// must contain. Since only the first is compared, the order in which checkLevelRules reports
// problems matters here.
TEST(LevelRules, CatchTheFaultsTheyAreFor) {
    struct Case {
        const char* name;
        LevelType type;
        std::string text;
        const char* expect;  // a word of the first problem, or "" when the layout is good
    };
    const std::string fullLine0 = "0,0,1,0,2,0,3,0,4,0,5,0,6,0,7,0,8,0,9,0,10,0";
    std::string topGood = R"({"need":11,"fixedList":[[)" + fullLine0 + R"(,0,1]],"pureRandomList":[],"groudRandomList":[],"specialList":[]})";
    std::string topLoose = R"({"need":11,"fixedList":[[)" + fullLine0 + R"(,0,3]],"pureRandomList":[],"groudRandomList":[],"specialList":[]})";
    std::string topGap = R"({"need":5,"fixedList":[[0,0,1,0,2,0,3,0,4,0,5,0]],"pureRandomList":[],"groudRandomList":[],"specialList":[]})";
    std::string topInert = R"({"need":11,"fixedList":[[0,0,1,0,2,0,3,0,4,0,5,0,6,0,7,0,8,0,9,0]],"pureRandomList":[],"groudRandomList":[],"specialList":[[10,[10,0]]]})";
    // Lines 0 to 6 full around a boss at (5, 3): no shot gets near it.
    std::string walls;
    {
        // getshadowPos gives the further cells the boss covers; its own cell is added so that the
        // wall leaves out the whole piece.
        auto piece = board::getshadowPos(5, 3, ids::BOSS);
        piece.push_back({5, 3});
        for (int l = 0; l <= 6; ++l)
            for (int r = 0; r < board::slotsOfLine(l); ++r) {
                if (std::find(piece.begin(), piece.end(), Cell{r, l}) != piece.end()) continue;
                walls += (walls.empty() ? "" : ",") + std::to_string(r) + "," + std::to_string(l);
            }
    }
    std::string closedBoss = R"({"fixedList":[[)" + walls + R"(]],"pureRandomList":[],"groudRandomList":[],"specialList":[[23,[5,3]]]})";
    const Case cases[] = {
        {"a good top line", LevelType::TopLine, topGood, ""},
        {"a bubble hanging in the air", LevelType::TopLine, topLoose, "loose"},
        {"a gap in line 0", LevelType::TopLine, topGap, "not full"},
        {"line 0 that cannot be emptied enough", LevelType::TopLine, topInert, "emptied"},
        {"a wheel about one god", LevelType::Wheel,
         R"({"fixedList":[[4,6,6,6]],"pureRandomList":[],"groudRandomList":[],"specialList":[[20,[5,6]]]})", ""},
        {"two gods", LevelType::Wheel,
         R"({"fixedList":[[4,6]],"pureRandomList":[],"groudRandomList":[],"specialList":[[20,[5,6,3,6]]]})", "gods"},
        {"a wheel cell far from the god", LevelType::Wheel,
         R"({"fixedList":[[4,6,3,6,2,6,1,6,0,6]],"pureRandomList":[],"groudRandomList":[],"specialList":[[20,[5,6]]]})", "window"},
        {"a wheel bubble not tied to the god", LevelType::Wheel,
         R"({"fixedList":[[2,6]],"pureRandomList":[],"groudRandomList":[],"specialList":[[20,[5,6]]]})", "loose"},
        {"a boss behind a closed wall", LevelType::Bosses, closedBoss, "reached"},
        {"a boss open below", LevelType::Bosses,
         R"({"fixedList":[[0,0,1,0,2,0,3,0,4,0,5,0,6,0,7,0,8,0,9,0,10,0]],"pureRandomList":[],"groudRandomList":[],"specialList":[[23,[5,2]]]})", ""},
        {"an animal on a top-line level", LevelType::TopLine,
         R"({"need":5,"fixedList":[[)" + fullLine0 + R"(]],"pureRandomList":[],"groudRandomList":[],"specialList":[[20,[4,1]]]})",
         "cannot hold"},
    };
    for (const auto& c : cases) {
        // Parse without the game's check so the rules report the fault themselves.
        auto doc = nlohmann::json::parse(c.text);
        board::levelLayout l;
        l.fileName = c.name;
        // Only some of the texts give a need; the others get 0.
        l.need = doc.value("need", 0);
        // The flat number list is read two at a time: 4,6,6,6 becomes the cells (4, 6) and (6, 6).
        // The two random lists are not copied, as they are empty in every case.
        for (std::size_t i = 0; i < doc["fixedList"].size(); ++i)
            for (std::size_t k = 0; k + 1 < doc["fixedList"][i].size(); k += 2)
                l.fixedList[i].push_back({doc["fixedList"][i][k].get<int>(), doc["fixedList"][i][k + 1].get<int>()});
        for (const auto& s : doc["specialList"]) {
            // A special is a kind followed by its cells, so [20,[5,6,3,6]] becomes one entry of
            // kind 20 with the two cells (5, 6) and (3, 6).
            board::levelLayout::Special sp{s[0].get<int>(), {}};
            for (std::size_t k = 0; k + 1 < s[1].size(); k += 2) sp.cells.push_back({s[1][k].get<int>(), s[1][k + 1].get<int>()});
            l.specialList.push_back(sp);
        }
        auto problems = checkLevelRules(l, c.type);
        if (std::string(c.expect).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
        } else {
            // front() on an empty list is undefined, so a fault that went unnoticed must stop the
            // test here.
            ASSERT_FALSE(problems.empty()) << c.name;
            EXPECT_NE(problems.front().find(c.expect), std::string::npos) << c.name << ": " << problems.front();
        }
    }
    (void)layoutOf;
}

}  // namespace

namespace {

TEST(ShippedLevels, EveryPictureAndTextTheRowsNameExists) {
    // Pictures are drawn by artgen into the build's resource folder (the tests run from the build).
    std::ifstream in(kRoot + "/res/config/levelConfig.json");
    auto rows = nlohmann::json::parse(in);
    std::ifstream tw(kRoot + "/res/config/tipWord.json");
    auto words = nlohmann::json::parse(tw);
    std::set<std::string> texts;
    // The ids are numbers in this file but strings in the level rows, so they are turned into text
    // for the lookup.
    for (const auto& w : words) texts.insert(std::to_string(w["tipId"].get<int>()));
    for (const auto& r : rows) {
        // The name has a fixed zero before the number, so a bgPng of 3 gives sence_03.jpg.
        std::string bg = "res/images/ui/sence_0" + std::to_string(r["bgPng"].get<int>()) + ".jpg";
        EXPECT_TRUE(std::ifstream(bg).good()) << bg;
        std::string img = r["tipImg"].get<std::string>(), text = r["tipText"].get<std::string>();
        // Here "null" is a string and not a JSON null. A row has both a help picture and a help
        // text, or neither.
        EXPECT_EQ(img == "null", text == "null") << r["bId"];
        if (img != "null") {
            EXPECT_TRUE(std::ifstream("res/images/help_img/" + img).good()) << img;
        }
        if (text != "null") {
            EXPECT_TRUE(texts.count(text)) << "tipText " << text;
        }
        // rfind with position 0 tests only the start of the string, so this accepts ids that begin
        // with 1000.
        EXPECT_TRUE(r["tipPropId"] == "null" || r["tipPropId"].get<std::string>().rfind("1000", 0) == 0) << r["bId"];
        // Calibrated values a player can live with: shots a level can be played in, stars in reach.
        EXPECT_GE(r["initStepNum"].get<int>(), 5) << r["bId"];
        EXPECT_LE(r["initStepNum"].get<int>(), 150) << r["bId"];
        // The star scores must rise strictly; two equal ones would give both stars at the same
        // score.
        EXPECT_LT(r["star1Num"].get<long long>(), r["star2Num"].get<long long>()) << r["bId"];
        EXPECT_LT(r["star2Num"].get<long long>(), r["star3Num"].get<long long>()) << r["bId"];
        EXPECT_LE(r["star3Num"].get<long long>(), 1000000) << r["bId"];
    }
}

}  // namespace
