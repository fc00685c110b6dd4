#include "app/userData/engineSeams.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>

std::string kvRecordStore::get(const std::string& key) { return m_kv.get(key); }

void kvRecordStore::report(const std::string& error) {
    if (error == m_lastError) return;
    m_lastError = error;
    eng::log("store: {}", error);
}

bool kvRecordStore::set(const std::string& key, const std::string& text) {
    eng::Status s = m_kv.set(key, text);
    if (!s) report(s.error);
    return s.ok();
}

bool kvRecordStore::flush() {
    eng::Status s = m_kv.flush();
    if (!s) report(s.error);
    else m_lastError.clear();
    return s.ok();
}

std::string kvRecordStore::keptAside() { return m_kv.recoveredFrom(); }

std::optional<std::string> kvRecordStore::recoverKeptAside(const std::string& key) { return m_kv.readKeptAside(key); }

std::vector<std::string> searchFolderFiles::candidates(const std::string& name) {
    // One pass over root × folder: asking fullPath once per folder walked every folder again.
    if (!eng::FileUtils::isSafeRelativeName(name)) return {};
    return m_files.allPaths(name);
}

std::optional<std::string> searchFolderFiles::read(const std::string& path) {
    eng::Result<std::string> r = m_files.readFile(path);
    if (!r) {
        eng::log("config: {}", r.error);
        return std::nullopt;
    }
    return *r.value;
}
