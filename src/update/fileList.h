#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

/// One file of a content version: where it lives under "upd/" and on the update server, the
/// code it must hash to, and what the list says to do with it ("load" marks a code archive,
/// which this game installs as plain data and never runs).
struct stageFile {
    std::string name;
    std::optional<std::string> code;
    std::string act;
    /// Its size in bytes, when the list gives it; the download prompt adds these up.
    std::optional<double> size;
};

/// The update server's file list, "flist": one content version.
///
/// On the wire it is a small record literal that declares one local record and returns it:
///
///     local flist = {
///       ver = 1066, build = "10", tipWord = "...",
///       stage = { {name = "levelConfig.json", code = "0f3a..."}, },
///       remove = { "old.png" },
///     }
///     return flist
///
/// It is only ever read as data. The reader accepts braces, `field = value` entries and
/// unnamed items separated by commas or semicolons, double-quoted texts and numbers; anything
/// else is refused. Unknown fields are skipped.
struct fileList {
    double ver = 0;
    std::string build;
    std::string tipWord;
    std::vector<stageFile> stage;
    std::vector<std::string> remove;
};

/// The largest list text read: a real list is a few kilobytes.
inline constexpr std::size_t FILE_LIST_MAX_BYTES = 1u << 20;

/// Reads a list text. Fails (with the reason) on anything that is not a list literal, on a
/// text over the cap, or on nesting deeper than a list needs. It checks the shape only; see
/// `checkFileListEntries` for the names and codes.
eng::Result<fileList> parseFileList(std::string_view text);

/// Checks what a fetched list must hold before anything of it is fetched or installed: every
/// stage entry has a name and a code, and every stage and remove name is a safe name inside
/// "upd/" (see `isSafeUpdateName`). Empty status when it may be used.
eng::Status checkFileListEntries(const fileList& list);

/// Whether a name from a list may be used as a path inside "upd/": a relative path of plain
/// segments, without "..", backslashes, drive letters or control characters, and none of the
/// folder's own bookkeeping names ("flist", anything ending ".upd", the install journal and
/// temporary files).
bool isSafeUpdateName(std::string_view name);

/// The list as text the reader takes back (used by the list-writing tool and tests).
std::string writeFileList(const fileList& list, std::string_view localName = "flist");

/// The number in `build`, or nullopt when it holds none.
std::optional<double> buildNumber(const fileList& list);
