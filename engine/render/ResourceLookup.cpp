#include "engine/render/ResourceLookup.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

std::optional<std::string> lookUp(const FileUtils& files, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string path = files.fullPath(name);
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::string> findResource(std::string_view name) {
    // Caches are made before the Director in some entries, so the Director is asked per name.
    if (Director* director = Director::current()) return lookUp(director->files(), name);
    return lookUp(FileUtils(), name);
}

ResourceResolver resolverFor(const FileUtils& files) {
    return [&files](std::string_view name) { return lookUp(files, name); };
}

}  // namespace eng
