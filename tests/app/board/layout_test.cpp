/*
 * Checks how level layouts are read from JSON, written back and refused when broken.
 * parseLevelLayout yields the layout or an error, while validateLevelLayout yields just an error,
 * empty when the text is accepted. Both take the text, the file name used in messages and the
 * level type, because the same cells can be valid on one type and refused on another. Further
 * tests cover the cells that large pieces occupy, the names allowed for map files and the numbers
 * that select a level type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/testFiles.h"
#include "app/board/levelLayout.h"

using namespace board;

namespace {

std::string fixture(const std::string& name) {
    // The fixtures are found beside this source file through __FILE__, so the source tree must
    // still be in place when the test runs.
    return test::readFile(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name);
}

// A top-line layout with one line-0 red; `extra` replaces the tail of the object.
std::string topLine(const std::string& specials, const std::string& fixed = "[[0,0],[],[],[],[]]") {
    // Both arguments are spliced in as raw JSON without quoting or checking, which lets a case
    // pass a wrong type on purpose, such as {} for the special list. The need of 1 is always
    // written, also when the text is used for other level types.
    return R"({"need":1,"fixedList":)" + fixed +
           R"(,"pureRandomList":[],"groudRandomList":[],"specialList":)" + specials + "}";
}

}  // namespace

TEST(LevelLayout, ReadsEveryListOfAFixture) {
    auto r = parseLevelLayout(fixture("topline_small.json"), "topline_small.json", LevelType::TopLine);
    ASSERT_TRUE(r.ok()) << r.error().message;
    const levelLayout& l = r.value();
    EXPECT_EQ(l.need, 3);
    EXPECT_EQ(l.fixedList[0].size(), 3u);
    // Cells are stored in the file as a flat run of row, col numbers, so the second cell of a
    // colour comes from the third and fourth numbers of its list.
    EXPECT_EQ(l.fixedList[3][1], (Cell{0, 1}));
    EXPECT_TRUE(l.fixedList[4].empty());  // null counts as a missing list
    EXPECT_EQ(l.pureRandomList.size(), 2u);
    ASSERT_EQ(l.groudRandomList.size(), 1u);
    EXPECT_EQ(l.groudRandomList[0].colours, (std::vector<int>{1, 2}));
    ASSERT_EQ(l.specialList.size(), 4u);
    EXPECT_EQ(l.specialList[3].id, 17);
    EXPECT_EQ(l.listedCells(), 16u);
    // What we write reads back the same.
    auto again = parseLevelLayout(layoutToJson(l), "again.json", LevelType::TopLine);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again.value().listedCells(), l.listedCells());
}

TEST(LevelLayout, AcceptsEachLevelTypeFixture) {
    struct Case {
        const char* file;
        LevelType type;
    };
    for (Case c : {Case{"topline_small.json", LevelType::TopLine}, Case{"animals_small.json", LevelType::Animals},
                   Case{"wheel_small.json", LevelType::Wheel}, Case{"bosses_small.json", LevelType::Bosses}}) {
        auto err = validateLevelLayout(fixture(c.file), c.file, c.type);
        // The streamed message is evaluated only when the assertion fails, which is when err holds
        // a value, so an empty err is not dereferenced here.
        EXPECT_FALSE(err) << err->message;
    }
}

TEST(LevelLayout, RefusesBrokenLayoutsWithTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string text;
        LevelType type;
        const char* message;  // the message must contain this
    };
    // One colour list instead of five is accepted, so the absent need is the only thing to
    // complain about.
    const std::string noNeed = R"({"fixedList":[[0,0]],"pureRandomList":[],"groudRandomList":[],"specialList":[]})";
    const Case cases[] = {
        {"not JSON", "{\"need\": 1,", LevelType::TopLine, "L7.json: not valid JSON"},
        {"number beyond double range", R"({"need":3,"fixedList":[[1e309,0]],"pureRandomList":[],"groudRandomList":[],"specialList":[]})",
         LevelType::TopLine, "L7.json: not valid JSON (line 1 column 25: number out of range at '1e309')"},
        {"huge negative under an ignored key",
         "{\"need\":3,\n\"note\":-1e400,\"fixedList\":[],\"pureRandomList\":[],\"groudRandomList\":[],\"specialList\":[]}",
         LevelType::TopLine, "line 2 column 8: number out of range at '-1e400'"},
        {"just past the largest double", topLine("[]", "[[1.8e308,0],[],[],[],[]]"), LevelType::TopLine,
         "number out of range at '1.8e308'"},
        {"not an object", "[1,2]", LevelType::TopLine, "L7.json: expected an object at the top, found a list"},
        {"missing list", R"({"need":1,"fixedList":[],"pureRandomList":[],"groudRandomList":[]})", LevelType::TopLine,
         "L7.json: missing key \"specialList\""},
        {"missing need", noNeed, LevelType::TopLine, "missing key \"need\""},
        {"need out of range", R"({"need":12,"fixedList":[],"pureRandomList":[],"groudRandomList":[],"specialList":[]})",
         LevelType::TopLine, "L7.json: need: a top-line level needs 1 to 11"},
        {"need as text", R"({"need":"3","fixedList":[],"pureRandomList":[],"groudRandomList":[],"specialList":[]})",
         LevelType::TopLine, "L7.json: need: expected a whole number, found text"},
        {"list of wrong type", topLine("{}"), LevelType::TopLine, "L7.json: specialList: expected a list, found an object"},
        {"six colour lists", topLine("[]", "[[],[],[],[],[],[]]"), LevelType::TopLine, "fixedList: holds 6 lists"},
        {"odd cell list", topLine("[]", "[[0,0,1],[],[],[],[]]"), LevelType::TopLine, "fixedList[0]: a cell list holds row, col pairs"},
        {"fraction", topLine("[]", "[[0,0.5],[],[],[],[]]"), LevelType::TopLine, "fixedList[0][1]: expected a whole number"},
        {"cell id not a number", topLine(R"([["8",[1,1]]])"), LevelType::TopLine, "specialList[0][0]: expected a whole number, found text"},
        {"special not a pair", topLine("[[8,[1,1],3]]"), LevelType::TopLine, "specialList[0]: expected a two-entry list [id, cells]"},
        {"unknown id", topLine("[[13,[1,1]]]"), LevelType::TopLine, "L7.json: specialList[0]: unknown bubble id 13"},
        {"god id written", topLine("[[24,[1,1]]]"), LevelType::TopLine, "unknown bubble id 24"},
        {"shooter-only id", topLine("[[51,[1,1]]]"), LevelType::TopLine, "unknown bubble id 51"},
        {"slot 10 on an odd line", topLine("[[8,[10,1]]]"), LevelType::TopLine,
         "specialList[0] cell (10, 1): outside the board (line 1 is odd: slots 0 to 9)"},
        {"slot 11 on an even line", topLine("[]", "[[11,0],[],[],[],[]]"), LevelType::TopLine,
         "fixedList[0] cell (11, 0): outside the board (line 0 is even: slots 0 to 10)"},
        {"negative line", topLine("[]", "[[0,-1],[],[],[],[]]"), LevelType::TopLine, "cell (0, -1): outside the board"},
        {"cell twice in one list", topLine("[]", "[[0,0,0,0],[],[],[],[]]"), LevelType::TopLine,
         "L7.json: fixedList[0] cell (0, 0): already used by fixedList[0] (0, 0)"},
        {"cell in two lists", topLine("[[9,[0,0]]]"), LevelType::TopLine,
         "specialList[0] cell (0, 0): already used by fixedList[0] (0, 0)"},
        {"group colour out of range",
         R"({"need":1,"fixedList":[],"pureRandomList":[],"groudRandomList":[[[1,5],[0,0]]],"specialList":[]})",
         LevelType::TopLine, "groudRandomList[0]: colour 5 is not one of 0 to 4"},
        {"group without colours",
         R"({"need":1,"fixedList":[],"pureRandomList":[],"groudRandomList":[[[],[0,0]]],"specialList":[]})",
         LevelType::TopLine, "groudRandomList[0]: the colour list is empty"},
        {"piece overlapping a bubble",
         R"({"fixedList":[[4,2]],"pureRandomList":[],"groudRandomList":[],"specialList":[[22,[4,3]]]})",
         LevelType::Animals, "specialList[0] piece at (4, 3) cell (4, 2): already used by fixedList[0] (4, 2)"},
        {"two pieces overlapping",
         R"({"fixedList":[],"pureRandomList":[],"groudRandomList":[],"specialList":[[21,[3,2]],[20,[3,3]]]})",
         LevelType::Animals, "specialList[1] cell (3, 3): already used by specialList[0] piece at (3, 2) (3, 3)"},
        {"piece off the board",
         R"({"fixedList":[],"pureRandomList":[],"groudRandomList":[],"specialList":[[22,[0,2]]]})",
         LevelType::Animals, "specialList[0] piece at (0, 2) cell (-1, 2): outside the board"},
        {"animal on a top-line level", topLine("[[20,[3,1]]]"), LevelType::TopLine, "cannot hold"},
        {"animal level without animals", topLine("[]"), LevelType::Animals, "an animal level holds no animal"},
        {"boss on an animal level",
         R"({"fixedList":[],"pureRandomList":[],"groudRandomList":[],"specialList":[[20,[1,1]],[23,[5,3]]]})",
         LevelType::Animals, "specialList[1]: id 23 belongs on a boss level"},
        {"boss level without a boss", topLine("[]"), LevelType::Bosses, "a boss level holds no boss"},
        {"wheel without a god", topLine("[]"), LevelType::Wheel, "a wheel level holds no god"},
        {"dog on a wheel", topLine("[[20,[5,5]],[21,[2,2]]]"), LevelType::Wheel, "id 21 cannot stand on a wheel level"},
        {"wheel cell beyond the index", topLine("[[20,[5,5]],[8,[19,5]]]"), LevelType::Wheel,
         "cell (19, 5): outside the board (slots -8 to 18"},
    };
    for (const Case& c : cases) {
        auto err = validateLevelLayout(c.text, "L7.json", c.type);
        // This must be an ASSERT, since the next checks dereference err; the first case that is
        // accepted therefore ends the whole loop.
        ASSERT_TRUE(err.has_value()) << c.what << ": accepted";
        EXPECT_NE(err->message.find(c.message), std::string::npos) << c.what << ": got \"" << err->message << "\"";
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // that the message starts with the file name.
        EXPECT_EQ(err->message.rfind("L7.json: ", 0), 0u) << c.what << ": " << err->message;
    }
}

TEST(LevelLayout, WheelCellsMayLeaveTheNormalBoard) {
    // On a wheel level, id 20 counts as the god, which the level must have. Slots run from -8 to
    // 18 there and lines may be negative, so (-2, -1) and (12, 4) pass although a normal board
    // would refuse both.
    auto err = validateLevelLayout(topLine("[[20,[5,5]],[8,[-2,-1]],[9,[12,4]]]"), "w.json", LevelType::Wheel);
    EXPECT_FALSE(err) << err->message;
}

TEST(LevelLayout, PieceFootprints) {
    // The piece's own cell is not part of the result. Piece 21 adds the two cells it touches on
    // the next line, and these shift with the stagger: slots 4 and 3 below an even line, 4 and 5
    // below an odd one.
    EXPECT_EQ(getshadowPos(4, 2, 21), (std::vector<Cell>{{4, 3}, {3, 3}}));
    EXPECT_EQ(getshadowPos(4, 3, 21), (std::vector<Cell>{{4, 4}, {5, 4}}));
    // Order counts in these comparisons, and it differs from that of neighbourCells: first the two
    // on the same line, then the next and previous line at the same slot, then the same two lines
    // at the slot the stagger adds.
    EXPECT_EQ(getshadowPos(4, 2, 22), (std::vector<Cell>{{3, 2}, {5, 2}, {4, 3}, {4, 1}, {3, 3}, {3, 1}}));
    EXPECT_EQ(getshadowPos(4, 3, 23), (std::vector<Cell>{{3, 3}, {5, 3}, {4, 4}, {4, 2}, {5, 4}, {5, 2}}));
    EXPECT_TRUE(getshadowPos(4, 3, 20).empty());
    // The footprint is the six neighbours.
    for (Cell c : getshadowPos(4, 3, 22)) EXPECT_TRUE(areNeighbours(c, {4, 3}));
}

TEST(LevelLayout, MapIdMustBeABareFileName) {
    // checkMapId returns an error for a refused name and nothing for a good one. Letters, digits,
    // underscores, hyphens and dots inside the name pass.
    for (const char* good : {"L001.json", "level_12", "a-b.c"}) EXPECT_FALSE(checkMapId(good)) << good;
    // Refused are the empty name, path separators of both kinds, a leading dot, a colon and
    // whitespace, including a newline at the very end.
    for (const char* bad : {"", "../L001.json", "/etc/passwd", "sub/L1.json", "..", ".hidden", "a\\b",
                            "L1.json\n", "C:L1", "name with space"}) {
        auto e = checkMapId(bad);
        EXPECT_TRUE(e) << "accepted \"" << bad << "\"";
    }
    // Length is limited as well: 65 characters are too many even when each of them is allowed.
    EXPECT_TRUE(checkMapId(std::string(65, 'a')));
}

TEST(LevelLayout, BTypeMapsToLevelType) {
    // An empty optional never equals a value, so an unmapped number would fail here without being
    // dereferenced. Numbers outside the known range, such as 0 and 5, give an empty result instead
    // of a default type.
    EXPECT_EQ(levelTypeFromBType(1), LevelType::TopLine);
    EXPECT_EQ(levelTypeFromBType(3), LevelType::Wheel);
    EXPECT_FALSE(levelTypeFromBType(0));
    EXPECT_FALSE(levelTypeFromBType(5));
}
