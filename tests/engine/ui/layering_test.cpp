// The engine's animation runtime and the shared readers below it never reach up into the layouts.
#include <gtest/gtest.h>

#include "support/testFiles.h"

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// Searches the files standing directly in each folder, not in subfolders, for includes that point
// upward: anim may not include ui, and data may include neither ui nor anim.
TEST(EngineLayers, AnimationAndSharedReadersIncludeNoLayoutCode) {
    // parent_path() drops only the last part, so GAME_RES_DIR must not end in a slash.
    const fs::path engine = fs::path(GAME_RES_DIR).parent_path() / "engine";
    struct rule {
        const char* folder;
        std::regex forbidden;
    };
    const rule rules[] = {
        {"anim", std::regex(R"(#include\s+"engine/ui/)")},
        {"data", std::regex(R"(#include\s+"engine/(ui|anim)/)")},
    };
    int files = 0;
    for (const rule& r : rules) {
        for (const auto& entry : fs::directory_iterator(engine / r.folder)) {
            const std::string text = test::readFile(entry.path());
            ++files;
            EXPECT_FALSE(std::regex_search(text, r.forbidden)) << entry.path();
        }
    }
    // Guards against passing because hardly any files were found to search.
    EXPECT_GT(files, 10);
}
