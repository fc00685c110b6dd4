/*
 * Loads configuration that the tests write into a temporary download folder and a shipped folder,
 * then checks which file won and what each table kept. A test writes JSON with writeText, sets the
 * platform switches, loads the store and reads its tables or lookups. Files have to be in place
 * before loading, except the shop page, which is read at each request. Tables without a file stay
 * empty, so a test writes just the ones it needs.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "storeFixture.h"

#include <limits>

using nlohmann::json;

namespace {
// The stream is a temporary that closes at the end of its statement, so the text is written out
// before the loader opens the file.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
// Columns without a value hold the text "null", not a JSON null. diamondPrice is the one price
// set.
json propRow(long long id, const std::string& name) {
    return {{"propId", id}, {"propType", 1}, {"propPack", "null"}, {"propName", name}, {"propDesc", ""},
            {"propIcon", "null"}, {"coinPrice", "null"}, {"diamondPrice", 10}, {"discountNum", "null"}};
}

/// A store whose configuration comes from two folders: a download folder "upd/" searched
/// first, then "config/".
struct twoFolders {
    // Declared first because upd and shipped are built from temp.path(), and members are
    // initialised in declaration order.
    eng::TemporaryFolder temp{"config-test"};
    fs::path upd = fs::path(temp.path()) / "upd";
    fs::path shipped = fs::path(temp.path()) / "config";
    storeFixture f;

    twoFolders() {
        fs::create_directories(upd);
        fs::create_directories(shipped);
        // The order decides: a usable file in upd hides the one of the same name in config.
        f.files.folders = {upd, shipped};
    }
};
}  // namespace

TEST(ConfigLoad, ItemFileVariantByPlatform) {
    struct Case {
        bool ios;
        std::optional<std::string> plantForm;
        std::string expect;
    } cases[] = {
        {false, std::nullopt, "plain"},
        {false, "android", "plain"},
        {false, "ov", "ov"},
        {true, "ov", "ios"},
        {true, std::nullopt, "ios"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expect);
        twoFolders t;
        writeText(t.shipped / "propInfo.json", json::array({propRow(10001, "plain")}).dump());
        writeText(t.shipped / "propInfoOv.json", json::array({propRow(10001, "ov")}).dump());
        writeText(t.shipped / "propInfoIos.json", json::array({propRow(10001, "ios")}).dump());
        // isIos is set before the store is made, plantForm on the finished store, and both before
        // load(), which picks the file. That is why this test calls make() and load() itself. iOS
        // outranks plantForm: "ov" with ios set still reads propInfoIos.json.
        t.f.isIos = c.ios;
        auto u = t.f.make();
        u->plantForm = c.plantForm;
        u->load();
        ASSERT_NE(u->getPropInfos(10001), nullptr);
        EXPECT_EQ(u->getPropInfos(10001)->propName, c.expect);
    }
}

TEST(ConfigLoad, DownloadedTableWinsAndABrokenOneFallsBack) {
    twoFolders t;
    writeText(t.shipped / "propInfo.json", json::array({propRow(10001, "shipped")}).dump());
    writeText(t.upd / "propInfo.json", json::array({propRow(10001, "downloaded")}).dump());
    writeText(t.shipped / "tipWord.json", json::array({{{"tipId", 1142}, {"tipText", "shipped"}}}).dump());
    writeText(t.upd / "tipWord.json", "[{\"tipId\": 1142, \"tipText\": ");  // cut off mid-download
    writeText(t.shipped / "qa.json", "[]");
    writeText(t.upd / "qa.json", "{\"not\": \"an array\"}");
    auto u = t.f.loaded();
    EXPECT_EQ(u->getPropInfos(10001)->propName, "downloaded");
    EXPECT_EQ(u->tipWord(1142), "shipped");
    EXPECT_TRUE(u->tables.qaInfo.empty());
    // Tables with no file at all are empty, and lookups in them answer nothing.
    EXPECT_TRUE(u->tables.levelConfig.empty());
    // A missing level or item is a null pointer, while a missing tip reads as empty text.
    EXPECT_EQ(u->getLevelInfo(1), nullptr);
    EXPECT_EQ(u->tipWord(1023), "");
    EXPECT_EQ(u->getPropInfos(99999), nullptr);
}

TEST(ConfigLoad, RowsAreKeyedAndBadRowsSkipped) {
    twoFolders t;
    // Seven rows go in and three come out. Goal 9, the missing bId and the bare string are
    // dropped, and the two rows with 10001 share one entry. Numbers may be written as text, so
    // "10002" is as good a key as 10001.
    json levels = json::array({
        {{"bId", 10001}, {"bType", 1}, {"mapId", "a.json"}, {"initStepNum", "20"}, {"tipPropId", "null"},
         {"tipText", "1201"}, {"star1Num", "100"}},
        {{"bId", "10002"}, {"bType", "3"}, {"fricNum", 12.5}, {"tipPropId", "10001"}, {"tipText", "null"}},
        {{"bId", 10003}, {"bType", 9}},  // no such goal
        {{"bType", 1}},                   // no key
        "not a row",
        {{"bId", 10001}, {"bType", 2}, {"mapId", "later.json"}},  // equal key: the later row wins
        {{"bId", 20000}, {"bType", 1}},
    });
    writeText(t.shipped / "levelConfig.json", levels.dump());
    // A run is a group of neighbouring rows with one levelId. The row for 10002 ends the first run
    // of 10001, so when 10001 returns its lists start afresh and just tipIndex 3 remains. The last
    // row's tipIndex 6 is refused, which leaves 10003 without an entry.
    json story = json::array({
        {{"levelId", 10001}, {"tipIndex", 0}, {"tipText", "first run"}, {"propId", 0}},
        {{"levelId", 10001}, {"tipIndex", 2}, {"tipText", "first run too"}, {"propId", 0}},
        {{"levelId", 10002}, {"tipIndex", 4}, {"tipText", "hand"}, {"propId", "10001"}},
        {{"levelId", 10001}, {"tipIndex", 3}, {"tipText", "second run"}, {"propId", 0}},
        {{"levelId", 10003}, {"tipIndex", 6}, {"tipText", "no such moment"}, {"propId", 0}},
    });
    writeText(t.shipped / "storyTip.json", story.dump());
    json tips = json::array({
        {{"tipType", 1}, {"isrepeat", 1}, {"constell", 1}, {"title", "a"}, {"word", "w1"}},
        {{"tipType", 1}, {"isrepeat", 1}, {"constell", 2}, {"title", "b"}, {"word", "w2"}},
        {{"tipType", 83}, {"isrepeat", 0}, {"constell", 0}, {"title", "c"}, {"word", "out of range"}},
    });
    writeText(t.shipped / "constellTip.json", tips.dump());
    writeText(t.shipped / "award12.json",
              json::array({{{"stage", 1}, {"propPack", "4:500,10001:1"}, {"desc", "palace one"}}}).dump());
    auto u = t.f.loaded();

    ASSERT_EQ(u->tables.levelConfig.size(), 3u);
    // Lookups take the level number, and the row's bId is 10000 above it: level 1 finds 10001.
    const levelInfo* one = u->getLevelInfo(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->bType, 2);
    EXPECT_EQ(one->mapId, "later.json");
    const levelInfo* two = u->getLevelInfo(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->bType, 3);
    EXPECT_DOUBLE_EQ(two->fricNum, 12.5);
    // The text "10001" becomes a number, and the text "null" an empty optional.
    EXPECT_EQ(two->tipPropId, 10001);
    EXPECT_FALSE(two->tipText);
    EXPECT_EQ(u->getLevelInfo(3), nullptr);
    EXPECT_NE(u->getLevelInfo(ULTIMATE_LEVEL), nullptr);  // only because a row has bId 20000

    // A level's story in two runs keeps only the later run.
    const storyMoments& level1 = u->tables.talkTip.at(10001);
    EXPECT_TRUE(level1[0].empty());
    EXPECT_TRUE(level1[2].empty());
    ASSERT_EQ(level1[3].size(), 1u);
    EXPECT_EQ(level1[3][0].tipText, "second run");
    EXPECT_EQ(u->tables.talkTip.at(10002)[4][0].propId, 10001);
    EXPECT_EQ(u->tables.talkTip.count(10003), 0u);

    // Tip type n sits at index n - 1, with its rows in file order. Type 83 has no slot and was
    // dropped.
    EXPECT_EQ(u->tables.constelltip[0].size(), 2u);
    EXPECT_EQ(u->tables.constelltip[0][1].word, "w2");
    EXPECT_TRUE(u->tables.constelltip[39].empty());  // type 40 has no row, still a list

    EXPECT_EQ(u->tables.ultimateAward.at(1), "4:500,10001:1");
    EXPECT_EQ(u->tables.ultimateAwardDesc.at(1), "palace one");
}

TEST(ConfigLoad, ShooterPositionsFromTheVisibleCentre) {
    struct Case {
        float cx, cy;
        float x, y, x2, y2;
    } cases[] = {
        {320, 568.9f, 320, 383.9f, 380, 328.9f},  // 9:16, fixed width
        {426, 568, 426, 383, 486, 328},           // 3:4, fixed height
    };
    for (const auto& c : cases) {
        // The first point keeps the centre's x and takes 185 off its y; the second adds 60 to x
        // and takes off another 55. From (426, 568) that gives (426, 383) and (486, 328). The
        // comparison is tolerant because 568.9 has no exact float.
        auto s = shooterPositions::fromCentre(c.cx, c.cy);
        EXPECT_FLOAT_EQ(s.SHOOT_POS_X, c.x);
        EXPECT_FLOAT_EQ(s.SHOOT_POS_Y, c.y);
        EXPECT_FLOAT_EQ(s.SHOOT_POS_X2, c.x2);
        EXPECT_FLOAT_EQ(s.SHOOT_POS_Y2, c.y2);
    }
}

TEST(ConfigLoad, ShopPageIsReadAtEachCall) {
    twoFolders t;
    auto u = t.f.loaded();
    EXPECT_FALSE(u->getShopPage(1));  // no shop file at all
    // The store was loaded before this file existed, yet the next call finds it without a new
    // load().
    writeText(t.shipped / "shopProp.json",
              json::array({{{"shopPage", 1}, {"propIds", "20001,20002"}},
                           {{"shopPage", "2"}, {"propIds", "20003"}},
                           {{"shopPage", 2}, {"propIds", "later row"}}})
                  .dump());
    writeText(t.shipped / "shopPropIos.json", json::array({{{"shopPage", 1}, {"propIds", "ios"}}}).dump());
    EXPECT_EQ(u->getShopPage(1), json("20001,20002"));
    EXPECT_EQ(u->getShopPage(2), json("20003"));  // the first matching row
    EXPECT_FALSE(u->getShopPage(3));
    t.f.isIos = true;
    auto ios = t.f.loaded();
    EXPECT_EQ(ios->getShopPage(1), json("ios"));
}

TEST(ConfigLoad, ExtremeKeysAndValuesAreRefusedNotWrapped) {
    twoFolders t;
    constexpr long long MIN = std::numeric_limits<long long>::min();
    constexpr long long MAX = std::numeric_limits<long long>::max();
    // The table is keyed by level, bId - 10000, and for MIN that subtraction would overflow, so
    // the range has to be checked first. Both end values are refused, which leaves one row.
    json levels = json::array({
        {{"bId", MIN}, {"bType", 1}},
        {{"bId", MAX}, {"bType", 1}},
        {{"bId", 10001}, {"bType", 1}, {"initStepNum", MAX}, {"easyNum", MIN}, {"star1Num", MAX}},
    });
    writeText(t.shipped / "levelConfig.json", levels.dump());
    writeText(t.shipped / "tipWord.json", json::array({{{"tipId", MIN}, {"tipText", "x"}}}).dump());
    // Loading writes its complaints to stderr, so the capture has to start before loaded().
    // GetCapturedStderr returns the text and also ends the capture.
    testing::internal::CaptureStderr();
    auto u = t.f.loaded();
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_EQ(u->tables.levelConfig.size(), 1u);
    const levelInfo* one = u->getLevelInfo(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->initStepNum, 0);  // beyond int: the default, not a wrapped value
    EXPECT_EQ(one->easyNum, 0);
    // This field is wide enough for MAX, so the value that initStepNum refuses is kept here.
    EXPECT_EQ(one->star1Num, MAX);
    EXPECT_TRUE(u->tables.tipWord.empty());
    EXPECT_NE(logged.find("bId -9223372036854775808 is out of range"), std::string::npos) << logged;
}

TEST(ConfigLoad, AFileOfManyBadRowsLogsACount) {
    twoFolders t;
    json rows = json::array();
    for (int i = 0; i < 500; ++i) rows.push_back({{"tipText", "no key"}});
    rows.push_back({{"tipId", 1142}, {"tipText", "kept"}});
    writeText(t.shipped / "tipWord.json", rows.dump());
    testing::internal::CaptureStderr();
    auto u = t.f.loaded();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(u->tipWord(1142), "kept");
    std::size_t lines = 0;
    // Counts mentions of the file name, not line breaks; searching on from at + 1 moves past the
    // last hit. One mention for 500 bad rows means they are summed up in a single message.
    for (std::size_t at = logged.find("tipWord.json"); at != std::string::npos; at = logged.find("tipWord.json", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << logged;
    EXPECT_NE(logged.find("500 rows skipped"), std::string::npos) << logged;
}

TEST(ConfigLoad, ANumberBeyondDoubleNamesTheFileAndFallsBack) {
    twoFolders t;
    writeText(t.shipped / "propInfo.json", json::array({propRow(10001, "shipped")}).dump());
    // -1e999 is correct JSON grammar but lies outside double, so the parser rejects the whole file
    // and not just this row.
    writeText(t.upd / "propInfo.json", R"([{"propId": 10001, "propName": "downloaded", "coinPrice": -1e999}])");
    testing::internal::CaptureStderr();
    auto u = t.f.loaded();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(u->getPropInfos(10001)->propName, "shipped");
    // Both copies share a file name, so the message has to carry the full path of the downloaded
    // one.
    EXPECT_NE(logged.find((t.upd / "propInfo.json").string() + "\": not valid JSON (number overflow"),
              std::string::npos)
        << logged;
}
