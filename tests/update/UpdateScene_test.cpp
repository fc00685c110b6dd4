// The update scene against a loopback update server: what it fetches, installs and removes.
#include "update/UpdateScene.h"

#include "support/TestApp.h"
#include "support/testFiles.h"
#include "app/layers/tipsLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Network.h"
#include "engine/scene/Label.h"
#include "support/fakeUpdateServer.h"
#include "update/update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A file to publish: name is both its path below the site folder and its name in the list.
struct served {
    std::string name, bytes;
};

// Runs an UpdateScene with a real HTTP client against a server on this machine. A test publishes a
// version, calls start(), then pumps frames until the hand-over callback or a wanted phase is
// reached. Members are destroyed in reverse order of declaration, so their order here matters.
class updateSceneTest : public ::testing::Test {
protected:
    eng::TemporaryFolder writable{"update-writable"};
    eng::TemporaryFolder site{"update-site"};
    // Before the client, so the client closes its kept-alive connections before the server stops.
    fake::FakeUpdateServer server{site.path()};
    // Separate from the director's own file object, which SetUp extends as well; only this one
    // gets the temporary writable folder.
    eng::FileUtils files;
    test::TestApp app;
    eng::HttpClient http;
    eng::Network network;
    eng::ManualClock clock;
    eng::NullAudioEngine audio;
    std::shared_ptr<UpdateScene> scene;
    int handedOver = 0;
    // Initialised from writable, so it has to stay declared below it.
    std::string upd = writable.path() + "upd/";

    void SetUp() override {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(files.setWritableFolder(writable.path()));
        files.addSearchFolder("res/ui/");
        auto& shared = app.director().files();
        const auto& folders = shared.searchFolders();
        // The search keeps "res/ui/" from being listed twice when the director's files already
        // have it.
        if (std::find(folders.begin(), folders.end(), "res/ui/") == folders.end()) shared.addSearchFolder("res/ui/");
        // With Wi-Fi the scene downloads without a question; the tests of the prompt switch this
        // off before start().
        network.setLocalWifiAvailable(true);
        http.attach(app.director());
    }
    // Runs before any member is destroyed, so the client leaves the director while both still
    // exist.
    void TearDown() override { http.detach(); }

    // Publishes a version on the server: the list and the files.
    void publish(double ver, const std::vector<served>& filesServed, std::vector<std::string> remove = {},
                 std::string build = "10", bool withSizes = false) {
        fileList list;
        list.ver = ver;
        list.build = std::move(build);
        list.tipWord = "请下载新版本";
        for (const served& f : filesServed) {
            // The code comes from the same bytes that are written below, so a published file
            // matches its entry until a test injects a fault afterwards.
            stageFile e{f.name, updateFolder::updateCode(f.bytes), {}, {}};
            // Without this the entry's size stays empty, which is how a test gets a prompt without
            // a number.
            if (withSizes) e.size = static_cast<double>(f.bytes.size());
            list.stage.push_back(e);
            test::writeFile(site.path() + f.name, f.bytes);
        }
        list.remove = std::move(remove);
        test::writeFile(site.path() + "flist", writeFileList(list));
    }

    // An empty baseUrl means the fixture's server. May be called again in one test to act as the
    // next start of the game; handedOver is not reset here, so the test has to do that.
    void start(std::string baseUrl = {}) {
        updateSettings settings;
        settings.baseUrl = baseUrl.empty() ? server.baseUrl() : baseUrl;
        // Equal to publish()'s default build, so the scene asks for a new application only when a
        // test publishes another one.
        settings.appBuild = "10";
        scene = UpdateScene::create(settings, updateServices{&files, &http, &network, &clock, &audio},
                                    [this] { ++handedOver; });
        app.runScene(scene);
    }

    // Steps the scene until `done`, blocking on the sockets between ticks while a transfer runs.
    bool pumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is tested before each frame and once more on return, so one that becomes
        // true in the last frame still counts.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            // Without this wait the loop could use up its frames before the server has answered.
            if (http.pendingCount() > 0) http.wait(2);
            app.stepFrames(1);
        }
        return done();
    }
    // Pumping stops at the first hand-over, so the comparison with 1 catches a callback that ran
    // twice by then. A count left over from an earlier run would make this return at once.
    bool runToHandOver() { return pumpUntil([this] { return handedOver > 0; }) && handedOver == 1; }
    bool reachPhase(UpdateScene::phase p) {
        return pumpUntil([this, p] { return scene->currentPhase() == p; });
    }

    std::vector<std::string> fetchedFiles() const {
        std::vector<std::string> names;
        // Drops the query: "flist?dev=desktop" becomes "flist". With no '?' find() gives npos and
        // substr() keeps the whole text.
        for (const std::string& r : server.requested()) names.push_back(r.substr(0, r.find('?')));
        return names;
    }
};

TEST_F(updateSceneTest, SameVersionFetchesNothingButTheListAndPreloads) {
    // No list is installed in the writable folder, and 1065 still counts as the current version;
    // the tests that expect a download publish 1066.
    publish(1065, {{"levelConfig.json", "{}"}});
    start();
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(fetchedFiles(), std::vector<std::string>{"flist"});
    EXPECT_EQ(server.requested()[0], "flist?dev=desktop");
    EXPECT_FALSE(fs::exists(upd + "levelConfig.json"));
    // Every sound that the search folders know is preloaded; the hand-over comes on frame 100.
    EXPECT_EQ(scene->barWidth(), 365);
}

TEST_F(updateSceneTest, NewerVersionDownloadsChecksAndInstallsEveryFile) {
    publish(1066, {{"levelConfig.json", "{\"rows\":1}"}, {"ui/ui_tips.json", "{}"}}, {"stale.png"});
    // Planted so that its absence at the end proves the remove list was applied.
    test::writeFile(upd + "stale.png", "old picture");
    start();
    ASSERT_TRUE(runToHandOver());
    // The order is checked too: the list first, then the files in the order of its stage entries.
    EXPECT_EQ(fetchedFiles(), (std::vector<std::string>{"flist", "levelConfig.json", "ui/ui_tips.json"}));
    EXPECT_EQ(test::readFile(upd + "levelConfig.json"), "{\"rows\":1}");
    EXPECT_EQ(test::readFile(upd + "ui/ui_tips.json"), "{}");
    EXPECT_FALSE(fs::exists(upd + "levelConfig.json.upd"));
    EXPECT_FALSE(fs::exists(upd + "flist.upd"));
    EXPECT_FALSE(fs::exists(upd + "stale.png"));
    // ASSERT rather than EXPECT, because the next line dereferences the list.
    ASSERT_TRUE(scene->installedList());
    EXPECT_EQ(scene->installedList()->ver, 1066);
}

TEST_F(updateSceneTest, FilesAlreadyCurrentOrDownloadedEarlierAreNotFetchedAgain) {
    publish(1066, {{"a.json", "aaa"}, {"b.json", "bbb"}, {"c.json", "ccc"}});
    test::writeFile(upd + "a.json", "aaa");      // current
    test::writeFile(upd + "b.json.upd", "bbb");  // verified copy from a run that was cut short
    start();
    ASSERT_TRUE(runToHandOver());
    // a.json already matches its code and b.json only needs its ".upd" copy put in place, which
    // leaves c.json to fetch.
    EXPECT_EQ(fetchedFiles(), (std::vector<std::string>{"flist", "c.json"}));
    EXPECT_EQ(test::readFile(upd + "b.json"), "bbb");
    EXPECT_EQ(test::readFile(upd + "c.json"), "ccc");
}

// A failure abandons the update: nothing new is installed, and the game starts.
TEST_F(updateSceneTest, FailuresAbandonTheUpdate) {
    struct row {
        const char* what;
        std::function<void(fake::FakeUpdateServer&)> fault;
    };
    // The faults hit b.json or the list but not a.json, so a missing a.json shows that a good file
    // is not installed on its own. The oversized body is 33 * 1,048,576 = 34,603,008 bytes.
    const row rows[] = {
        {"wrong code", [](fake::FakeUpdateServer& s) { s.setBody("b.json", "forged"); }},
        {"404", [](fake::FakeUpdateServer& s) { s.setStatus("b.json", 404); }},
        {"list not found", [](fake::FakeUpdateServer& s) { s.setStatus("flist", 404); }},
        {"list is not a list", [](fake::FakeUpdateServer& s) { s.setBody("flist", "<html>oops</html>"); }},
        {"list is broken", [](fake::FakeUpdateServer& s) { s.setBody("flist", "local l = {ver = "); }},
        {"oversized", [](fake::FakeUpdateServer& s) { s.setBody("b.json", std::string(33u << 20, 'x')); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Files and counters from the previous row would otherwise decide this one:
        // runToHandOver() returns at once while handedOver is above 0.
        fs::remove_all(upd);
        handedOver = 0;
        server.clearRequested();
        publish(1066, {{"a.json", "aaa"}, {"b.json", "bbb"}});
        // After publish(), so the list still carries the code of "bbb" while the server answers
        // with something else.
        r.fault(server);
        start();
        ASSERT_TRUE(runToHandOver());
        EXPECT_FALSE(fs::exists(upd + "flist"));
        EXPECT_FALSE(fs::exists(upd + "a.json"));
        EXPECT_FALSE(fs::exists(upd + "b.json"));
        // One server serves all rows, so the good bodies and status codes are put back. The list
        // is reread from disk and stays right for the next row, since each row publishes the same
        // version and files.
        server.setBody("b.json", "bbb");
        server.setBody("flist", test::readFile(site.path() + "flist"));
        server.setStatus("b.json", 200);
        server.setStatus("flist", 200);
    }
}

TEST_F(updateSceneTest, NoServerStartsTheGameWithoutTrustingTheInstalledList) {
    // Port 1 on the local machine, where no server is expected to answer, so the list request
    // fails.
    start("http://127.0.0.1:1/vantryDbWeb/update/build10/");
    ASSERT_TRUE(runToHandOver());
    EXPECT_FALSE(scene->installedList());
}

TEST_F(updateSceneTest, UnsafeNamesRefuseTheWholeUpdate) {
    for (const char* name : {"../escape.json", "/abs.json", "x\\y.json", "flist", "a.json.upd"}) {
        SCOPED_TRACE(name);
        handedOver = 0;
        server.clearRequested();
        fileList list;
        list.ver = 1066;
        // The good a.json stands before the bad name. That it is never requested shows the names
        // are checked for the whole list before the first download. The bad entry has a code, so
        // it is not refused for lacking one.
        list.stage = {{"a.json", updateFolder::updateCode("aaa"), {}, {}}, {name, std::string("00"), {}, {}}};
        test::writeFile(site.path() + "a.json", "aaa");
        // Set on the server directly, because publish() would write a file under each listed name,
        // and "../escape.json" would land outside the site folder.
        server.setBody("flist", writeFileList(list));
        start();
        ASSERT_TRUE(runToHandOver());
        EXPECT_EQ(fetchedFiles(), std::vector<std::string>{"flist"});
        EXPECT_FALSE(fs::exists(upd + "a.json"));
        EXPECT_FALSE(fs::exists(writable.path() + "escape.json"));
    }
}

TEST_F(updateSceneTest, ANewerBuildAsksForTheApplicationAndStartsWithoutPreloading) {
    // Build "11" in the list against appBuild "10" from start().
    publish(1066, {{"a.json", "aaa"}}, {}, "11");
    start();
    ASSERT_TRUE(reachPhase(UpdateScene::phase::appNeeded));
    auto* content = app.find<eng::Label>("content_text");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getString(), "请下载新版本");
    ASSERT_TRUE(app.tap("but_buy"));
    // Checked straight after the tap, without pumping: the button itself leads to the hand-over.
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(audio.count("preloadEffect"), 0);
    EXPECT_FALSE(fs::exists(upd + "a.json"));
}

TEST_F(updateSceneTest, OffWifiAsksFirstWithTheRealSize) {
    network.setLocalWifiAvailable(false);
    // 3000 + 3 = 3003 bytes in total, which the prompt shows as 3k.
    publish(1066, {{"a.json", std::string(3000, 'a')}, {"b.json", "bbb"}}, {}, "10", true);
    start();
    ASSERT_TRUE(reachPhase(UpdateScene::phase::asking));
    auto* content = app.find<eng::Label>("content_text");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getString(), "有3k的内容需要更新，是否现在更新？");
    ASSERT_TRUE(app.tap("but_buy"));
    ASSERT_TRUE(runToHandOver());
    EXPECT_EQ(test::readFile(upd + "b.json"), "bbb");
}

TEST_F(updateSceneTest, OffWifiWithoutSizesShowsNoMadeUpNumberAndCancelStartsTheGame) {
    network.setLocalWifiAvailable(false);
    // Published without sizes, so the prompt has to use the wording that names no amount.
    publish(1066, {{"a.json", "aaa"}});
    start();
    ASSERT_TRUE(reachPhase(UpdateScene::phase::asking));
    EXPECT_EQ(app.find<eng::Label>("content_text")->getString(), "有新的内容需要更新，是否现在更新？");
    ASSERT_TRUE(app.tap("but_close"));
    EXPECT_EQ(handedOver, 1);
    // Only the list was requested: cancelling comes before any file download.
    EXPECT_EQ(fetchedFiles(), std::vector<std::string>{"flist"});
}

TEST_F(updateSceneTest, ADamagedInstalledFileIsRemovedAtTheFinalCheck) {
    publish(1066, {{"a.json", "aaa"}});
    start();
    ASSERT_TRUE(runToHandOver());
    // The version stays 1066, so the second start has nothing newer to download and the damage
    // shows up only when the installed files are checked against their codes.
    test::writeFile(upd + "a.json", "tampered");
    // Needed before the second run, or runToHandOver() would return on the first run's count.
    handedOver = 0;
    start();
    ASSERT_TRUE(runToHandOver());
    EXPECT_FALSE(fs::exists(upd + "flist"));
    EXPECT_FALSE(fs::exists(upd + "a.json"));
}

TEST_F(updateSceneTest, TheSwitchOffSendsNothing) {
    // Built by hand because start() has no parameter for the switch.
    updateSettings settings;
    settings.baseUrl = server.baseUrl();
    settings.enabled = false;
    scene = UpdateScene::create(settings, updateServices{&files, &http, &network, &clock, &audio},
                                [this] { ++handedOver; });
    app.runScene(scene);
    ASSERT_TRUE(runToHandOver());
    EXPECT_TRUE(server.requested().empty());
}

TEST(UpdateSettings, FollowTheGameServerUnlessTold) {
    serverProtocol::settings game;
    game.host = "10.0.0.5";
    game.port = 9000;
    const char* none[] = {"bubble"};
    // The lookup passed last answers nothopt for every name, so only the game's settings and the
    // arguments can decide.
    auto a = resolveUpdateSettings(game, none, "android", [](const char*) { return std::nullopt; });
    EXPECT_EQ(a.baseUrl, "http://10.0.0.5:9000/vantryDbWeb/update/build10/");
    EXPECT_EQ(a.platform, "android");
    EXPECT_EQ(a.appBuild, APP_BUILD);
    // Covers both spellings of an option: the value as the next argument, and joined with '='.
    // Both values win over the game's host and port.
    const char* told[] = {"bubble", "--update-host", "127.0.0.2", "--update-port=7000"};
    auto b = resolveUpdateSettings(game, told, "ios", [](const char*) { return std::nullopt; });
    EXPECT_EQ(b.baseUrl, "http://127.0.0.2:7000/vantryDbWeb/update/build10/");
}

}  // namespace
