#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Turns a resource name (bare, or relative like "images/ui/a.png") into a readable file path.
using ResourceResolver = std::function<std::optional<std::string>(std::string_view name)>;

/// The default resolver: the shared FileUtils (resource roots, then the search folders).
std::optional<std::string> findResource(std::string_view name);

}  // namespace eng
