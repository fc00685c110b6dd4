// The shipped configuration: every file decodes, fixed-size tables have their sizes, and every
// id the game looks up exists.
#include <gtest/gtest.h>

#include "support/testFiles.h"
#include "app/board/levelLayout.h"
#include "app/looseValue.h"
#include "storeFixture.h"

#include <algorithm>
#include <set>

using nlohmann::json;

namespace {
// Kept by hand: a new table has its shape checked once its name is listed here.
const char* const kFiles[] = {"propInfo.json",     "propInfoIos.json",    "propInfoOv.json",  "levelConfig.json",
                              "starGift.json",     "tipWord.json",        "signInfo.json",    "levelReward.json",
                              "storyTip.json",     "constellTip.json",    "qa.json",          "noNeedWord.json",
                              "wheel.json",        "weekRaceAward.json",  "totalRaceAward.json", "award12.json",
                              "sevenDayGift.json", "diamondParty.json"};

// The last argument turns exceptions off. Text that does not parse gives a discarded value, for
// which is_array() is false, so the caller's ASSERT can name the file.
json readShipped(const std::string& name) {
    return json::parse(test::readFile(shippedConfigFolder() / name), nullptr, false);
}

struct ShippedContent : ::testing::Test {
    // f comes before u and u before t, as each is built from the one before. t refers into the
    // store, so u must not be replaced during a test. gtest makes a new fixture, and so a new
    // load, for each test.
    storeFixture f;
    std::unique_ptr<userData> u = f.loaded();
    const configTables& t = u->tables;

    // stoll throws on an id that is not a number, which fails the test. expectRewardPack accepts
    // the currency ids 3 and 4 before it gets here.
    bool isItem(const std::string& id) const { return u->getPropInfos(std::stoll(id)) != nullptr; }
    // Reward lists where 3 and 4 stand for currencies.
    void expectRewardPack(const std::string& text, char sep, const std::string& where) const {
        auto entries = parsePackText(text, sep);
        EXPECT_FALSE(entries.empty()) << where << ": " << text;
        // Writing the parsed entries out again has to restore the text, so an entry lost or
        // altered in parsing shows up. "4:500,10001:1" with ',' makes two entries, 500 of id 4 and
        // 1 of id 10001.
        EXPECT_EQ(packTextOf(entries, sep), text) << where << ": a broken entry";
        for (const auto& e : entries) {
            EXPECT_TRUE(e.id == "3" || e.id == "4" || isItem(e.id)) << where << ": " << e.id;
            EXPECT_GT(e.count, 0) << where;
        }
    }
};
}  // namespace

TEST_F(ShippedContent, EveryFileDecodesToRows) {
    for (const char* name : kFiles) {
        json rows = readShipped(name);
        ASSERT_TRUE(rows.is_array()) << name;
        for (const auto& row : rows) ASSERT_TRUE(row.is_object()) << name;
        // A column without a value is written as the text "null"; a real JSON null is not
        // accepted.
        for (const auto& row : rows)
            for (const auto& [key, value] : row.items()) EXPECT_FALSE(value.is_null()) << name << " " << key;
    }
    // The fixture's store loads one item file. Since the three are equal, what the other tests
    // find in it holds for each variant.
    EXPECT_EQ(readShipped("propInfo.json"), readShipped("propInfoIos.json"));
    EXPECT_EQ(readShipped("propInfo.json"), readShipped("propInfoOv.json"));
    EXPECT_EQ(u->storeFailures(), 0);
}

TEST_F(ShippedContent, FixedSizeTables) {
    EXPECT_EQ(t.levelConfig.size(), 180u);
    for (int level = 1; level <= LEVEL_MAX; ++level) ASSERT_NE(u->getLevelInfo(level), nullptr) << level;
    EXPECT_EQ(t.signGiftConfig.size(), 28u);
    EXPECT_EQ(t.sevenGift.size(), 7u);
    EXPECT_EQ(t.wheelInfo.size(), 10u);
    EXPECT_EQ(t.ultimateAward.size(), 12u);
    EXPECT_EQ(t.ultimateAwardDesc.size(), 12u);
    EXPECT_EQ(t.ultimateWeek.size(), 3u);
    EXPECT_EQ(t.ultimateRank.size(), 8u);
    // Together with the sizes above, these loops leave no room for other keys: 28 entries that
    // include days 1 to 28 are exactly those days.
    for (int day = 1; day <= 28; ++day) EXPECT_TRUE(t.signGiftConfig.count(day)) << day;
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(t.sevenGift.count(day)) << day;
    for (int seg = 1; seg <= 10; ++seg) EXPECT_TRUE(t.wheelInfo.count(seg)) << seg;
    for (int stage = 1; stage <= 12; ++stage) EXPECT_TRUE(t.ultimateAward.count(stage)) << stage;
    for (int stage = 1; stage <= 8; ++stage) EXPECT_TRUE(t.ultimateRank.count(stage)) << stage;
    for (int rank = 1; rank <= 3; ++rank) EXPECT_TRUE(t.ultimateWeek.count(rank)) << rank;
    EXPECT_GE(t.qaInfo.size(), 5u);
    EXPECT_TRUE(t.noNeedWord.empty());
}

TEST_F(ShippedContent, TextsTheScreensUse) {
    std::set<int> ids{1138, 1141, 1142, 1143, 1144, 1145, 1146, 1150, 1164, 1166, 1182, 1183};
    for (int i = 1023; i <= 1026; ++i) ids.insert(i);  // goals
    for (int i = 1028; i <= 1051; ++i) ids.insert(i);  // sign names and texts
    // By sign the id is 1151 + sign, so signs 1 to 12 use 1152 to 1163.
    for (int i = 1152; i <= 1163; ++i) ids.insert(i);  // privileges, by group and by sign
    for (int i = 1170; i <= 1181; ++i) ids.insert(i);  // palace headlines
    for (int i = 1184; i <= 1195; ++i) ids.insert(i);  // palace names
    for (const auto& [level, row] : t.levelConfig)
        if (row.tipText) ids.insert(*row.tipText);
    for (int id : ids) {
        auto it = t.tipWord.find(id);
        ASSERT_NE(it, t.tipWord.end()) << id;
        EXPECT_FALSE(it->second.empty()) << id;
    }
    // The privilege of a sign is its group's: Leo (5) shares Aries' (1) text.
    EXPECT_EQ(u->tipWord(1151 + 5), u->tipWord(1151 + 1));
}

TEST_F(ShippedContent, ItemsAndPacks) {
    std::vector<long long> ids{40001, 50001, 50002, 50003, 50004};
    for (long long id = 10001; id <= 10007; ++id) ids.push_back(id);
    for (long long id = 20001; id <= 20016; ++id) ids.push_back(id);
    for (long long id : ids) ASSERT_NE(u->getPropInfos(id), nullptr) << id;
    EXPECT_EQ(u->getPropInfos(40001)->propType, 4);
    for (long long id = 20003; id <= 20006; ++id) {
        auto entries = parsePackText(u->getPropInfos(id)->propPack);
        // Each of these packs holds a single item, found by shifting the id: 20005 - 20003 + 10001
        // = 10003.
        ASSERT_EQ(entries.size(), 1u) << id;
        EXPECT_EQ(entries[0].id, std::to_string(id - 20003 + 10001));
    }
    for (const auto& [id, p] : t.propInfo) {
        auto cost = userData::costOf(p, 1);
        ASSERT_TRUE(cost) << id << " has no price";
        EXPECT_GT(cost->cost, 0) << id;
        // Passes for whole amounts: a cost of 7.5 would fail, as trunc gives 7.
        EXPECT_EQ(cost->cost, std::trunc(cost->cost)) << id << ": a discounted price leaves a fraction";
        // The contents have to exist and their ids must not begin with 2, so none of the ids 20001
        // to 20016 can sit inside such a pack.
        if (p.propType == 2) {
            auto entries = parsePackText(p.propPack);
            EXPECT_FALSE(entries.empty()) << id;
            for (const auto& e : entries) EXPECT_TRUE(isItem(e.id) && e.id.front() != '2') << id << ": " << e.id;
        }
        if (p.propType == 4) {
            // Here propPack is a bare number instead of a list of entries. Text that is no number
            // becomes 0 and fails as well.
            EXPECT_GT(loose::parseNumber(p.propPack).value_or(0), 0) << id;
        }
        EXPECT_TRUE(p.propIcon != "null" && !p.propName.empty()) << id;
    }
}

TEST_F(ShippedContent, LevelRowsAndRewards) {
    std::set<int> types;
    for (const auto& [level, row] : t.levelConfig) {
        EXPECT_EQ(row.bId, 10000 + level);
        EXPECT_FALSE(board::checkMapId(row.mapId)) << level << ": " << row.mapId;
        EXPECT_GT(row.initStepNum, 0) << level;
        // Equal limits fail too: each star has to need more than the one before.
        EXPECT_LT(row.star1Num, row.star2Num) << level;
        EXPECT_LT(row.star2Num, row.star3Num) << level;
        if (row.tipPropId) {
            EXPECT_NE(u->getPropInfos(*row.tipPropId), nullptr) << level;
        }
        types.insert(row.bType);
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4}));
    for (const auto& [lv, row] : t.levelReward) {
        // This table is keyed by the full number, 10001 upwards, unlike levelConfig, whose key is
        // the level itself.
        EXPECT_TRUE(lv > 10000 && lv <= 10000 + LEVEL_MAX) << lv;
        EXPECT_NE(u->getPropInfos(row.propId), nullptr) << lv;
    }
    // Every item 10001..10007 is introduced by a level reward, so its tutorial can show.
    std::set<long long> rewarded;
    for (const auto& [lv, row] : t.levelReward) rewarded.insert(row.propId);
    for (long long id = 10001; id <= 10007; ++id) EXPECT_TRUE(rewarded.count(id)) << id;

    // Starting from 0 makes the first gift need at least one star, and each later gift more than
    // the row before it. The ceiling is three stars per level, beyond which a gift could not be
    // reached.
    int previous = 0;
    for (const auto& [id, row] : t.starGiftConfig) {
        EXPECT_GT(row.needStarNum, previous) << id;
        EXPECT_LE(row.needStarNum, 3 * LEVEL_MAX) << id;
        previous = row.needStarNum;
        if (row.propId) {
            EXPECT_NE(u->getPropInfos(*row.propId), nullptr) << id;
        }
    }
}

TEST_F(ShippedContent, StoriesAndZodiacTips) {
    // Story rows of a level stand together, or the loader would drop the first run.
    json story = readShipped("storyTip.json");
    // insert reports false when a level comes back after another one. For levels 1, 1, 2, 1 the
    // second row is passed over as equal to previous, and the fourth fails.
    std::set<long long> seen;
    long long previous = -1;
    for (const auto& row : story) {
        // The conversion throws when levelId is text, so this file has to hold it as a number,
        // although the loader also takes numeric text elsewhere.
        long long level = row["levelId"];
        if (level != previous) {
            EXPECT_TRUE(seen.insert(level).second) << level << " comes in two runs";
            previous = level;
        }
    }
    for (const auto& [level, moments] : t.talkTip)
        for (const auto& list : moments)
            for (const auto& line : list) {
                EXPECT_FALSE(line.tipText.empty()) << level;
                EXPECT_TRUE(line.propId == 0 || u->getPropInfos(line.propId)) << level;
            }
    // Every tip type has a row; a per-sign type has one row for each sign.
    for (int type = 1; type <= CONSTELL_TIP_TYPES; ++type) {
        const auto& list = t.constelltip[static_cast<std::size_t>(type - 1)];
        ASSERT_FALSE(list.empty()) << type;
        // The first row decides for the whole list whether the type is per sign.
        if (list.front().isrepeat == 1) {
            std::set<int> signs;
            for (const auto& row : list) signs.insert(row.constell);
            // Twelve different whole numbers, the least 1 and the greatest 12, can only be 1 to
            // 12.
            EXPECT_EQ(signs.size(), 12u) << type;
            EXPECT_EQ(*signs.begin(), 1);
            EXPECT_EQ(*signs.rbegin(), 12);
        }
        // The wiki card holds a short title and about five lines of text.
        auto characters = [](const std::string& text) {
            // Counts UTF-8 characters instead of bytes by leaving out continuation bytes, which
            // have the form 10xxxxxx. 点 is stored as E7 82 B9 and counts once.
            return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        };
        for (const auto& row : list) {
            EXPECT_FALSE(row.title.empty() || row.word.empty()) << type;
            EXPECT_LE(characters(row.title), 10) << type << ": " << row.title;
            EXPECT_LE(characters(row.word), 90) << type << ": " << row.word;
        }
    }
    for (const auto& [id, q] : t.qaInfo) {
        EXPECT_TRUE(q.answer == "A" || q.answer == "B" || q.answer == "C" || q.answer == "D") << id;
        EXPECT_FALSE(q.question.empty() || q.chooseA.empty() || q.chooseD.empty()) << id;
    }
}

TEST_F(ShippedContent, DailyAndEndlessRewards) {
    for (const auto& [day, row] : t.signGiftConfig) {
        EXPECT_TRUE(row.giftCoin || row.giftDiamond || row.giftProps) << "sign-in day " << day << " gives nothing";
        if (row.giftProps) {
            // Sign-in gifts are separated by ';', the other reward lists in this test by ','.
            for (const auto& e : parsePackText(*row.giftProps, ';')) EXPECT_TRUE(isItem(e.id)) << day;
        }
        ASSERT_TRUE(row.buyProps) << day;
        EXPECT_NE(u->getPropInfos(*row.buyProps), nullptr) << day;
    }
    for (const auto& [day, row] : t.sevenGift) expectRewardPack(row.giftProps, ',', "seven-day " + std::to_string(day));
    for (const auto& [stage, pack] : t.ultimateAward) {
        expectRewardPack(pack, ',', "palace " + std::to_string(stage));
        // at() throws for a stage without a description, so each stage with a reward needs one.
        EXPECT_FALSE(t.ultimateAwardDesc.at(stage).empty());
    }
    for (const auto& [rank, row] : t.ultimateWeek) expectRewardPack(row.propPack, ',', "week rank " + std::to_string(rank));
    for (const auto& [seg, row] : t.wheelInfo) {
        // 3 and 4 are accepted as currencies before the item lookup is tried.
        EXPECT_TRUE(row.propId == 3 || row.propId == 4 || u->getPropInfos(row.propId)) << seg;
        EXPECT_GT(row.propNum, 0) << seg;
    }
    long long previous = 0;
    for (const auto& [stage, row] : t.ultimateRank) {
        // Strictly rising from 0, so two stages cannot ask for the same record and the first
        // cannot ask for none.
        EXPECT_GT(row.needRecord, previous) << stage;
        previous = row.needRecord;
        EXPECT_TRUE(row.propId == 3 || row.propId == 4 || u->getPropInfos(row.propId)) << stage;
    }
}
