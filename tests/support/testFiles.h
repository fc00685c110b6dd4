#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace test {

/// The whole file as bytes, or nothing when it cannot be opened.
std::optional<std::string> readFileIfAny(const std::filesystem::path& path);
/// The whole file as bytes; empty when it cannot be opened.
std::string readFile(const std::filesystem::path& path);

}  // namespace test
