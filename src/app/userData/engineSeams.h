#pragma once
#include "app/userData/storeSeams.h"

namespace eng {
class FileUtils;
class KeyValueStore;
}  // namespace eng

/// The store's records in the engine's key-value store.
class kvRecordStore : public recordStore {
public:
    explicit kvRecordStore(eng::KeyValueStore& kv) : m_kv(kv) {}
    std::string get(const std::string& key) override;
    bool set(const std::string& key, const std::string& text) override;
    bool flush() override;
    std::string keptAside() override;
    std::optional<std::string> recoverKeptAside(const std::string& key) override;

private:
    // Logs a failure once, not at every store while it lasts (a folder where the file belongs).
    void report(const std::string& error);

    eng::KeyValueStore& m_kv;
    std::string m_lastError;
};

/// Configuration files through the engine's search folders: the resource roots first, then
/// each search folder in order, every copy that exists.
class searchFolderFiles : public configFiles {
public:
    explicit searchFolderFiles(eng::FileUtils& files) : m_files(files) {}
    std::vector<std::string> candidates(const std::string& name) override;
    std::optional<std::string> read(const std::string& path) override;

private:
    eng::FileUtils& m_files;
};
