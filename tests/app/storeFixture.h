#pragma once
#include "support/testFiles.h"
#include "app/umengTool.h"
#include "app/userData/userData.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

/// A key-value store in memory that records what was stored and can be made to fail.
struct memoryStore : recordStore {
    std::map<std::string, std::string> data;
    std::map<std::string, int> sets;
    int flushes = 0;
    bool failSet = false;
    bool failFlush = false;

    std::string get(const std::string& key) override {
        auto it = data.find(key);
        return it == data.end() ? std::string() : it->second;
    }
    bool set(const std::string& key, const std::string& text) override {
        if (failSet) return false;
        data[key] = text;
        ++sets[key];
        return true;
    }
    bool flush() override { return !failFlush && (++flushes, true); }

    nlohmann::json stored(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? nlohmann::json() : nlohmann::json::parse(it->second, nullptr, false);
    }
};

/// Configuration files found in an ordered list of folders, first hit first.
struct folderFiles : configFiles {
    std::vector<fs::path> folders;

    std::vector<std::string> candidates(const std::string& name) override {
        std::vector<std::string> out;
        for (const auto& f : folders)
            if (fs::exists(f / name)) out.push_back((f / name).string());
        return out;
    }
    std::optional<std::string> read(const std::string& path) override {
        return test::readFileIfAny(path);
    }
};

/// The host answers a test sets: queries reach the stand-in host only on a phone, so
/// setting an answer switches the bridge to Android.
inline void hostAnswers(hostBridge& host, std::string_view method, nlohmann::json value, bool ok = true) {
    host.setPlatform(hostPlatform::android);
    host.setAnswer(method, hostAnswer{ok, std::move(value)});
}

inline fs::path shippedConfigFolder() { return fs::path(GAME_RES_DIR) / "config"; }

/// A store over fakes: in-memory records, the shipped configuration, a manual clock and a
/// scripted random source.
struct storeFixture {
    memoryStore store;
    folderFiles files;
    hostBridge host;
    umengTool bridge{host};
    long long clock = 1'700'000'000;
    int randomAnswer = 1;  ///< what random(k) answers, clamped to 1..k
    bool isIos = false;

    storeFixture() { files.folders = {shippedConfigFolder()}; }

    std::unique_ptr<userData> make() {
        userDataEnv env;
        env.store = &store;
        env.files = &files;
        env.bridge = &bridge;
        env.now = [this] { return clock; };
        env.random = [this](int k) { return std::max(1, std::min(k, randomAnswer)); };
        env.isIos = isIos;
        return std::make_unique<userData>(std::move(env));
    }
    std::unique_ptr<userData> loaded() {
        auto u = make();
        u->load();
        return u;
    }
};
