#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

namespace eng {

/// File access for the game: the ordered resource search folders, the per-user writable folder,
/// whole-file reads and atomic writes. Each Director owns one (Director::files), which its
/// layouts, animations and the default resource resolver read through; tests make their own or
/// point their Director's at a temporary folder.
///
/// Relative names and relative search folders are resolved against the resource roots: the
/// shipped data folder (res/ of the source tree) and the build's generated folder (pictures and
/// sounds). A leading "res/" names the roots themselves, so "res/config/" and "config/" reach the
/// same folder. Absolute folders (the writable "upd/") are used as they stand.
class FileUtils {
public:
    /// Roots from the build (GAME_RES_DIR, GAME_GEN_RES_DIR); writable folder from
    /// `defaultWritableFolder()`; no search folders.
    FileUtils();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// The resource roots, searched in order before the search folders. Each ends with '/'.
    const std::vector<std::string>& resourceRoots() const { return m_roots; }
    void setResourceRoots(std::vector<std::string> roots);

    /// Appends one folder to the end of the search list. A folder that does not exist yet is
    /// kept: the writable "upd/" is created after it is listed.
    void addSearchFolder(std::string folder);
    /// Replaces the whole search list.
    void setSearchFolders(std::vector<std::string> folders);
    /// The search list as set, each folder ending with '/'.
    const std::vector<std::string>& searchFolders() const { return m_folders; }

    /// The path of the first hit for a name: an absolute name as it stands, else the roots, then
    /// each search folder in order. Empty when nothing is found.
    std::string fullPath(std::string_view name) const;
    /// Every file the search finds for a name, first hit first (`fullPath` is the first).
    /// Each root × folder place is tried once.
    std::vector<std::string> allPaths(std::string_view name) const;
    /// Whether `fullPath` finds a regular file.
    bool exists(std::string_view name) const;
    /// Whether an absolute path (or a path relative to the writable folder) is a folder.
    bool folderExists(std::string_view path) const;

    /// The whole file found through the search, as bytes. The error names the file.
    Result<std::string> readFile(std::string_view name) const;

    /// The per-user folder the game may write, ending with '/'. Asking for it creates it when
    /// missing (a failure is logged once), so a path built from it can be opened at once;
    /// merely constructing a FileUtils writes nothing.
    const std::string& writableFolder() const;
    /// Points the writable folder elsewhere (settings, tests) and creates it when missing.
    Status setWritableFolder(std::string folder);
    /// Creates the writable folder (and its parents) when missing.
    Status ensureWritableFolder() const;
    /// $BUBBLE_DATA_DIR when set, else $XDG_DATA_HOME/zodiac-bubbles/, else
    /// ~/.local/share/zodiac-bubbles/.
    static std::string defaultWritableFolder();

    /// Writes a whole file atomically: a temporary file beside it, flushed, then renamed over the
    /// target, so a reader sees the old bytes or the new ones. A relative path lies in the
    /// writable folder. The folder must exist.
    Status writeFile(std::string_view path, std::string_view bytes) const;
    /// Creates a folder and its missing parents (relative: inside the writable folder).
    Status createFolder(std::string_view path) const;
    /// Removes one file (relative: inside the writable folder).
    Status removeFile(std::string_view path) const;
    /// Removes a folder with everything in it (relative: inside the writable folder).
    Status removeFolder(std::string_view path) const;

    /// True for a relative name that stays inside the folder it is joined to: no absolute path,
    /// no "..", no backslash or control character, no empty or reserved segment.
    static bool isSafeRelativeName(std::string_view name);

private:
    std::string underWritable(std::string_view path) const;
    Status prepare(std::string_view path) const;
    struct Place {
        std::string prefix;
        bool rootLevel;  // a root itself: a leading "res/" of the name is dropped
    };
    const std::vector<Place>& places() const;
    template <class Found>
    void eachPlace(std::string_view name, Found found) const;

    std::vector<std::string> m_roots;
    std::vector<std::string> m_folders;
    std::string m_writable;
    mutable bool m_writableChecked = false;  // writableFolder() has tried to create it
    mutable std::vector<Place> m_places;     // see places()
    mutable bool m_placesValid = false;
};

/// A fresh, empty folder under the system's temporary folder, removed with everything in it when
/// this goes away. For tests and tools.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "bubble");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// The folder, ending with '/'.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace eng
