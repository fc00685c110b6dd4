#include "engine/render/ResourceLookup.h"

#include <filesystem>

namespace eng {

namespace {
const char* const FOLDERS[] = {
    "",          "images/ball/", "images/fonts/", "images/maps/",   "images/player/", "images/ui/",
    "images/user_head/", "images/help_img/", "images/map_path/", "images/cover/", "images/effect/",
    "images/map/", "bubbles/", "role/", "pet/", "effect/", "sound/", "ui/", "config/",
};
}  // namespace

std::optional<std::string> lookupLocalResource(std::string_view name) {
    namespace fs = std::filesystem;
    if (name.empty()) return std::nullopt;
    std::string rel(name);
    if (rel.starts_with("res/")) rel.erase(0, 4);
    if (fs::path(rel).is_absolute()) {
        std::error_code ec;
        return fs::is_regular_file(rel, ec) ? std::optional(rel) : std::nullopt;
    }
    for (const char* root : {GAME_GEN_RES_DIR, GAME_RES_DIR}) {
        for (const char* folder : FOLDERS) {
            const fs::path candidate = fs::path(root) / folder / rel;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return std::nullopt;
}

}  // namespace eng
