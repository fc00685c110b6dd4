#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Turns a resource name (bare, or relative like "images/ui/a.png") into a readable file path.
using ResourceResolver = std::function<std::optional<std::string>(std::string_view name)>;

/// A stand-in lookup over the build's generated folder and the shipped "res/" folder, trying the
/// name as given and then in the game's picture, font and sound folders. Used until the
/// application installs the search folders' own resolver.
std::optional<std::string> lookupLocalResource(std::string_view name);

}  // namespace eng
