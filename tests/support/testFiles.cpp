#include "support/testFiles.h"

#include <fstream>
#include <sstream>

namespace test {

std::optional<std::string> readFileIfAny(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string readFile(const std::filesystem::path& path) { return readFileIfAny(path).value_or(std::string()); }

}  // namespace test
