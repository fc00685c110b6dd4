/*
 * Provides a player store that is already loaded and attached to a fake game server, with records
 * kept in memory and the shipped configuration read from disk. A test calls operations on the
 * store, lets the inherited server harness settle, and then looks at the requests received, the
 * saved records and the reported statuses. The clock and the random source are fixed, so results
 * repeat.
 */
#pragma once
#include "support/testFiles.h"
#include "support/serverHarness.h"

#include "app/umengTool.h"
#include "app/userData/userData.h"
#include "host/hostBridge.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fake {

/// Records in memory, readable back as JSON.
struct memoryRecords : recordStore {
    std::map<std::string, std::string> data;
    std::string get(const std::string& key) override {
        auto it = data.find(key);
        return it == data.end() ? std::string() : it->second;
    }
    bool set(const std::string& key, const std::string& text) override {
        data[key] = text;
        return true;
    }
    bool flush() override { return true; }
    // Gives a JSON null for a key that was not written and a discarded value for text that does
    // not parse; neither case throws.
    nlohmann::json stored(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? nlohmann::json() : nlohmann::json::parse(it->second, nullptr, false);
    }
};

/// The shipped configuration folder.
struct shippedConfig : configFiles {
    // Offers at most one path, so a downloaded copy cannot take the place of a shipped table here.
    std::vector<std::string> candidates(const std::string& name) override {
        auto path = std::filesystem::path(GAME_RES_DIR) / "config" / name;
        if (!std::filesystem::exists(path)) return {};
        return {path.string()};
    }
    std::optional<std::string> read(const std::string& path) override {
        return test::readFileIfAny(path);
    }
};

/// A loaded player store wired to a fake game server through the real HttpClient, with a
/// status hook that records every report.
struct storeHarness : serverHarness {
    // The store holds plain pointers to these members, so they are declared before user and
    // destroyed after it.
    memoryRecords records;
    shippedConfig config;
    hostBridge host;
    umengTool bridge{host};
    long long clock = 1'700'000'000;
    std::unique_ptr<userData> user;
    std::vector<std::pair<int, std::string>> statuses;

    storeHarness() {
        userDataEnv env;
        env.store = &records;
        env.files = &config;
        env.bridge = &bridge;
        env.now = [this] { return clock; };
        env.random = [](int) { return 1; };
        user = std::make_unique<userData>(std::move(env));
        user->load();
        storeServerEnv server;
        server.link = &link;
        user->attachServer(std::move(server));
        // With this hook in place, failures of hooked operations arrive here and their own
        // callbacks stay silent.
        user->requestURLING = [this](int code, const std::string& text) { statuses.emplace_back(code, text); };
    }

    /// Registers the player with the stateful server; answers the new userId.
    std::string registerPlayer() {
        user->updateServerData();
        EXPECT_TRUE(settle());
        // Drops the registering sync from the log, so that tests count only their own requests.
        server.clearReceived();
        return user->userInfo.userId;
    }

    std::vector<int> statusCodes() const {
        std::vector<int> out;
        for (const auto& s : statuses) out.push_back(s.first);
        return out;
    }
};

}  // namespace fake
