/*
 * Reads and writes whole files in binary mode, so line endings are not translated.
 */
#include "support/testFiles.h"

#include <fstream>
#include <sstream>

namespace test {

std::optional<std::string> readFileIfAny(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets text's failbit here, but str() still gives an empty string.
    text << in.rdbuf();
    return text.str();
}

// A missing file and an empty one look the same here; readFileIfAny tells them apart.
std::string readFile(const std::filesystem::path& path) { return readFileIfAny(path).value_or(std::string()); }

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace test
