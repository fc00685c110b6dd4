/*
 * Resolves resource names by trying a cached list of folder prefixes, and reads or replaces whole
 * files through POSIX calls. Name lookups go through eachPlace: fullPath stops at the first
 * regular file, allPaths carries on, and exists and readFile build on fullPath. Changing the roots
 * or folders only marks the cache stale; the next relative lookup rebuilds it. Writing, creating
 * and removing skip the search and join relative paths to m_writable instead. writeFile and
 * createFolder first make sure that folder exists.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr std::string_view GAME_FOLDER_NAME = "zodiac-bubbles";
constexpr std::string_view ROOT_PREFIX = "res/";

// An empty string stays empty: adding the slash would turn an unset folder into the root of the
// file system.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Device names that some file systems refuse as plain file names, with or without an ending.
bool isReservedName(std::string_view segment) {
    // The stem ends at the first dot, so "aux.tar.gz" is tested as "AUX" and refused. Without a
    // dot, find gives npos and the whole segment is taken.
    std::string stem(segment.substr(0, segment.find('.')));
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    // "lpt3.txt" is refused, while "COM0", "COM10" and "comet" pass.
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
           stem[3] <= '9';
}

// Call this straight after the failing call: a later close or unlink can overwrite errno.
std::string errnoText() { return std::strerror(errno); }

// Writes everything or reports why not; retries the short writes a pipe or signal can cause.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Of 10 bytes with 4 accepted, the next round offers the last 6. Empty input skips the
        // loop and counts as written.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

// The writable folder is only named here; it is made on first use, so merely starting (or a test
// that never writes) leaves the player's home alone.
FileUtils::FileUtils()
    : m_roots{withSlash(GAME_RES_DIR), withSlash(GAME_GEN_RES_DIR)}, m_writable(defaultWritableFolder()) {}

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
    m_placesValid = false;
    m_roots.clear();
    for (auto& root : roots) m_roots.push_back(withSlash(std::move(root)));
}

void FileUtils::addSearchFolder(std::string folder) {
    m_placesValid = false;
    m_folders.push_back(withSlash(std::move(folder)));
}

void FileUtils::setSearchFolders(std::vector<std::string> folders) {
    m_placesValid = false;
    m_folders.clear();
    for (auto& folder : folders) addSearchFolder(std::move(folder));
}

// The places a relative name can live, in search order: the roots, then every folder under each
// root (or the folder itself when absolute), each place once. Rebuilt when the lists change, so
// a lookup is one stat per place and nothing else.
const std::vector<FileUtils::Place>& FileUtils::places() const {
    if (m_placesValid) return m_places;
    m_places.clear();
    // Both fields must match for a duplicate. A search folder "res/" yields the same prefix as a
    // root but keeps a leading "res/" in names, so the two places can reach different files.
    auto add = [&](std::string prefix, bool rootLevel) {
        for (const Place& p : m_places)
            if (p.prefix == prefix && p.rootLevel == rootLevel) return;
        m_places.push_back({std::move(prefix), rootLevel});
    };
    for (const auto& root : m_roots) add(root, true);
    // Folders form the outer loop, so an earlier folder wins under every root. Roots A/ and B/
    // with folders x/ and y/ give A/, B/, A/x/, B/x/, A/y/, B/y/.
    for (const auto& folder : m_folders) {
        if (isAbsolute(folder)) {
            add(folder, false);
            continue;
        }
        std::string_view under = folder;
        if (under.starts_with(ROOT_PREFIX)) under.remove_prefix(ROOT_PREFIX.size());
        for (const auto& root : m_roots) add(root + std::string(under), false);
    }
    m_placesValid = true;
    return m_places;
}

// Hands each candidate path to `found` until it returns true; nothing here checks that the file
// exists. One string is reused for the candidates, so a callback must copy a path it wants to
// keep.
template <class Found>
void FileUtils::eachPlace(std::string_view name, Found found) const {
    if (name.empty()) return;
    if (isAbsolute(name)) {
        found(std::string(name));
        return;
    }
    std::string_view underRoot = name;
    if (underRoot.starts_with(ROOT_PREFIX)) underRoot.remove_prefix(ROOT_PREFIX.size());
    std::string path;
    for (const Place& place : places()) {
        path.assign(place.prefix);
        // For "res/a.png", a root R/ gives R/a.png, while the search folder place R/x/ gives
        // R/x/res/a.png.
        path.append(place.rootLevel ? underRoot : name);
        if (found(path)) return;
    }
}

std::string FileUtils::fullPath(std::string_view name) const {
    std::string hit;
    eachPlace(name, [&](const std::string& path) {
        if (!isRegularFile(path)) return false;
        hit = path;
        return true;
    });
    return hit;
}

std::vector<std::string> FileUtils::allPaths(std::string_view name) const {
    std::vector<std::string> hits;
    eachPlace(name, [&](const std::string& path) {
        if (isRegularFile(path)) hits.push_back(path);
        // Returning false even after a hit keeps the walk going to the last place.
        return false;
    });
    return hits;
}

bool FileUtils::exists(std::string_view name) const { return !fullPath(name).empty(); }

// Looks only at the path itself or under the writable folder; the search folders play no part.
bool FileUtils::folderExists(std::string_view path) const { return isFolder(underWritable(path)); }

Result<std::string> FileUtils::readFile(std::string_view name) const {
    std::string path = fullPath(name);
    if (path.empty()) {
        return Result<std::string>::failure(
            fmt::format("file '{}' not found in the resource roots or {} search folders", name, m_folders.size()));
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::failure(fmt::format("cannot open '{}': {}", path, errnoText()));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = errnoText();
            ::close(fd);
            return Result<std::string>::failure(fmt::format("cannot read '{}': {}", path, why));
        }
        // Zero bytes mean the end of the file. Reading up to it needs no size known in advance,
        // and an empty file succeeds with an empty string.
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return Result<std::string>::success(std::move(bytes));
}

const std::string& FileUtils::writableFolder() const {
    if (!m_writableChecked) {
        // Set before the attempt, so a failure is logged once and not retried here. writeFile and
        // createFolder still try again through prepare.
        m_writableChecked = true;
        if (Status made = ensureWritableFolder(); !made) log("{}", made.error);
    }
    return m_writable;
}

Status FileUtils::setWritableFolder(std::string folder) {
    m_writable = withSlash(std::move(folder));
    // The creation below reports to the caller, so writableFolder need not try and log it again.
    m_writableChecked = true;
    return ensureWritableFolder();
}

Status FileUtils::ensureWritableFolder() const {
    if (isFolder(m_writable)) return Status::success();
    std::error_code ec;
    fs::create_directories(m_writable, ec);
    // The folder's presence decides, not the error code: if another process made it in the
    // meantime, that is a success.
    if (!isFolder(m_writable)) {
        return Status::failure(fmt::format("writable folder '{}' cannot be created: {}", m_writable,
                                           ec ? ec.message() : "not a folder"));
    }
    return Status::success();
}

std::string FileUtils::defaultWritableFolder() {
    // A variable that is set but empty counts as unset. This folder is used as given, without the
    // game's folder name appended.
    if (const char* dir = std::getenv("BUBBLE_DATA_DIR"); dir && *dir) return withSlash(dir);
    // A relative value is skipped and the choice falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && isAbsolute(xdg)) {
        return withSlash(xdg) + std::string(GAME_FOLDER_NAME) + "/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withSlash(home) + ".local/share/" + std::string(GAME_FOLDER_NAME) + "/";
    }
    // Last resort when none of the three variables is usable.
    return withSlash(fs::temp_directory_path().string()) + std::string(GAME_FOLDER_NAME) + "/";
}

std::string FileUtils::underWritable(std::string_view path) const {
    return isAbsolute(path) ? std::string(path) : m_writable + std::string(path);
}

// An absolute path does not depend on the writable folder, so that folder is not created for it.
Status FileUtils::prepare(std::string_view path) const {
    return isAbsolute(path) ? Status::success() : ensureWritableFolder();
}

Status FileUtils::writeFile(std::string_view path, std::string_view bytes) const {
    if (Status ready = prepare(path); !ready) return ready;
    const std::string target = underWritable(path);
    // An empty path ends up here too: joined to the writable folder it leaves only the folder's
    // name with its slash.
    if (target.empty() || target.back() == '/') return Status::failure(fmt::format("'{}' is not a file name", target));
    const fs::path parent = fs::path(target).parent_path();
    if (!isFolder(parent.string())) {
        return Status::failure(fmt::format("cannot write '{}': folder '{}' does not exist", target, parent.string()));
    }
    // The temporary name carries the process id so two processes never share one.
    const std::string temporary = fmt::format("{}.tmp{}", target, ::getpid());
    // O_TRUNC clears leftovers of an earlier run that had the same process id. The file sits
    // beside the target because a rename is atomic only within one file system.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::failure(fmt::format("cannot write '{}': {}", temporary, errnoText()));
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on an incomplete file.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string why = written ? std::string{} : errnoText();
    // close can report a delayed write error, so it counts as a failure too. It runs in either
    // case, but an earlier reason is kept.
    if (::close(fd) != 0 && written) {
        written = false;
        why = errnoText();
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Status::failure(fmt::format("cannot write '{}': {}", target, why));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        why = errnoText();
        ::unlink(temporary.c_str());
        return Status::failure(fmt::format("cannot replace '{}': {}", target, why));
    }
    // The rename itself lives in the folder: sync it so the new name survives a power cut.
    if (int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // A folder that could not be opened or synced is not reported, as the new bytes already stand
    // under the target name.
    return Status::success();
}

Status FileUtils::createFolder(std::string_view path) const {
    if (Status ready = prepare(path); !ready) return ready;
    const std::string target = underWritable(path);
    std::error_code ec;
    fs::create_directories(target, ec);
    if (!isFolder(target)) {
        return Status::failure(
            fmt::format("cannot create folder '{}': {}", target, ec ? ec.message() : "a file is in the way"));
    }
    return Status::success();
}

// Skips prepare, so a removal never creates the writable folder. A file that is already missing is
// a failure.
Status FileUtils::removeFile(std::string_view path) const {
    const std::string target = underWritable(path);
    if (isFolder(target)) return Status::failure(fmt::format("cannot remove '{}': it is a folder", target));
    if (::unlink(target.c_str()) != 0) {
        return Status::failure(fmt::format("cannot remove '{}': {}", target, errnoText()));
    }
    return Status::success();
}

Status FileUtils::removeFolder(std::string_view path) const {
    const std::string target = underWritable(path);
    if (!isFolder(target)) return Status::failure(fmt::format("cannot remove folder '{}': not a folder", target));
    std::error_code ec;
    fs::remove_all(target, ec);
    // Entries removed before the error stay removed, so a failure can leave the folder partly
    // emptied.
    if (ec) return Status::failure(fmt::format("cannot remove folder '{}': {}", target, ec.message()));
    return Status::success();
}

bool FileUtils::isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // The `<=` allows one more round after a trailing slash: "a/" yields "a", then an empty
    // segment at position 2, and is refused. "a/b" ends with start at 4, past its size of 3.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." || isReservedName(segment)) return false;
        start = end + 1;
    }
    // Unsigned, so the bytes of UTF-8 letters are 0x80 or more and pass; as negative chars they
    // would fall below 0x20.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    }
    return true;
}

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::string pattern = withSlash(fs::temp_directory_path().string()) + std::string(prefix) + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder
    // afterwards. On failure m_path stays empty, which callers can test through path().
    if (::mkdtemp(pattern.data()) == nullptr) {
        log("cannot create a temporary folder from '{}': {}", pattern, errnoText());
        return;
    }
    m_path = withSlash(pattern);
}

TemporaryFolder::~TemporaryFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor; the
    // error is dropped.
    fs::remove_all(m_path, ec);
}

}  // namespace eng
