/*
 * Checks how a player's record is loaded, filled in, changed and written back, comparing the
 * userData object with the JSON left in the store. Tests put raw text under the keys userInfo,
 * eventRecord and showLoseRecord, or leave them absent, then load and look at both sides. Store
 * contents, clock and host answers have to be set before loaded(), because loading reads them. The
 * UserDataStoreFile tests run the same load over a real key-value file and also inspect what is
 * logged to stderr.
 */
#include <gtest/gtest.h>

#include "app/userData/engineSeams.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "storeFixture.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>

using nlohmann::json;

TEST(UserDataLoad, FirstRunValues) {
    storeFixture f;
    auto u = f.loaded();
    const auto& info = u->userInfo;
    EXPECT_EQ(info.diamond, 2000);
    EXPECT_EQ(info.coin, 0);
    EXPECT_EQ(info.eng, 30);
    EXPECT_EQ(info.updateEngTime, f.clock);
    EXPECT_EQ(info.signStartDate, f.clock);
    EXPECT_FALSE(info.signDate);
    // In levelData, -1 marks a level that is open but not yet won, -2 a locked one, and a positive
    // value is the stars it was won with. A new player therefore has just level 1 open.
    EXPECT_EQ(info.levelData[1], -1);
    for (int level = 2; level <= LEVEL_MAX; ++level) ASSERT_EQ(info.levelData[level], -2) << level;
    EXPECT_EQ(u->curLevel, 1);
    EXPECT_EQ(info.headPos, 1);
    EXPECT_EQ(info.starId, 1);
    EXPECT_EQ(info.buy2Gift, 0);
    EXPECT_EQ(info.buy2EndTime, f.clock + 172800);
    EXPECT_TRUE(info.sound && info.music && info.push);
    EXPECT_EQ(info.userId, "");

    // All three keys are stored, in the stored JSON shapes.
    json stored = f.store.stored("userInfo");
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["diamond"], 2000);
    // In memory level n sits at index n, while the stored array starts at 0, so level n is entry n
    // - 1 there and 180 levels give exactly 180 entries.
    EXPECT_EQ(stored["levelData"].size(), 180u);
    // An optional field without a value is left out of the JSON altogether. A stored null would
    // still make contains() true and fail here.
    EXPECT_FALSE(stored.contains("signDate"));
    EXPECT_FALSE(stored.contains("constell"));
    EXPECT_FALSE(stored.contains("deviceId"));
    json events = f.store.stored("eventRecord");
    ASSERT_TRUE(events.is_array());
    EXPECT_EQ(events.size(), 120u);
    EXPECT_EQ(events[0], 0);
    EXPECT_EQ(f.store.stored("showLoseRecord"), (json{{"loseCount", 0}, {"showCount", 0}, {"leftShowCount", 1368}}));
    EXPECT_EQ(f.host.countCalls("recordUserAccount"), 1);
    EXPECT_EQ(u->appRevew, 0);
}

TEST(UserDataLoad, OlderRecordGainsItsAbsentFields) {
    storeFixture f;
    // The record deliberately mixes kinds: diamond and propNum are numbers written as text, which
    // loading must turn into 150 and 4, while coin and eng are plain numbers.
    json old = {{"userId", "u42"}, {"diamond", "150"}, {"coin", 75}, {"eng", 12},
                {"updateEngTime", f.clock}, {"headPos", 9}, {"unknownFromServer", "kept"},
                {"userProp", {{"10001", {{"propId", "10001"}, {"propNum", "4"}}}}}};
    json data = json::array(), score = json::array(), lose = json::array();
    // Builds arrays for 150 levels, 30 short of the present 180. Levels 1 to 10 are won with 3
    // stars, 11 is open, and the rest are locked.
    for (int i = 1; i <= 150; ++i) {
        data.push_back(i <= 10 ? 3 : (i == 11 ? -1 : -2));
        score.push_back(100 * i);
        lose.push_back(i == 11 ? 2 : 0);
    }
    old["levelData"] = data;
    old["levelScore"] = score;
    old["levelLoseCount"] = lose;
    f.store.data["userInfo"] = old.dump();
    // Moves the clock past the stored updateEngTime, so a window counted from the load time can be
    // told apart from one counted from a time in the record.
    f.clock += 10;

    auto u = f.loaded();
    const auto& info = u->userInfo;
    EXPECT_EQ(info.userId, "u42");
    EXPECT_EQ(info.diamond, 150);
    EXPECT_EQ(info.coin, 75);
    EXPECT_EQ(info.headPos, 9);
    EXPECT_EQ(u->getPorpNum(10001), 4);
    EXPECT_EQ(info.levelScore[150], 15000);
    // Levels beyond the stored arrays are filled as locked, with no score and no losses, and the
    // stored entries before them stay as they were.
    for (int level = 151; level <= 180; ++level) {
        ASSERT_EQ(info.levelData[level], -2);
        ASSERT_EQ(info.levelScore[level], 0);
        ASSERT_EQ(info.levelLoseCount[level], 0);
    }
    EXPECT_EQ(info.levelLoseCount[11], 2);
    EXPECT_EQ(u->curLevel, 11);
    // Absent fields take their first-run values; the second-gift window opens now.
    EXPECT_TRUE(info.sound);
    EXPECT_EQ(info.starId, 1);
    EXPECT_EQ(info.buy2Gift, 0);
    EXPECT_EQ(info.buy2EndTime, f.clock + 172800);
    json stored = f.store.stored("userInfo");
    EXPECT_EQ(stored["levelData"].size(), 180u);
    // A key this code has no field for must survive load and save, otherwise rewriting the record
    // would drop data that came from elsewhere.
    EXPECT_EQ(stored["unknownFromServer"], "kept");
}

TEST(UserDataLoad, KeepsAnExistingSecondGiftWindow) {
    storeFixture f;
    // An end time already present is kept as it is. A new window opened at each load would let the
    // offer run on without end.
    f.store.data["userInfo"] = json{{"buy2Gift", 0}, {"buy2EndTime", 1234}}.dump();
    auto u = f.loaded();
    EXPECT_EQ(u->userInfo.buy2EndTime, 1234);
}

TEST(UserDataLoad, UnreadableRecordsAreKeptAsideBeforeAFreshStart) {
    storeFixture f;
    f.store.data["userInfo"] = "{not json";
    // This text and the one below parse as JSON but are of the wrong kind, an object where an
    // array is expected and the reverse. They are treated like text that does not parse at all.
    f.store.data["eventRecord"] = "{\"an\": \"object\"}";
    f.store.data["showLoseRecord"] = "[1,2]";
    auto u = f.loaded();
    EXPECT_EQ(u->userInfo.diamond, 2000);
    // The load time becomes part of the key, so the set-aside copy sits beside the fresh record
    // that takes over the original key.
    const std::string suffix = ".unreadable." + std::to_string(f.clock);
    EXPECT_EQ(f.store.data["userInfo" + suffix], "{not json");
    EXPECT_EQ(f.store.data["eventRecord" + suffix], "{\"an\": \"object\"}");
    EXPECT_EQ(f.store.data["showLoseRecord" + suffix], "[1,2]");
    EXPECT_TRUE(f.store.stored("userInfo").is_object());
    EXPECT_EQ(f.store.stored("eventRecord").size(), 120u);
}

TEST(UserDataLoad, WrongKindsOfFieldsTakeDefaultsWithoutLosingTheRest) {
    storeFixture f;
    // Each field is judged by itself: "lots", "yes" and "x" cannot be read and fall back to
    // first-run values, constell 99 is out of range and becomes unset, yet coin keeps its 30.
    f.store.data["userInfo"] = json{{"diamond", "lots"}, {"coin", 30}, {"sound", "yes"}, {"levelData", "x"},
                                    {"constell", 99}, {"userProp", {{"10002", {{"propNum", "two"}}}, {"10003", {{"propNum", 2}}}}}}
                                   .dump();
    auto u = f.loaded();
    EXPECT_EQ(u->userInfo.diamond, 2000);
    EXPECT_EQ(u->userInfo.coin, 30);
    EXPECT_TRUE(u->userInfo.sound);
    EXPECT_EQ(u->userInfo.levelData[1], -1);
    EXPECT_FALSE(u->userInfo.constell);
    // A prop whose count cannot be read counts as 0, and its neighbour 10003 is unaffected. The
    // lookup takes the prop id as a number or as text.
    EXPECT_EQ(u->getPorpNum(10002), 0);
    EXPECT_EQ(u->getPorpNum("10003"), 2);
}

TEST(UserDataLoad, CurrentLevelAndNextLevel) {
    struct Case {
        std::vector<int> firstLevels;  // the rest are -2
        int allWon;                    // when 1, every level is won with 3 stars
        // The expected curLevel is the first level not won, and nextLevel the highest one not
        // locked. For 3, 2, -1, -2, -1 that gives 3 and 5. Stars add up the positive values, 3 + 2
        // = 5, and skip the negative marks. With all levels won both stop at 180, and the stars
        // are 180 * 3 = 540.
        int curLevel, nextLevel, stars;
    } cases[] = {
        {{3, 2, -1, -2, -1}, 0, 3, 5, 5},
        {{-1}, 0, 1, 1, 0},
        {{-2, -1}, 0, 1, 2, 0},  // a server copy with level 1 locked still plays level 1
        {{}, 1, 180, 180, 540},
    };
    for (const auto& c : cases) {
        storeFixture f;
        json data = json::array();
        for (int level = 1; level <= LEVEL_MAX; ++level) {
            std::size_t i = static_cast<std::size_t>(level - 1);
            data.push_back(c.allWon ? 3 : (i < c.firstLevels.size() ? c.firstLevels[i] : -2));
        }
        f.store.data["userInfo"] = json{{"levelData", data}}.dump();
        auto u = f.loaded();
        SCOPED_TRACE(::testing::PrintToString(c.firstLevels));
        EXPECT_EQ(u->curLevel, c.curLevel);
        EXPECT_EQ(u->getNextLevel(), c.nextLevel);
        EXPECT_EQ(u->getUserStarNum(), c.stars);
    }
}

TEST(UserDataLoad, ReviewChannelAndHostFlags) {
    storeFixture f;
    // The answers are registered before loaded(), since the flags are taken from the host while
    // loading. The review flag arrives as text here and still has to end up as the number 1.
    hostAnswers(f.host, "getChannelId", 9);
    hostAnswers(f.host, "getIsReview", "1");
    hostAnswers(f.host, "getShowShareBtn", 1);
    auto u = f.loaded();
    EXPECT_EQ(u->appRevew, 1);
    EXPECT_FALSE(u->userInfo.music);
    EXPECT_FALSE(u->userInfo.sound);
    ASSERT_TRUE(u->isShowShareBtn);
    EXPECT_EQ(*u->isShowShareBtn, 1);
}

TEST(UserDataStore, FailuresAreReportedAndTheNextChangeStoresAgain) {
    storeFixture f;
    auto u = f.loaded();
    f.store.failSet = true;
    // The first of three failures. storeFailures() keeps a running total, so a failed set and a
    // failed flush each add one and later successes do not matter to these checks.
    EXPECT_FALSE(u->save());
    EXPECT_TRUE(u->addUserCoin(5));  // the change itself stands, in memory
    EXPECT_EQ(u->storeFailures(), 2);
    f.store.failSet = false;
    f.store.failFlush = true;
    EXPECT_FALSE(u->save());
    EXPECT_EQ(u->storeFailures(), 3);
    f.store.failFlush = false;
    u->addUserCoin(1);
    // The whole record is written each time, so the 5 coins that failed to reach the store earlier
    // go out with this change: 5 + 1 = 6.
    EXPECT_EQ(f.store.stored("userInfo")["coin"], 6);
}

TEST(UserDataStore, ANameThatIsNotValidUtf8IsStillStored) {
    storeFixture f;
    auto u = f.loaded();
    // Neither 0xff nor 0xfe can occur in UTF-8, and nlohmann's dump() throws on such bytes by
    // default. Each one has to become its own replacement character, or one bad name would block
    // saving the entire record.
    u->userInfo.nickName = "ab\xff\xfe";
    EXPECT_TRUE(u->save());
    json stored = f.store.stored("userInfo");
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["nickName"], "ab\xEF\xBF\xBD\xEF\xBF\xBD");  // replacement characters
    EXPECT_EQ(stored["diamond"], 2000);
}

// Each operation that changes the record stores it, flushed, with the change in it.
TEST(UserDataStore, EveryChangingOperationStoresTheRecord) {
    struct Case {
        const char* name;
        // Optional set-up that brings the record into the state the operation needs. It runs
        // before the counters are read, so its own writes cannot make the test pass.
        std::function<void(userData&, storeFixture&)> prepare;
        std::function<void(userData&)> op;
        // Looks at the JSON read back from the store, not at the object, so a change made in
        // memory alone fails.
        std::function<bool(const json&)> storedHasIt;
    } cases[] = {
        {"updateUserStarId", nullptr, [](userData& u) { u.updateUserStarId(4); },
         [](const json& j) { return j["starId"] == 4; }},
        {"setConstell", nullptr, [](userData& u) { u.setConstell(5); },
         [](const json& j) { return j["constell"] == 5; }},
        {"updateSetting", nullptr, [](userData& u) { u.updateSetting(false, std::nullopt, std::nullopt); },
         [](const json& j) { return j["sound"] == false && j["music"] == true; }},
        {"updateUserEng during the unlimited hour",
         [](userData& u, storeFixture&) { u.setSignEngPower(); },
         [](userData& u) {
             u.userInfo.headPos = 7;  // a screen's direct change, saved through the catch-up
             u.updateUserEng();
         },
         [](const json& j) { return j["headPos"] == 7; }},
        {"subUserEng", nullptr, [](userData& u) { u.subUserEng(5); }, [](const json& j) { return j["eng"] == 25; }},
        {"addUserEng", [](userData& u, storeFixture&) { u.userInfo.eng = 3; },
         [](userData& u) { u.addUserEng(2); }, [](const json& j) { return j["eng"] == 5; }},
        {"addUserCoin", nullptr, [](userData& u) { u.addUserCoin(40); }, [](const json& j) { return j["coin"] == 40; }},
        {"addUserDiamond", nullptr, [](userData& u) { u.addUserDiamond(-40); },
         [](const json& j) { return j["diamond"] == 1960; }},
        {"addUserProp", nullptr, [](userData& u) { u.addUserProp(10002, 2, 3); },
         [](const json& j) { return j["userProp"]["10002"]["propNum"] == 6; }},
        {"addUserProp of the gold pack", nullptr, [](userData& u) { u.addUserProp(40001, 1, 1); },
         [](const json& j) { return j["coin"] == 5000; }},
        {"useUserProp", [](userData& u, storeFixture&) { u.addUserProp(10001, 2, 1); },
         [](userData& u) { u.useUserProp(10001, 1); },
         [](const json& j) { return j["userProp"]["10001"]["propNum"] == 1; }},
        {"giveWinProp 50004", nullptr, [](userData& u) { u.giveWinProp("50004", 1); },
         [](const json& j) { return j["engOverTime"].get<long long>() > 0; }},
        {"buyProp", nullptr, [](userData& u) { u.buyProp(*u.getPropInfos(10001), 1); },
         [](const json& j) { return j["diamond"] == 1980 && j["userProp"]["10001"]["propNum"] == 1; }},
        {"getIsBuyGift2 closing the window", [](userData&, storeFixture& f) { f.clock += 172801; },
         [](userData& u) { u.getIsBuyGift2(); }, [](const json& j) { return j["buy2Gift"] == 1; }},
        {"getNewGiftPack", nullptr, [](userData& u) { u.getNewGiftPack(); },
         [](const json& j) { return j["getNewGift"] == true && j["diamond"] == 2050; }},
        {"getUpdateGiftPack", nullptr, [](userData& u) { u.getUpdateGiftPack(); },
         [](const json& j) { return j["coin"] == 60000; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeFixture f;
        auto u = f.loaded();
        if (c.prepare) c.prepare(*u, f);
        // Counts are compared before and after because loading has already stored the record. Both
        // must grow: a set without a flush would not satisfy the test.
        int setsBefore = f.store.sets["userInfo"];
        int flushesBefore = f.store.flushes;
        c.op(*u);
        EXPECT_GT(f.store.sets["userInfo"], setsBefore);
        EXPECT_GT(f.store.flushes, flushesBefore);
        EXPECT_TRUE(c.storedHasIt(f.store.stored("userInfo"))) << f.store.data["userInfo"];
    }
}

TEST(UserDataStore, CountersAndLossOffer) {
    storeFixture f;
    auto u = f.loaded();
    // Events are numbered from 1 to 120 and kept at index number - 1, so event 7 is entry 6.
    // Amounts add up and may be fractions: 2 + 1.5 = 3.5.
    u->buildEventRecord(7, 2);
    u->buildEventRecord(7, 1.5);
    u->buildEventRecord(0, 9);    // out of range: dropped
    u->buildEventRecord(121, 9);  // out of range: dropped
    EXPECT_EQ(f.store.stored("eventRecord")[6], 3.5);
    EXPECT_EQ(u->eventRecord[6], 3.5);
    u->clearRecordEvent();
    EXPECT_EQ(f.store.stored("eventRecord")[6], 0);

    std::vector<int> cycle;
    // The loss counter runs 1, 2 and then back to 0, so the value 2 that makes an offer due comes
    // up once in three losses.
    for (int i = 0; i < 4; ++i) {
        u->subShowViewCount();
        cycle.push_back(u->showLoseRecord.loseCount);
    }
    EXPECT_EQ(cycle, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(f.store.stored("showLoseRecord")["loseCount"], 1);

    // With loseCount at 2 the offer is due: the call returns the budget left after the draw, 1368
    // - 45 = 1323, resets loseCount and counts one showing. The amount drawn is the random answer
    // plus 19, here 26 + 19.
    u->showLoseRecord.loseCount = 2;
    f.randomAnswer = 26;  // takes 45
    auto due = u->isShowLimitView();
    ASSERT_TRUE(due);
    EXPECT_EQ(*due, 1368 - 45);
    EXPECT_EQ(u->showLoseRecord.loseCount, 0);
    EXPECT_EQ(u->showLoseRecord.showCount, 1);

    // Past the limit on showings no offer is made, and loseCount stays at 2 because the reset
    // belongs to an offer actually shown.
    u->showLoseRecord.showCount = 31;
    u->showLoseRecord.loseCount = 2;
    EXPECT_FALSE(u->isShowLimitView());
    EXPECT_EQ(u->showLoseRecord.loseCount, 2);
    EXPECT_EQ(u->showLoseRecord.showCount, 31);

    // One loss is too few for an offer, but the budget is drawn on all the same: 10 - 20 stops at
    // 0 instead of going negative.
    u->showLoseRecord = {1, 0, 10};
    f.randomAnswer = 1;  // takes 20, not below 0
    EXPECT_FALSE(u->isShowLimitView());
    EXPECT_EQ(u->showLoseRecord.leftShowCount, 0);
    u->subShowViewCount();
    EXPECT_EQ(u->showLoseRecord.loseCount, 1);  // budget spent: nothing counts
}

TEST(UserDataStore, SettingsAndSign) {
    storeFixture f;
    auto u = f.loaded();
    // std::nullopt means leave that setting alone, which is why push is still true afterwards.
    u->updateSetting(true, false, std::nullopt);
    EXPECT_TRUE(u->userInfo.sound);
    EXPECT_FALSE(u->userInfo.music);
    EXPECT_TRUE(u->userInfo.push);
    EXPECT_FALSE(u->getConstell());
    // 12 is the highest value accepted. A refused value returns false and must not be stored.
    EXPECT_FALSE(u->setConstell(13));
    EXPECT_TRUE(u->setConstell(12));
    EXPECT_EQ(u->getConstell(), 12);
}

namespace {
// The store on a real key-value file, as MyApp has it.
struct kvStoreFixture {
    eng::TemporaryFolder temp{"kv-record"};
    std::string path = temp.path() + std::string(eng::KeyValueStore::FILE_NAME);
    storeFixture f;

    // Loads the record from whatever is at `path` now; the log of the whole start in `logged`.
    std::unique_ptr<userData> load(std::string& logged) {
        // Capturing starts before the key-value store is opened, so messages about an empty,
        // blocked or damaged file are in the log as well as those from loading.
        testing::internal::CaptureStderr();
        kv = std::make_unique<eng::KeyValueStore>(path, eng::KeyValueStore::FlushMode::Immediate);
        records = std::make_unique<kvRecordStore>(*kv);
        // The environment holds plain pointers into this fixture and a clock that captures this,
        // so the returned userData must be destroyed before the fixture. The tests get that by
        // declaring the fixture first.
        userDataEnv env;
        env.store = records.get();
        env.files = &f.files;
        env.bridge = &f.bridge;
        env.now = [this] { return f.clock; };
        env.random = [](int) { return 1; };
        auto u = std::make_unique<userData>(std::move(env));
        u->load();
        // Two further changes after loading make the store be written repeatedly, which gives the
        // tests several chances to catch a message that is logged more than once.
        u->addUserCoin(1);
        u->updateSetting(false, true, true);
        logged = testing::internal::GetCapturedStderr();
        return u;
    }
    // Declared after temp and before records: members are destroyed in reverse, so the adapter
    // goes first, then the store it refers to, and the folder holding the file last.
    std::unique_ptr<eng::KeyValueStore> kv;
    std::unique_ptr<kvRecordStore> records;
};

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(UserDataStoreFile, AnEmptyFileIsTold) {
    kvStoreFixture s;
    std::ofstream(s.path, std::ios::binary).flush();  // 0 bytes
    std::string logged;
    auto u = s.load(logged);
    EXPECT_EQ(countOf(logged, "is an empty file (0 bytes), holding no data; a fresh store is started"), 1u) << logged;
    EXPECT_EQ(u->userInfo.diamond, 2000);
    EXPECT_TRUE(s.kv->isPersistent());
}

TEST(UserDataStoreFile, AFolderInPlaceOfTheFileIsToldOnce) {
    kvStoreFixture s;
    // A folder at the file's path cannot be opened as a store, which forces the memory-only mode
    // on any platform.
    std::filesystem::create_directories(s.path);
    std::string logged;
    auto u = s.load(logged);
    EXPECT_FALSE(s.kv->isPersistent());
    // The colon matters: the message counted next contains "key-value store lives", so it does not
    // add to this count.
    EXPECT_EQ(countOf(logged, "key-value store:"), 1u) << logged;
    EXPECT_EQ(countOf(logged, "store: key-value store lives in memory only"), 1u) << logged;
    EXPECT_EQ(countOf(logged, "userData: flushing the store"), 1u) << logged;
    EXPECT_GT(u->storeFailures(), 3);  // every failure still counts
    EXPECT_EQ(u->userInfo.coin, 1);    // the game goes on in memory
}

TEST(UserDataStoreFile, TheRecordIsRecoveredFromADamagedStoreKeptAside) {
    kvStoreFixture s;
    {
        // The inner scope closes this store before the file is damaged and opened again by load().
        eng::KeyValueStore kv(s.path, eng::KeyValueStore::FlushMode::Immediate);
        json record = toJson(userInfo::firstRun(s.f.clock));
        record["coin"] = 777;
        record["userId"] = "player-1";
        ASSERT_TRUE(kv.set("userInfo", record.dump()));
        // Enough other rows that the damage below falls on pages the record does not use.
        std::string filler(3000, 'f');
        // About 200 * 3000 = 600000 bytes of filler, written after the record, push the end of the
        // file far away from it.
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(kv.set(fmt::format("zz{:03}", i), filler + std::to_string(i)));
        ASSERT_TRUE(kv.flushAndWait());
    }
    const auto size = std::filesystem::file_size(s.path);
    ASSERT_GT(size, 4096u * 40);
    {
        std::fstream file(s.path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites 3 blocks of 4096 bytes, starting 20 blocks before the end, so 17 intact
        // blocks follow. Opening with both in and out keeps the rest of the file, where a plain
        // output stream would empty it.
        file.seekp(static_cast<std::streamoff>(size - 4096 * 20));
        file << std::string(4096 * 3, '\xff');
    }
    std::string logged;
    auto u = s.load(logged);
    ASSERT_FALSE(s.kv->recoveredFrom().empty()) << logged;
    EXPECT_NE(logged.find("\"userInfo\" was recovered from the damaged store"), std::string::npos) << logged;
    EXPECT_EQ(u->userInfo.coin, 778);  // 777 recovered, then one more
    EXPECT_EQ(u->userInfo.userId, "player-1");
    // Reading through the store shows that the recovered record was written into the new store
    // too, not just held in memory.
    EXPECT_EQ(json::parse(s.kv->get("userInfo"))["coin"], 778);

    // Junk in place of the store: nothing to recover, and the log says so.
    kvStoreFixture junk;
    std::ofstream(junk.path, std::ios::binary) << std::string(9000, 'j');
    auto fresh = junk.load(logged);
    EXPECT_NE(logged.find("the player record could not be recovered"), std::string::npos) << logged;
    EXPECT_EQ(fresh->userInfo.coin, 1);
}

TEST(UserDataLoad, StoredTimesAndCountsOutOfRangeAreRefused) {
    storeFixture f;
    constexpr long long MIN = std::numeric_limits<long long>::min();
    constexpr long long MAX = std::numeric_limits<long long>::max();
    // The extreme values are valid JSON integers, so they pass a check of kind and have to be
    // refused by range. levelData also shows that one refused entry does not discard the array:
    // level 1 falls back to -1 while level 2 keeps its 3.
    f.store.data["userInfo"] = json{{"eng", 5},
                                    {"updateEngTime", MIN},
                                    {"engOverTime", MAX},
                                    {"signStartDate", MIN},
                                    {"buy2Gift", 0},
                                    {"buy2EndTime", MAX},
                                    {"starId", MAX},
                                    {"levelData", json::array({MIN, 3})}}
                                   .dump();
    auto u = f.loaded();
    EXPECT_EQ(u->userInfo.engOverTime, 0);
    EXPECT_EQ(u->userInfo.signStartDate, f.clock);
    EXPECT_EQ(u->userInfo.starId, 1);
    EXPECT_EQ(u->userInfo.levelData[1], -1);
    EXPECT_EQ(u->userInfo.levelData[2], 3);
    // An end time out of range counts as absent, so a new window opens at the load time.
    EXPECT_EQ(*u->userInfo.buy2EndTime, f.clock + 172800);
    // The refused interval start is the load time: no energy is owed for it.
    EXPECT_EQ(u->updateUserEng(), 5);
    EXPECT_EQ(u->userInfo.updateEngTime, f.clock);
}
