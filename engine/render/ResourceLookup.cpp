#include "engine/render/ResourceLookup.h"

#include "engine/platform/FileUtils.h"

namespace eng {

std::optional<std::string> findResource(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string path = FileUtils::shared().fullPath(name);
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace eng
