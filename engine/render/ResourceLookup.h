#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Turns a resource name (bare, or relative like "images/ui/a.png") into a readable file path.
using ResourceResolver = std::function<std::optional<std::string>(std::string_view name)>;

class FileUtils;

/// The default resolver: the current Director's FileUtils (resource roots, then the search
/// folders); without a Director, the resource roots alone.
std::optional<std::string> findResource(std::string_view name);
/// A resolver through `files`. @warning `files` must outlive the resolver.
ResourceResolver resolverFor(const FileUtils& files);

}  // namespace eng
