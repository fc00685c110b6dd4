// Every layout and animation shipped under res/ reads without error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimationDesc.h"
#include "engine/ui/LayoutDesc.h"

namespace fs = std::filesystem;

namespace {

// A missing folder gives an empty result instead of the exception directory_iterator would throw,
// so the callers' check for an empty list is what reports a wrong GAME_RES_DIR. Subfolders are not
// entered.
std::vector<fs::path> jsonFiles(const char* folder) {
    std::vector<fs::path> out;
    fs::path dir = fs::path(GAME_RES_DIR) / folder;
    if (!fs::exists(dir)) return out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") out.push_back(entry.path());
    return out;
}

// A file that cannot be opened comes back as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ShippedFiles, EveryLayoutReads) {
    auto files = jsonFiles("ui");
    EXPECT_FALSE(files.empty());
    for (const fs::path& p : files) {
        auto parsed = eng::ui::parseLayout(slurp(p), p.filename().string());
        // gtest evaluates the streamed message only when the check fails, so error is dereferenced
        // only after a failed parse.
        EXPECT_TRUE(parsed) << parsed.error->text();
    }
}

TEST(ShippedFiles, EveryAnimationReads) {
    auto files = jsonFiles("anim");
    EXPECT_FALSE(files.empty());
    for (const fs::path& p : files) {
        auto parsed = eng::anim::parseAnimation(slurp(p), p.stem().string(), p.filename().string());
        EXPECT_TRUE(parsed) << parsed.error->text();
    }
}
