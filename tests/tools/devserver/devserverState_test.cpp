// The local game server's state file: what one server was told, the next one started on the
// same file still knows; a damaged file is set aside and the game starts empty.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "support/serverHarness.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sp = serverProtocol;
using json = nlohmann::json;

namespace {

// One data sync against `server`; the reply's "userData", or null.
json sync(fake::FakeGameServer& server, const json& record) {
    // Runs one request to its end by hand: post only starts it, and the loop below drives the
    // client until the callback has set done or eight seconds have passed.
    eng::HttpClient http;
    eng::Network network;
    serverLink link{http, network, server.settings()};
    bool done = false;
    json reply;
    link.post(link.urls().UPDATEDATA_URL, sp::syncForm(std::nullopt, record, 1065, json::array({0})), 2.0, "test", {},
              [&](const eng::HttpResponse& r) {
                  // Set before the body is looked at, so an unreadable reply also ends the wait.
                  // Parsing without exceptions gives a value that is no object, and the result
                  // then stays null.
                  done = true;
                  json body = json::parse(r.body, nullptr, false);
                  if (body.is_object() && body.contains("userData")) reply = body["userData"];
              });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!done && std::chrono::steady_clock::now() < until) {
        http.wait(20);
        http.poll();
    }
    // Tells a request that never finished from one that was answered without "userData"; both
    // return null.
    EXPECT_TRUE(done);
    return reply;
}

// Reads in binary so that the bytes can be compared exactly with what was written. A file that
// can't be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(DevserverState, ARecordSurvivesARestart) {
    eng::TemporaryFolder temp("devserver-state");
    const std::string path = temp.path() + "devserver-state.json";
    std::string userId;
    {
        // The inner block destroys the first server before the second one opens the same file.
        fake::FakeGameServer first;
        std::string message;
        ASSERT_TRUE(first.keepStateIn(path, &message));
        EXPECT_NE(message.find("no state file yet"), std::string::npos) << message;
        json reply = sync(first, {{"userId", ""}, {"coin", 321}, {"nickName", "星座"}});
        userId = reply.value("userId", std::string());
        ASSERT_FALSE(userId.empty());
        // Checked while the first server is still running, so the file has to be written by the
        // sync and not only at shutdown.
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    fake::FakeGameServer second;
    std::string message;
    ASSERT_TRUE(second.keepStateIn(path, &message));
    EXPECT_NE(message.find("holds 1 player(s)"), std::string::npos) << message;
    json record = second.playerRecord(userId);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["coin"], 321);
    // The name is not ASCII, so this also shows that such text comes through the file unchanged.
    EXPECT_EQ(record["nickName"], "星座");
    // The same player syncs on; a newcomer gets a fresh id, not the restored one's.
    EXPECT_EQ(sync(second, {{"userId", userId}, {"coin", 400}}).value("userId", std::string()), userId);
    // The id counter has to be restored along with the players; one that began afresh could hand
    // out the first player's id again.
    const std::string newcomer = sync(second, {{"userId", ""}}).value("userId", std::string());
    EXPECT_NE(newcomer, userId);
    EXPECT_EQ(second.playerCount(), 2u);
}

TEST(DevserverState, ADamagedFileIsSetAsideWithAMessage) {
    // Each text is wrong at a different depth: JSON that ends too early, a list where an object
    // belongs, a number too large for a double, a version of the wrong type, and a player whose
    // record is no object.
    const std::string cases[] = {
        "{\"version\": 1, \"nextUserId\": 100002, \"players\": {\"100001\": {\"rec",  // cut off
        "[1, 2, 3]",
        R"({"version": 1, "nextUserId": 1e999, "players": {}})",
        R"({"version": "one", "nextUserId": 100002, "players": {}})",
        R"({"version": 1, "nextUserId": 100002, "players": {"100001": {"record": 5}}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        eng::TemporaryFolder temp("devserver-damaged");
        const std::string path = temp.path() + "devserver-state.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the server reads it.
        std::ofstream(path, std::ios::binary) << text;
        fake::FakeGameServer server;
        std::string message;
        // A damaged file does not count as a failure: the call still returns true, and only the
        // message tells of it.
        ASSERT_TRUE(server.keepStateIn(path, &message));
        EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
        EXPECT_NE(message.find(path + ".broken1"), std::string::npos) << message;
        EXPECT_EQ(readAll(path + ".broken1"), text);
        EXPECT_EQ(server.playerCount(), 0u);
        // The fresh game is kept in the same file again.
        sync(server, {{"userId", ""}});
        EXPECT_EQ(json::parse(readAll(path))["players"].size(), 1u);
    }
}
