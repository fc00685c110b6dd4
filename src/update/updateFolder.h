#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"
#include "update/fileList.h"

/// The writable "upd/" folder of the hot update: the installed list "flist", downloaded copies
/// waiting as "<name>.upd", and the installed files, which the search folders put before the
/// shipped ones.
///
/// The install is all-or-nothing. The new list is first renamed to "flist.new" (the point of no
/// return), every verified copy is renamed into place, and the list becomes "flist" last. A start
/// that finds "flist.new" finishes that install before anything reads the folder, so a process
/// killed at any moment leaves the old set or the new set, never a mix. Names from a list are
/// only ever used inside the folder: a name that is unsafe, or that leads out through a link, is
/// refused.
class updateFolder {
public:
    /// `path`: the folder, absolute, ending with '/' (writable folder + "upd/").
    explicit updateFolder(std::string path);

    const std::string& path() const { return m_path; }
    /// Creates the folder when missing; false when it can be neither entered nor created.
    bool ensureExists() const;

    /// The code a file's bytes must match: the MD5 (hex) of the bytes written as uppercase hex
    /// digits, two per byte, as the update server computes it.
    static std::string updateCode(std::string_view bytes);

    /// Whether the file at `relative` inside the folder passes the check for `entry`: a code
    /// already verified for this name in this run passes; a missing or unreadable file fails;
    /// an entry without a code passes; otherwise the file's code must equal the entry's.
    bool checkFile(std::string_view relative, const stageFile& entry);

    /// The names verified in this run, with their codes.
    std::map<std::string, std::string> md5List;

    /// The installed list, or nullopt when there is none or it cannot be read.
    std::optional<fileList> readInstalled() const;

    /// Reads or writes a file by a name inside the folder. A name that would lead outside (an
    /// unsafe name, or a link pointing out) is refused.
    eng::Result<std::string> read(std::string_view relative) const;
    eng::Status write(std::string_view relative, std::string_view bytes) const;
    eng::Status remove(std::string_view relative) const;
    bool exists(std::string_view relative) const;

    /// Installs: "flist.upd" becomes the list, each queued copy "<name>.upd" (already verified)
    /// is renamed to "<name>". Fails when the new list cannot be read; nothing has changed then.
    eng::Status install(const std::vector<std::string>& queuedNames);

    /// Finishes an install that a killed process left half done. Returns true when it did.
    bool recover();

    enum class verifyOutcome { noList, passed, failed };
    /// The start's check of the installed list: every stage file must pass. On a failure the
    /// files of that list and the list itself are removed, so the shipped files count again.
    /// On a pass, the `remove` names are deleted. `loadEntries` receives the "load" entries
    /// (which this game installs as data and never runs).
    verifyOutcome verifyInstalled(std::vector<std::string>* loadEntries = nullptr);

private:
    std::optional<std::string> inside(std::string_view relative) const;
    bool renameInside(std::string_view from, std::string_view to) const;
    void syncFolder() const;

    std::string m_path;
};

/// Run by every start, whichever entry: finishes a half-done install and verifies the installed
/// list. Logs what it did. `writableFolder` ends with '/'.
void checkInstalledUpdate(const std::string& writableFolder);
