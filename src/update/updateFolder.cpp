/*
 * Keeps the folder of downloaded content consistent across an install that may be cut off at any
 * point. Downloads wait as "<name>.upd" beside the files in use, and install() renames them into
 * place while "flist.new" marks the work as unfinished. recover() completes such an install, and
 * verifyInstalled() then checks the files against the installed list or removes them. Names become
 * paths through inside(), and md5List remembers which codes have already matched.
 */
#include "update/updateFolder.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Md5.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr std::string_view LIST = "flist";
constexpr std::string_view NEW_LIST = "flist.upd";
constexpr std::string_view PENDING_LIST = "flist.new";

std::string withUpd(std::string_view name) { return std::string(name) + ".upd"; }
}  // namespace

// Names are appended to the path directly, so it must end in '/'; an empty path is left empty.
updateFolder::updateFolder(std::string path) : m_path(std::move(path)) {
    if (!m_path.empty() && m_path.back() != '/') m_path.push_back('/');
}

// The answer comes from looking at the folder again, not from create_directories, which also
// returns false when the folder was already there.
bool updateFolder::ensureExists() const {
    std::error_code ec;
    if (fs::is_directory(m_path, ec)) return true;
    fs::create_directories(m_path, ec);
    return fs::is_directory(m_path, ec);
}

// Hashes the bytes written as uppercase hex, not the bytes themselves: 0A FF becomes the text
// "0AFF", and the MD5 is taken of those four characters. The codes in a list must be made the same
// way.
std::string updateFolder::updateCode(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    // unsigned char keeps c >> 4 within 0 to 15; a negative char would index before HEX.
    for (unsigned char c : bytes) {
        text.push_back(HEX[c >> 4]);
        text.push_back(HEX[c & 15]);
    }
    return eng::md5Hex(text);
}

// Gives the full path for a name, or nullopt when the name is refused or resolves to somewhere
// outside the folder.
std::optional<std::string> updateFolder::inside(std::string_view relative) const {
    // Our own bookkeeping names end in ".upd" or are the lists; the rest must be safe list names.
    std::string_view base = relative;
    // isSafeUpdateName refuses ".upd", so a waiting copy is judged by its final name. Only one
    // suffix comes off: "a.png.upd" is checked as "a.png", while "a.upd.upd" is still refused.
    if (base.ends_with(".upd")) base.remove_suffix(4);
    const bool own = relative == LIST || relative == NEW_LIST || relative == PENDING_LIST;
    if (!own && !isSafeUpdateName(base)) return std::nullopt;
    const std::string full = m_path + std::string(relative);
    // A link anywhere on the way could lead out of the folder: resolve and compare.
    std::error_code ec;
    // weakly_canonical also resolves paths whose last parts do not exist yet, as with a file about
    // to be written.
    const fs::path root = fs::weakly_canonical(m_path, ec);
    if (ec) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(full, ec);
    if (ec) return std::nullopt;
    const std::string r = resolved.string();
    // The added '/' keeps a sibling such as "upd2" from matching the prefix "upd".
    const std::string rootText = root.string() + "/";
    if (r.compare(0, rootText.size(), rootText) != 0) return std::nullopt;
    return full;
}

eng::Result<std::string> updateFolder::read(std::string_view relative) const {
    using R = eng::Result<std::string>;
    auto full = inside(relative);
    if (!full) return R::failure(fmt::format("update: refused name '{}'", relative));
    std::ifstream in(*full, std::ios::binary);
    if (!in) return R::failure(fmt::format("update: cannot read '{}'", *full));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return R::failure(fmt::format("update: cannot read '{}'", *full));
    return R::success(std::move(bytes));
}

eng::Status updateFolder::write(std::string_view relative, std::string_view bytes) const {
    auto full = inside(relative);
    if (!full) return eng::Status::failure(fmt::format("update: refused name '{}'", relative));
    std::error_code ec;
    fs::create_directories(fs::path(*full).parent_path(), ec);
    // Re-check after making the folders: a link could have been planted in between.
    if (!inside(relative)) return eng::Status::failure(fmt::format("update: refused name '{}'", relative));
    return eng::FileUtils().writeFile(*full, bytes);
}

// A file that is already gone counts as success, so callers can remove names without checking for
// them first.
eng::Status updateFolder::remove(std::string_view relative) const {
    auto full = inside(relative);
    if (!full) return eng::Status::failure(fmt::format("update: refused name '{}'", relative));
    if (::unlink(full->c_str()) != 0 && errno != ENOENT)
        return eng::Status::failure(fmt::format("update: cannot remove '{}'", *full));
    return eng::Status::success();
}

bool updateFolder::exists(std::string_view relative) const {
    auto full = inside(relative);
    std::error_code ec;
    return full && fs::is_regular_file(*full, ec);
}

// relative says which file to read, the waiting copy or the final one, while md5List is keyed by
// entry.name. A name that already matched the same code is accepted without another read; a
// different code misses and is hashed afresh. An entry without a code passes if its file can be
// read.
bool updateFolder::checkFile(std::string_view relative, const stageFile& entry) {
    if (entry.code) {
        auto it = md5List.find(entry.name);
        if (it != md5List.end() && it->second == *entry.code) return true;
    }
    auto bytes = read(relative);
    if (!bytes) return false;
    if (!entry.code) return true;
    if (updateCode(*bytes) != *entry.code) return false;
    md5List[entry.name] = *entry.code;
    return true;
}

// A missing list and an unreadable one both give nullopt; only the unreadable one is logged.
std::optional<fileList> updateFolder::readInstalled() const {
    auto text = read(LIST);
    if (!text) return std::nullopt;
    auto list = parseFileList(*text);
    if (!list) {
        eng::log("update: the installed list cannot be read ({})", list.error);
        return std::nullopt;
    }
    return std::move(*list.value);
}

// rename replaces an existing target in one step, so a reader sees either the old file or the new
// one.
bool updateFolder::renameInside(std::string_view from, std::string_view to) const {
    auto a = inside(from);
    auto b = inside(to);
    if (!a || !b) return false;
    std::error_code ec;
    fs::create_directories(fs::path(*b).parent_path(), ec);
    return std::rename(a->c_str(), b->c_str()) == 0;
}

// Renames change the folder, not the file, so the folder itself is flushed to fix their order on
// disk. Failing to open it is ignored.
void updateFolder::syncFolder() const {
    const int dir = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// queuedNames are final names, without ".upd". For "a.png" the order is: "flist.upd" to
// "flist.new", "a.png.upd" to "a.png", "flist.new" to "flist". The new list is parsed first, so an
// unreadable one fails before anything is renamed.
eng::Status updateFolder::install(const std::vector<std::string>& queuedNames) {
    auto text = read(NEW_LIST);
    if (!text) return eng::Status::failure(text.error);
    auto list = parseFileList(*text);
    if (!list) return eng::Status::failure(list.error);
    // From here on the install only goes forward: a start that finds the pending list finishes it.
    if (!renameInside(NEW_LIST, PENDING_LIST)) return eng::Status::failure("update: cannot stage the new list");
    syncFolder();
    for (const std::string& name : queuedNames) {
        // A file that cannot be moved does not stop the install; verifyInstalled() judges the
        // result against the list.
        if (!renameInside(withUpd(name), name)) eng::log("update: cannot install '{}'", name);
    }
    syncFolder();
    // Comes last, so "flist" does not name the new version until its files have been moved.
    if (!renameInside(PENDING_LIST, LIST)) return eng::Status::failure("update: cannot install the new list");
    syncFolder();
    return eng::Status::success();
}

bool updateFolder::recover() {
    if (!exists(PENDING_LIST)) return false;
    auto text = read(PENDING_LIST);
    auto list = text ? parseFileList(*text) : eng::Result<fileList>::failure("unreadable");
    if (!list) {
        remove(PENDING_LIST);
        eng::log("update: an unreadable half-installed list was dropped");
        return false;
    }
    for (const stageFile& f : list->stage) {
        if (!isSafeUpdateName(f.name)) continue;
        const std::string copy = withUpd(f.name);
        // A file that was moved before the interruption has no copy left and is skipped. A copy
        // with the wrong code stays where it is.
        if (exists(copy) && checkFile(copy, f)) renameInside(copy, f.name);
    }
    syncFolder();
    renameInside(PENDING_LIST, LIST);
    syncFolder();
    eng::log("update: finished an install that was cut short");
    return true;
}

// loadEntries may be null; it is filled only when the check passes.
updateFolder::verifyOutcome updateFolder::verifyInstalled(std::vector<std::string>* loadEntries) {
    auto list = readInstalled();
    if (!list) {
        // An unreadable list protects nothing; drop it so the next check starts clean.
        if (exists(LIST)) remove(LIST);
        return verifyOutcome::noList;
    }
    // An unsafe stage name fails the check; an unsafe remove name is only skipped.
    bool passed = true;
    for (const stageFile& f : list->stage) {
        passed = isSafeUpdateName(f.name) && checkFile(f.name, f);
        if (!passed) break;
    }
    if (!passed) {
        // One bad file removes everything listed, so no mix of versions remains. The list goes
        // last: if this is cut short, the next check finds files missing and carries on with the
        // removal.
        for (const stageFile& f : list->stage) {
            if (isSafeUpdateName(f.name)) remove(f.name);
        }
        remove(LIST);
        eng::log("update: the installed files failed their check and were removed; the shipped files count");
        return verifyOutcome::failed;
    }
    for (const stageFile& f : list->stage) {
        if (f.act != "load") continue;
        eng::log("update: '{}' is marked to load as code; it is kept as a data file and never run", f.name);
        if (loadEntries) loadEntries->push_back(f.name);
    }
    for (const std::string& name : list->remove) {
        if (isSafeUpdateName(name)) remove(name);
    }
    return verifyOutcome::passed;
}

// writableFolder must end in '/', since "upd/" is appended directly. recover() has to run first,
// or the old list would be checked against files already replaced by new ones.
void checkInstalledUpdate(const std::string& writableFolder) {
    updateFolder folder(writableFolder + "upd/");
    std::error_code ec;
    if (!fs::is_directory(folder.path(), ec)) return;
    folder.recover();
    folder.verifyInstalled();
}
