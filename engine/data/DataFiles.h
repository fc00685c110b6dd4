#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class FileUtils;
}

namespace eng::data {

/// Reads a data file by bare name through the resource search folders; when the bare name is
/// not found, `folder` + name is tried (e.g. "ui/ui_ready.json"), so shipped files are found
/// before the start-up has listed their folder. On failure `error` says why.
std::optional<std::string> readDataFile(const FileUtils& files, std::string_view folder, std::string_view name,
                                        std::string& error);

/// The copy of `folder` + name that ships with the game (the resource roots only, never "upd/"),
/// for falling back when a downloaded copy is broken. Nothing when no root holds one.
std::optional<std::string> readShippedDataFile(const FileUtils& files, std::string_view folder, std::string_view name);

}  // namespace eng::data

// Layouts and screens have long spelt these as eng::ui names.
namespace eng::ui {
using namespace eng::data;
}  // namespace eng::ui
