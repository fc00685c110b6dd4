#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace eng {

/// The game's persistent key-value store of texts, one SQLite file in the writable folder.
/// `set` replaces a key's whole text and is atomic: a process killed at any moment leaves each key
/// with its old or its new text. `flush` makes everything set so far durable against a power cut
/// as well. Owned by the application; tests use the in-memory form.
class KeyValueStore {
public:
    /// The store file's name inside the writable folder.
    static constexpr std::string_view FILE_NAME = "keyvalue.sqlite";

    /// An in-memory store: same behaviour, nothing written to disk.
    KeyValueStore();
    /// Opens or creates the store at `path`. A file there that is not a readable store is kept
    /// aside under a new name (`recoveredFrom()`), a fresh store is made, and the log says so.
    /// When no file can be made at all the store works in memory and `flush` reports it.
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The key's text; the empty text when the key was never set.
    std::string get(std::string_view key) const;
    /// Replaces the key's whole text.
    Status set(std::string_view key, std::string_view text);
    /// Removes a key; reading it then gives the empty text.
    Status erase(std::string_view key);
    /// Makes every key set so far durable, not only the last one.
    Status flush();

    /// The file in use, or empty for an in-memory store.
    const std::string& path() const;
    /// Where an unreadable store file was kept aside at opening, or empty.
    const std::string& recoveredFrom() const;
    /// True when the store lives on disk as asked.
    bool isPersistent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
