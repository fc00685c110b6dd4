/*
 * Boots the application over fakes and checks what start-up leaves behind: the running scene, the
 * folder search order, the stored record, the configuration tables and the preloaded sounds. Most
 * tests build a GameTestApp, which boots while it is constructed, so whatever must exist earlier
 * goes in through GameTestOptions: beforeBoot writes records or files, prepareHost scripts the
 * host. Two tests call mainEntry directly over a TestApp harness, because they need starts that
 * fail and hand back null. Once an app is up, the tests change its store in place and then call
 * the hooks for the background and for the way back to the hub.
 */
#include <gtest/gtest.h>

#include "app/scenes/LoadGameScene.h"
#include "app/scenes/MainMenuScene.h"
#include "game.h"
#include "main.h"
#include "support/GameTestApp.h"

#include <fstream>

using nlohmann::json;
using test::GameTestApp;
using test::GameTestOptions;

namespace {
// Works on its own copy, so the caller's list keeps its spelling: "upd" becomes "upd/" and "src/"
// stays. Every entry must be non-empty, since back() is undefined on an empty string.
std::vector<std::string> withSlash(std::vector<std::string> folders) {
    for (auto& f : folders)
        if (f.back() != '/') f += '/';
    return folders;
}
// Keeps the order and the duplicates of both lists, which matters because the tests compare search
// order entry by entry.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The parent folder has to be made first, as ofstream creates files but no folders. The stream is
// a temporary that closes at the end of its statement, so the text is on disk before the caller
// boots an app.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
// The "%s" is filled in by propFile with a plain text replacement, not by printf. The prices given
// as "null" are the text of that word, not a JSON null.
const std::string kPropRow =
    R"({"propId": 10001, "propType": 1, "propPack": "null", "propName": "%s", "propDesc": "",
        "propIcon": "icon_skill_1", "coinPrice": "null", "diamondPrice": 20, "discountNum": "null"})";
// Makes a table with a single row by swapping the two characters of "%s" for the name. The name
// goes in unescaped, so a quote or backslash in it would break the JSON.
std::string propFile(const std::string& name) {
    std::string row = kPropRow;
    row.replace(row.find("%s"), 2, name);
    return "[" + row + "]";
}
}  // namespace

TEST(StartUp, CoverThenHubAfterTwoTenthsOfASecond) {
    GameTestApp t;
    ASSERT_TRUE(t.booted());
    ASSERT_NE(t.find("LoadGameScene"), nullptr);
    EXPECT_NE(t.find("loadingLetterRow"), nullptr);
    EXPECT_EQ(t.find("loadingLetterRow")->getChildrenCount(), 10u);
    // Eleven frames of a sixtieth of a second stay just short of 0.2 s, so the cover must still be
    // up here.
    t.stepFrames(11);  // 0.183 s
    EXPECT_NE(t.find("LoadGameScene"), nullptr);
    int ticks = 0;
    ASSERT_TRUE(t.stepUntil([&] { return t.find("MainMenuScene") != nullptr; }, 10, &ticks));
    EXPECT_EQ(t.find("LoadGameScene"), nullptr);

    // The first run: the record, its counters and the hub's analytics.
    json stored = json::parse(t.keyValues().get("userInfo"));
    EXPECT_EQ(stored["diamond"], 2000);
    EXPECT_EQ(stored["eng"], 30);
    EXPECT_EQ(json::parse(t.keyValues().get("eventRecord")).size(), 120u);
    EXPECT_TRUE(t.store().enterGame);
    EXPECT_EQ(t.store().curLevel, 1);
    // The two kinds of call are added together, so the sum is fixed at 2 whatever their order; the
    // newest recordCustomId is then checked by its argument.
    EXPECT_EQ(t.app().host().countCalls("loadGame") + t.app().host().countCalls("recordCustomId"), 2);
    const bridgeCall* last = t.app().host().lastCall("recordCustomId");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->args[0], "showMainSence");
    EXPECT_TRUE(t.audio().count("preloadEffect") >= 6);
}

TEST(StartUp, SearchFoldersInOrder) {
    GameTestApp t;
    const auto expected = concat(mainSearchFolders(t.writable()), MyApp::onCreateFolders());
    // Stops the test before the fixed indexes below could run past the end. The first 16 entries
    // come from mainSearchFolders, so index 16 is the first of the 21 application folders. "res/"
    // stands at both 1 and 16, and the repeat is expected to stay.
    ASSERT_EQ(expected.size(), 16u + 21u);
    EXPECT_EQ(t.files().searchFolders(), withSlash(expected));
    EXPECT_EQ(expected[0], "src/");
    EXPECT_EQ(expected[1], "res/");
    EXPECT_EQ(expected[2], t.writable() + "upd/");
    EXPECT_EQ(expected[15], "res/ellory/images/");
    EXPECT_EQ(expected[16], "res/");
}

TEST(StartUp, AppentryStartsFromTheDownloadFolder) {
    GameTestOptions o;
    // Starting this way swaps the first group of folders: downloadAndPictureFolders takes the
    // place of mainSearchFolders, while the application's own folders still follow.
    o.throughAppentry = true;
    GameTestApp t(o);
    ASSERT_TRUE(t.booted());
    const auto& folders = t.files().searchFolders();
    const auto expected = withSlash(concat(game::downloadAndPictureFolders(t.writable()), MyApp::onCreateFolders()));
    EXPECT_EQ(folders, expected);
    // front() is undefined on an empty vector, so an empty list has to end the test here.
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), t.writable() + "upd/");
    for (const auto& f : folders) {
        EXPECT_NE(f, "src/");
        EXPECT_EQ(f.find("ellory"), std::string::npos) << f;
    }
    EXPECT_NE(t.find("LoadGameScene"), nullptr);
}

TEST(StartUp, DownloadedTableReplacesTheShippedOneUnlessBroken) {
    struct Case {
        std::string downloaded;
        std::string expectName;
        bool shipped;  // the shipped table, whole
    } cases[] = {
        {propFile("从更新目录"), "从更新目录", false},
        {"[{\"propId\": 10001, \"propName\": ", "火球", true},  // a cut-off download
        {"{}", "火球", true},
    };
    for (const auto& c : cases) {
        GameTestOptions o;
        // The hook runs before the boot, so the downloaded copy is already in "upd/" when start-up
        // reads its tables.
        o.beforeBoot = [&](eng::KeyValueStore&, eng::FileUtils& files) {
            writeFile(files.writableFolder() + "upd/propInfo.json", c.downloaded);
        };
        GameTestApp t(o);
        ASSERT_TRUE(t.booted());
        ASSERT_NE(t.store().getPropInfos(10001), nullptr);
        EXPECT_EQ(t.store().getPropInfos(10001)->propName, c.expectName);
        // The downloaded file holds row 10001 and nothing else. Finding 40001 therefore means the
        // shipped table was used, and missing it means the download replaced the table whole
        // instead of being merged into it.
        EXPECT_EQ(t.store().getPropInfos(40001) != nullptr, c.shipped);
    }
}

TEST(StartUp, StoredRecordIsLoaded) {
    GameTestOptions o;
    o.beforeBoot = [](eng::KeyValueStore& kv, eng::FileUtils&) {
        // Two entries of 3 and then -1: the current level comes out as 3, the position of the -1
        // counted from one.
        json data = json::array({3, 3, -1});
        kv.set("userInfo", json{{"diamond", 5}, {"coin", 120}, {"levelData", data}, {"eng", 30}}.dump());
    };
    o.prepareHost = [](hostBridge& host) {
        host.setPlatform(hostPlatform::android);
        host.setAnswer("getChannelId", {true, 9});
        host.setAnswer("getPlantform", {true, "ov"});
    };
    GameTestApp t(o);
    ASSERT_TRUE(t.booted());
    EXPECT_EQ(t.store().userInfo.diamond, 5);
    EXPECT_EQ(t.store().userInfo.coin, 120);
    EXPECT_EQ(t.store().curLevel, 3);
    EXPECT_EQ(t.store().appRevew, 1);
    EXPECT_EQ(t.store().plantForm, "ov");
    // The three stored entries were filled up to 180 and the longer array was written back during
    // start-up, with no save asked for by the test.
    EXPECT_EQ(json::parse(t.keyValues().get("userInfo"))["levelData"].size(), 180u);
}

TEST(StartUp, UnknownViewGivesTheNotFoundError) {
    GameTestApp t;
    // The message is compared whole below, so its wording and the list of search paths are part of
    // what this test fixes.
    std::string error;
    EXPECT_EQ(t.app().createView("ChooseLevelScene", &error), nullptr);
    EXPECT_EQ(error, "AppBase:createView() - not found view \"ChooseLevelScene\" in search paths \"app.scenes\"");
    EXPECT_EQ(t.app().enterScene("ChooseLevelScene"), nullptr);
    EXPECT_NE(t.app().createView("MainMenuScene"), nullptr);
}

TEST(StartUp, BackgroundHook) {
    struct Case {
        const char* name;
        int eng;
        long long secondsAgo;
        // Seconds until energy is full, as text: (30 - eng) * 360 - secondsAgo. One point short
        // after 100 s gives 360 - 100 = 260, ten short gives 3600, and ten short after 4000 s
        // gives -400. nullopt means that no push may go out, as with full energy.
        std::optional<std::string> pushed;
    } cases[] = {
        {"full energy", 30, 100, std::nullopt},
        {"one point short", 29, 100, "260"},
        {"ten short", 20, 0, "3600"},
        // Not caught up first: what is due already is passed on as it stands.
        {"points already due", 20, 4000, "-400"},
        {"exactly due", 29, 360, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestApp t;
        auto& info = t.store().userInfo;
        info.eng = c.eng;
        // Set after the boot and relative to the test clock, so the elapsed time is exactly
        // secondsAgo.
        info.updateEngTime = t.clock().now() - c.secondsAgo;
        std::vector<std::string> order;
        t.store().back_delegate = [&] { order.push_back("pause"); };
        t.app().onEnterBackground();
        const bridgeCall* push = t.app().host().lastCall("pushNofify");
        // Comparing with a list of one entry also proves that the delegate ran once and not twice.
        EXPECT_EQ(order, std::vector<std::string>{"pause"});
        if (c.pushed) {
            ASSERT_NE(push, nullptr);
            EXPECT_EQ(push->args, json::array({*c.pushed}));
        } else {
            EXPECT_EQ(push, nullptr);
        }
    }
}

TEST(StartUp, WayBackToTheHub) {
    GameTestApp t;
    t.stepUntil([&] { return t.find("MainMenuScene") != nullptr; });
    // From here to the old hub's address, the test leaves behind what a game screen would: layers,
    // a pause delegate, an unsaved change to the record and a level to return to. runMainMenuScene
    // has to clear or store all of it.
    auto hud = eng::Node::create();
    t.runningScene()->addChild(hud);
    t.app().topLayer = hud;
    t.app().bottomLayer = hud;
    t.store().back_delegate = [] {};
    t.store().userInfo.headPos = 17;  // changed in place by a screen
    t.store().tempLevel = 7;
    t.store().curLevel = ULTIMATE_LEVEL;
    // Kept for comparing addresses and not to be dereferenced later, since the scene it belongs to
    // is about to be replaced.
    eng::Node* oldHub = t.find("MainMenuScene");

    t.app().runMainMenuScene();
    EXPECT_FALSE(t.app().topLayer);
    EXPECT_FALSE(t.app().bottomLayer);
    EXPECT_FALSE(t.store().back_delegate);
    // Coming back from ULTIMATE_LEVEL, the current level is taken from tempLevel.
    EXPECT_EQ(t.store().curLevel, 7);
    EXPECT_EQ(json::parse(t.keyValues().get("userInfo"))["headPos"], 17);  // the hub's catch-up stored it
    t.stepFrames(1);
    ASSERT_NE(t.find("MainMenuScene"), nullptr);
    EXPECT_NE(t.find("MainMenuScene"), oldHub);

    // With no tempLevel to return to, leaving ULTIMATE_LEVEL gives level 1, the same as on a first
    // run.
    t.store().tempLevel.reset();
    t.store().curLevel = ULTIMATE_LEVEL;
    t.app().runMainMenuScene();
    EXPECT_EQ(t.store().curLevel, 1);
}

TEST(StartUp, ShooterPositionsFollowTheFit) {
    GameTestOptions wide;
    wide.frame = {768, 1024};  // 3:4, fixed height
    GameTestApp t(wide);
    // With the height fixed, the 3:4 frame only gains width: X moves from 320 to 426 while Y stays
    // at 383 in both apps.
    EXPECT_FLOAT_EQ(t.store().shooter.SHOOT_POS_X, 426);
    EXPECT_FLOAT_EQ(t.store().shooter.SHOOT_POS_Y, 383);
    GameTestApp normal;
    EXPECT_FLOAT_EQ(normal.store().shooter.SHOOT_POS_X, 320);
    EXPECT_FLOAT_EQ(normal.store().shooter.SHOOT_POS_Y, 383);
}

namespace {
// An audio backend that fails while the application object is being built.
struct failingAudio final : eng::AudioEngine {
    void playMusic(std::string_view, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    // The one override that matters: start-up preloads its sounds, so this throws in the middle of
    // building the application. The others do nothing or return a neutral value to complete the
    // interface.
    void preloadEffect(std::string_view) override { throw std::runtime_error("no sound today"); }
    eng::EffectHandle playEffect(std::string_view, bool) override { return 0; }
    void stopEffect(eng::EffectHandle) override {}
    void stopAllEffects() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};
}  // namespace

TEST(StartUp, AFailedStartLeavesNothingRegisteredAndSaysWhy) {
    test::TestApp harness;
    eng::TemporaryFolder temp("failed-start");
    eng::FileUtils files;
    files.setWritableFolder(temp.path());
    const std::size_t hooksBefore = harness.director().tickHookCount();
    MyAppOptions o;
    // The director, files and clock are lent as plain pointers, so they are declared before the
    // app and outlive it. The store and the audio backend are handed over, which is why the
    // options must be moved into mainEntry.
    o.director = &harness.director();
    o.files = &files;
    o.clock = &harness.clock();
    o.store = std::make_unique<eng::KeyValueStore>();
    o.audio = std::make_unique<failingAudio>();
    testing::internal::CaptureStderr();
    auto app = mainEntry(std::move(o));
    const std::string logged = testing::internal::GetCapturedStderr();
    // The exception does not reach the caller: mainEntry turns it into a null result and writes
    // its text to stderr.
    EXPECT_EQ(app, nullptr);
    EXPECT_NE(logged.find("no sound today"), std::string::npos) << logged;
    // The network hook died with the half-built object; stepping on must not call into it.
    EXPECT_EQ(harness.director().tickHookCount(), hooksBefore);
    harness.stepFrames(3);
}

TEST(StartUp, SoundsArePreloadedOnceTheirFolderIsSearched) {
    GameTestApp t;
    ASSERT_TRUE(t.booted());
    int preloads = 0;
    for (const auto& call : t.audio().calls()) {
        if (call.op != "preloadEffect") continue;
        ++preloads;
        // The fake audio notes at the time of each call whether the file could be found, so a
        // preload made before the folders were set shows up here even if the folders are right by
        // now.
        EXPECT_TRUE(call.found) << call.name << " was preloaded before it could be found";
    }
    // The exact count also keeps the loop above from passing on an empty list of calls.
    EXPECT_EQ(preloads, 6);
}

TEST(StartUp, HostileDownloadedTablesFallBackToTheShippedOnes) {
    // Each damaged "upd/" copy is refused with the file's name, and the shipped table stands.
    const std::string cases[] = {
        R"([{"propId": 10001, "propName": "x", "coinPrice": 1e999}])",
        R"([{"propId": 10001, "propName": "x"}, )",
        R"({"propId": 10001})",
    };
    // The three texts fail in different ways: 1e999 is too large for a double, which the JSON
    // parser rejects; the second is cut off after a comma; the third is valid JSON but an object
    // where an array is needed.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        GameTestOptions o;
        o.beforeBoot = [&](eng::KeyValueStore&, eng::FileUtils& files) {
            writeFile(files.writableFolder() + "upd/propInfo.json", text);
        };
        testing::internal::CaptureStderr();
        GameTestApp t(o);
        // The capture is ended before the assertions, so an early return cannot leave stderr
        // redirected for the next case.
        const std::string logged = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(t.booted());
        EXPECT_NE(logged.find("upd/propInfo.json"), std::string::npos) << logged;
        ASSERT_NE(t.store().getPropInfos(10001), nullptr);
        // The two damaged tables that carry a name use "x", so any other name means that nothing
        // was taken over from them.
        EXPECT_NE(t.store().getPropInfos(10001)->propName, "x");
    }
}

TEST(StartUp, AMissingOrBrokenShippedTableStopsTheStartNamingTheFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // The text "keep" is a marker and not file content: the copied table stays as shipped.
        const char* shipped;     // the shipped levelConfig.json; nullptr: none
        const char* downloaded;  // a copy in "upd/"; nullptr: none
        // A start needs one usable array from either place: a download can stand in for a missing
        // shipped table, and a shipped table for a broken download.
        bool starts;
    } cases[] = {
        {"missing", nullptr, nullptr, false},
        {"cut off", "[{\"bId\": 10001, ", nullptr, false},
        {"not an array", "{\"bId\": 10001}", nullptr, false},
        {"missing, but downloaded", nullptr, "[{\"bId\": 10001, \"bType\": 1}]", true},
        {"a broken download falls back to the shipped table", "keep", "[{", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TemporaryFolder temp{"startup-config"};
        const fs::path res = fs::path(temp.path()) / "res";
        fs::create_directories(res);
        // Works on a copy of the shipped configuration, so that a table can be removed or damaged
        // without touching the real one. The target's parent folder must exist by now.
        fs::copy(fs::path(GAME_RES_DIR) / "config", res / "config", fs::copy_options::recursive);
        const fs::path table = res / "config" / "levelConfig.json";
        if (!c.shipped) fs::remove(table);
        else if (std::string(c.shipped) != "keep") writeFile(table.string(), c.shipped);

        test::TestApp harness;
        eng::FileUtils files;
        // The copy made for this case comes first; the second root supplies the generated
        // resources.
        files.setResourceRoots({res.string() + "/", std::string(GAME_GEN_RES_DIR) + "/"});
        files.setWritableFolder(temp.path() + "data/");
        if (c.downloaded) writeFile(files.writableFolder() + "upd/levelConfig.json", c.downloaded);
        MyAppOptions o;
        o.director = &harness.director();
        o.files = &files;
        o.clock = &harness.clock();
        o.store = std::make_unique<eng::KeyValueStore>();
        o.audio = std::make_unique<eng::NullAudioEngine>();
        testing::internal::CaptureStderr();
        auto app = mainEntry(std::move(o));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(app != nullptr, c.starts) << log;
        if (!c.starts) {
            EXPECT_NE(log.find("start-up stopped: configuration table"), std::string::npos) << log;
            EXPECT_NE(log.find("levelConfig.json"), std::string::npos) << log;
            // Gives a scene that was wrongly queued the chance to appear before the check.
            harness.stepFrames(2);
            EXPECT_EQ(harness.runningScene(), nullptr);  // no scene entered
        }
        // Ends the director while the app and the objects lent to it are still alive, before the
        // next case builds its own.
        harness.director().end();
    }
}
