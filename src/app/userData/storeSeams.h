#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class umengTool;

/// The key-value persistence the store writes its three records to. Adapted over the
/// engine's KeyValueStore; tests use a recording in-memory one.
class recordStore {
public:
    virtual ~recordStore() = default;
    /// The text under key, or "" when there is none.
    virtual std::string get(const std::string& key) = 0;
    /// Replaces the whole text of key. False when the store could not take it.
    virtual bool set(const std::string& key, const std::string& text) = 0;
    /// Makes everything set so far durable. False when that failed.
    virtual bool flush() = 0;
    /// Where a damaged store was kept aside when it was opened, or "" when none was.
    virtual std::string keptAside() { return {}; }
    /// The text under key in the store kept aside, when it can still be read there.
    virtual std::optional<std::string> recoverKeptAside(const std::string& /*key*/) { return std::nullopt; }
};

/// Where configuration files come from: every copy of a bare name in search-folder order
/// (a downloaded copy in "upd/" before the shipped one), and reading one of them.
class configFiles {
public:
    virtual ~configFiles() = default;
    /// Full paths of every file named name, first hit first.
    virtual std::vector<std::string> candidates(const std::string& name) = 0;
    /// The whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) = 0;
};

/// What the store needs from outside. All pointers are owned by MyApp (or the test) and
/// outlive the store.
struct userDataEnv {
    recordStore* store = nullptr;
    configFiles* files = nullptr;
    umengTool* bridge = nullptr;
    /// Seconds of the device clock.
    std::function<long long()> now;
    /// A uniform whole number from 1 to k.
    std::function<int(int)> random;
    /// The item file on iOS is "propInfoIos.json".
    bool isIos = false;
};
