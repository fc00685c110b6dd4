#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace test {

/// The whole file as bytes, or nothing when it cannot be opened.
std::optional<std::string> readFileIfAny(const std::filesystem::path& path);
/// The whole file as bytes; empty when it cannot be opened.
std::string readFile(const std::filesystem::path& path);
/// Writes `bytes` as the whole file, making its folders first.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace test
