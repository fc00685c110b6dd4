/*
 * Finds a data file by trying the name as given, then the name inside the folder; error is written
 * only when both fail.
 */
#include "engine/ui/DataFiles.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace eng::ui {

namespace {

// Stand-in until the search folders land: the shipped data folder only.
std::optional<std::string> readUnderRes(const std::string& relative) {
    std::ifstream in(std::string(GAME_RES_DIR) + "/" + relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> readDataFile(std::string_view folder, std::string_view name, std::string& error) {
    if (auto text = readUnderRes(std::string(name))) return text;
    // The two are joined without a separator, so the folder has to bring its own slash, as in
    // "layouts/" and "shop.json".
    if (auto text = readUnderRes(std::string(folder) + std::string(name))) return text;
    error = fmt::format("{}: file not found in the search folders", name);
    return std::nullopt;
}

}  // namespace eng::ui
