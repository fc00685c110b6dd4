/*
 * Finds a data file by trying candidate paths in order and returns its text, or nothing when no
 * candidate can be read.
 */
#include "engine/data/DataFiles.h"

#include "engine/platform/FileUtils.h"

#include <fmt/format.h>

namespace eng::data {

std::optional<std::string> readDataFile(const FileUtils& files, std::string_view folder, std::string_view name,
                                        std::string& error) {
    // The bare name wins over the folder; when neither exists, the bare read below decides the
    // result and supplies the error.
    if (!files.exists(name) && !folder.empty()) {
        std::string inFolder = std::string(folder) + std::string(name);
        if (files.exists(inFolder)) {
            auto text = files.readFile(inFolder);
            if (text) return std::move(*text.value);
            error = text.error;
            return std::nullopt;
        }
    }
    auto text = files.readFile(name);
    if (text) return std::move(*text.value);
    error = text.error;
    return std::nullopt;
}

std::optional<std::string> readShippedDataFile(const FileUtils& files, std::string_view folder, std::string_view name) {
    for (const std::string& root : files.resourceRoots()) {
        const std::string path = root + std::string(folder) + std::string(name);
        if (!files.exists(path)) continue;
        // An unreadable copy does not end the search; the next root is tried.
        if (auto text = files.readFile(path)) return std::move(*text.value);
    }
    return std::nullopt;
}

}  // namespace eng::data
