#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr const char* IN_MEMORY = ":memory:";

// A statement that finalises itself.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// SQLite takes a 0-byte file for an empty store, so a file emptied by a crash or a bad copy would
// quietly become a fresh store: it is damaged like any other.
bool isEmptyFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    Statement select;
    Statement upsert;
    Statement remove;
    std::string path;
    std::string recoveredFrom;
    std::string memoryReason;  // why a store asked for on disk lives in memory
    bool damaged = false;      // the last failed open found a file that is not a sound store

    // The background sync: its own connection, woken by flush().
    struct Flusher {
        sqlite3* db = nullptr;
        std::thread thread;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable done;
        std::uint64_t requested = 0;  // flushes asked for
        std::uint64_t completed = 0;  // flushes whose sync has finished
        bool stop = false;
        std::string error;  // the last failed sync, reported by the next flush()
    };
    std::unique_ptr<Flusher> flusher;

    ~Impl() {
        stopFlusher();
        close();
    }

    // In WAL mode a checkpoint syncs the log, copies it into the main file and syncs that. A
    // passive one never waits for a lock, so a writer busy at that moment means trying again
    // shortly. A connection that has not looked at the file yet does not know it is in WAL mode
    // and would silently do nothing: that is reported as a failure.
    static std::string checkpoint(sqlite3* connection) {
        for (int attempt = 0;; ++attempt) {
            int logFrames = -1;
            int rc = sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
            int primary = rc & 0xff;
            if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) && attempt < 500) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if (rc != SQLITE_OK) return sqlite3_errmsg(connection);
            if (logFrames < 0) return "the store is not in WAL mode";
            return {};
        }
    }

    void startFlusher() {
        auto helper = std::make_unique<Flusher>();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &helper->db, flags, nullptr) != SQLITE_OK) {
            log("key-value store: no background sync ({}); flushing on the main thread",
                helper->db ? sqlite3_errmsg(helper->db) : "out of memory");
            sqlite3_close(helper->db);
            return;
        }
        sqlite3_busy_timeout(helper->db, 2000);
        if (sqlite3_exec(helper->db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            log("key-value store: no background sync ({}); flushing on the main thread", sqlite3_errmsg(helper->db));
            sqlite3_close(helper->db);
            return;
        }
        // The helper does the checkpoints; the main thread must never stall on one.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
        Flusher* f = helper.get();
        helper->thread = std::thread([f] {
            std::unique_lock lock(f->mutex);
            for (;;) {
                f->wake.wait(lock, [f] { return f->stop || f->requested > f->completed; });
                if (f->requested == f->completed && f->stop) return;
                std::uint64_t target = f->requested;
                lock.unlock();
                std::string why = checkpoint(f->db);
                lock.lock();
                if (!why.empty()) f->error = why;
                f->completed = target;
                f->done.notify_all();
            }
        });
        flusher = std::move(helper);
    }

    void stopFlusher() {
        if (!flusher) return;
        {
            std::lock_guard lock(flusher->mutex);
            flusher->stop = true;
        }
        flusher->wake.notify_all();
        flusher->thread.join();
        sqlite3_close(flusher->db);
        flusher.reset();
        if (db) checkpoint(db);  // whatever came after the last background sync
    }

    void close() {
        sqlite3_finalize(select.handle);
        sqlite3_finalize(upsert.handle);
        sqlite3_finalize(remove.handle);
        select.handle = upsert.handle = remove.handle = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // Only a file that is not a database, or a damaged one, is moved aside; a locked or
    // unreadable store is left alone for the player to sort out.
    void noteDamage() {
        int code = sqlite3_errcode(db) & 0xff;
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "no database"; }

    // Opens the file and proves it is a usable store: the schema, a quick integrity check and the
    // prepared statements all have to work.
    Status tryOpen(const std::string& file) {
        close();
        damaged = false;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            Status failed = Status::failure(fmt::format("cannot open store '{}': {}", file, lastError()));
            close();
            return failed;
        }
        sqlite3_busy_timeout(db, 2000);
        // WAL keeps every commit atomic without an fsync per key; the checkpoint in flush()
        // syncs the log and then the main file.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);";
        if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
            noteDamage();
            Status failed = Status::failure(fmt::format("store '{}' is not usable: {}", file, lastError()));
            close();
            return failed;
        }
        std::string verdict;
        auto collect = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        };
        int checked = sqlite3_exec(db, "PRAGMA quick_check;", collect, &verdict, nullptr);
        if (checked != SQLITE_OK) noteDamage();
        if (checked == SQLITE_OK && verdict != "ok") damaged = true;
        if (checked != SQLITE_OK || verdict != "ok") {
            Status failed = Status::failure(fmt::format("store '{}' is damaged: {}", file,
                                                        verdict.empty() ? lastError() : verdict));
            close();
            return failed;
        }
        bool prepared =
            sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select.handle, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                               -1, &upsert.handle, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &remove.handle, nullptr) == SQLITE_OK;
        if (!prepared) {
            Status failed = Status::failure(fmt::format("store '{}' is not usable: {}", file, lastError()));
            close();
            return failed;
        }
        return Status::success();
    }

    // Moves the damaged file and its log files to the first free "<path>.broken<N>" name.
    std::string keepAside() {
        std::string aside;
        for (int n = 1; n < 1000; ++n) {
            aside = fmt::format("{}.broken{}", path, n);
            if (!fileExists(aside)) break;
        }
        if (std::rename(path.c_str(), aside.c_str()) != 0) return {};
        for (const char* suffix : {"-wal", "-shm"}) {
            std::string from = path + suffix;
            if (fileExists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
        }
        return aside;
    }

    void openMemory(std::string reason) {
        memoryReason = std::move(reason);
        if (Status opened = tryOpen(IN_MEMORY); !opened) log("key-value store: {}", opened.error);
    }
};

KeyValueStore::KeyValueStore() : m_impl(std::make_unique<Impl>()) { m_impl->openMemory({}); }

KeyValueStore::KeyValueStore(std::string path, FlushMode mode) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = std::move(path);
    open(mode);
}

void KeyValueStore::open(FlushMode mode) {
    // An empty file holds nothing to keep aside (a store killed while it was being created leaves
    // one), but a player who finds a fresh start must be able to read why.
    if (isEmptyFile(m_impl->path))
        log("key-value store: store '{}' is an empty file (0 bytes), holding no data; a fresh store is started in "
            "its place",
            m_impl->path);
    Status opened = m_impl->tryOpen(m_impl->path);
    if (opened) {
        if (mode == FlushMode::Background) m_impl->startFlusher();
        return;
    }
    if (!fileExists(m_impl->path) || !m_impl->damaged) {
        log("key-value store: {}; keeping the data in memory for this run", opened.error);
        m_impl->openMemory(opened.error);
        return;
    }
    std::string aside = m_impl->keepAside();
    if (aside.empty()) {
        log("key-value store: {}; it cannot be moved aside, keeping the data in memory for this run", opened.error);
        m_impl->openMemory(opened.error);
        return;
    }
    m_impl->recoveredFrom = aside;
    log("key-value store: {}; the old file is kept as '{}' and a fresh store is started", opened.error, aside);
    if (Status fresh = m_impl->tryOpen(m_impl->path); !fresh) {
        log("key-value store: {}; keeping the data in memory for this run", fresh.error);
        m_impl->openMemory(fresh.error);
        return;
    }
    if (mode == FlushMode::Background) m_impl->startFlusher();
}

KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::get(std::string_view key) const {
    sqlite3_stmt* statement = m_impl->select.handle;
    if (!statement) return {};
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string value;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(statement, 0);
        int size = sqlite3_column_bytes(statement, 0);
        if (bytes && size > 0) value.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
    } else if (rc != SQLITE_DONE) {
        log("key-value store: reading '{}' failed: {}", key, m_impl->lastError());
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return value;
}

Status KeyValueStore::set(std::string_view key, std::string_view text) {
    sqlite3_stmt* statement = m_impl->upsert.handle;
    if (!statement) return Status::failure("key-value store is not open");
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // A zero-length blob must not be bound from a null pointer: that would store NULL.
    sqlite3_bind_blob(statement, 2, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        return Status::failure(fmt::format("storing '{}' failed: {}", key, m_impl->lastError()));
    }
    return Status::success();
}

Status KeyValueStore::erase(std::string_view key) {
    sqlite3_stmt* statement = m_impl->remove.handle;
    if (!statement) return Status::failure("key-value store is not open");
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) return Status::failure(fmt::format("removing '{}' failed: {}", key, m_impl->lastError()));
    return Status::success();
}

Status KeyValueStore::flush() { return flush(false); }

Status KeyValueStore::flushAndWait() { return flush(true); }

Status KeyValueStore::flush(bool wait) {
    if (!m_impl->db) return Status::failure("key-value store is not open");
    if (!m_impl->memoryReason.empty()) {
        return Status::failure(fmt::format("key-value store lives in memory only: {}", m_impl->memoryReason));
    }
    if (m_impl->path.empty()) return Status::success();
    if (auto* f = m_impl->flusher.get()) {
        std::unique_lock lock(f->mutex);
        std::uint64_t ticket = ++f->requested;
        f->wake.notify_one();
        if (wait) f->done.wait(lock, [&] { return f->completed >= ticket; });
        if (!f->error.empty()) {
            std::string why = std::move(f->error);
            f->error.clear();
            return Status::failure(fmt::format("flushing the store '{}' failed: {}", m_impl->path, why));
        }
        return Status::success();
    }
    if (std::string why = Impl::checkpoint(m_impl->db); !why.empty()) {
        return Status::failure(fmt::format("flushing the store '{}' failed: {}", m_impl->path, why));
    }
    return Status::success();
}

const std::string& KeyValueStore::path() const { return m_impl->path; }

const std::string& KeyValueStore::recoveredFrom() const { return m_impl->recoveredFrom; }

std::optional<std::string> KeyValueStore::readKeptAside(std::string_view key) const {
    const std::string& aside = m_impl->recoveredFrom;
    if (aside.empty()) return std::nullopt;
    // Read-only, so the file kept for the player is never changed by the attempt.
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        Statement select;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select.handle, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(select.handle) == SQLITE_ROW) {
                const void* bytes = sqlite3_column_blob(select.handle, 0);
                int size = sqlite3_column_bytes(select.handle, 0);
                if (bytes && size > 0) value.emplace(static_cast<const char*>(bytes), static_cast<size_t>(size));
            }
        }
    }
    sqlite3_close(db);
    return value;
}

bool KeyValueStore::isPersistent() const { return !m_impl->path.empty() && m_impl->memoryReason.empty() && m_impl->db; }

}  // namespace eng
