#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace eng {

/// The game's persistent key-value store of texts, one SQLite file in the writable folder.
/// `set` replaces a key's whole text and is atomic: a process killed at any moment leaves each key
/// with its old or its new text (the commit is in the system's hands when `set` returns). `flush`
/// makes everything set so far durable against a power cut as well. A disk sync costs several
/// milliseconds, so by default a helper thread does it: `flush` returns at once and the data is on
/// the disk a few milliseconds later. The helper touches nothing but its own connection to the
/// file. Owned by the application; tests use the in-memory form.
class KeyValueStore {
public:
    /// The store file's name inside the writable folder.
    static constexpr std::string_view FILE_NAME = "keyvalue.sqlite";

    enum class FlushMode {
        Background,  ///< flush() hands the disk sync to the helper thread and returns
        Immediate,   ///< flush() returns once the data is on the disk
    };

    /// An in-memory store: same behaviour, nothing written to disk.
    KeyValueStore();
    /// Opens or creates the store at `path`. A file there that is not a readable store is kept
    /// aside under a new name (`recoveredFrom()`), a fresh store is made, and the log says so.
    /// When no file can be made at all the store works in memory and `flush` reports it.
    explicit KeyValueStore(std::string path, FlushMode mode = FlushMode::Background);
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The key's text; the empty text when the key was never set.
    std::string get(std::string_view key) const;
    /// Replaces the key's whole text.
    Status set(std::string_view key, std::string_view text);
    /// Removes a key; reading it then gives the empty text.
    Status erase(std::string_view key);
    /// Makes every key set so far durable, not only the last one (see FlushMode). A failure of an
    /// earlier background sync is reported here.
    Status flush();
    /// Like flush(), but returns only once the data is on the disk, whatever the mode.
    Status flushAndWait();

    /// The file in use, or empty for an in-memory store.
    const std::string& path() const;
    /// Where an unreadable store file was kept aside at opening, or empty.
    const std::string& recoveredFrom() const;
    /// The key's text as far as the file kept aside still gives it up; nothing when there is no
    /// such file or the key cannot be read from it.
    std::optional<std::string> readKeptAside(std::string_view key) const;
    /// True when the store lives on disk as asked.
    bool isPersistent() const;

private:
    void open(FlushMode mode);
    Status flush(bool wait);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
