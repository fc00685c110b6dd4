// Every layout and animation shipped under res/ reads without error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/testFiles.h"
#include "engine/anim/AnimationDesc.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/Strict.h"
#include "stage.h"

namespace fs = std::filesystem;

namespace {

// Lists the .json files directly in the folder, without subfolders and in no fixed order. A
// missing folder gives an empty list, not an exception, so tests that must have files check for
// that themselves.
std::vector<fs::path> jsonFiles(const char* folder) {
    std::vector<fs::path> out;
    fs::path dir = fs::path(GAME_RES_DIR) / folder;
    if (!fs::exists(dir)) return out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") out.push_back(entry.path());
    return out;
}

std::string slurp(const fs::path& p) { return test::readFile(p); }

}  // namespace

TEST(ShippedFiles, EveryLayoutReads) {
    auto files = jsonFiles("ui");
    EXPECT_FALSE(files.empty());
    for (const fs::path& p : files) {
        // The file name is passed along so that an error can say which file it is in.
        auto parsed = eng::ui::parseLayout(slurp(p), p.filename().string());
        EXPECT_TRUE(parsed) << parsed.error->text();
    }
}

// The texts are all added before the first load, since a layout may use another that comes later
// in the list. Strict reports are collected over all the files and checked at the end.
TEST(ShippedFiles, EveryLayoutBuildsInStrictMode) {
    Stage stage;
    auto files = jsonFiles("ui");
    // Sub-layouts are found by name among the shipped ones.
    for (const fs::path& p : files) stage.director.layouts().addText(p.stem().string(), slurp(p));
    std::vector<std::string> problems;
    eng::ui::setStrictHandler([&](const std::string& problem) { problems.push_back(problem); });
    for (const fs::path& p : files) {
        eng::ui::LayoutOwner owner(p.stem().string());
        auto root = owner.load(p.stem().string());
        // The message after << is evaluated only when the check fails, so reading the error here
        // is fine for a layout that has none. The same goes for problems.front() below.
        EXPECT_FALSE(owner.getError()) << owner.getError()->text();
        stage.scene->addChild(root);
        // Two steps let problems that show up once the layout runs be reported as well.
        stage.steps(2);
        root->removeFromParent();
    }
    eng::ui::setStrictHandler(nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(ShippedFiles, EveryAnimationReads) {
    auto files = jsonFiles("anim");
    EXPECT_FALSE(files.empty());
    for (const fs::path& p : files) {
        // The stem serves as the animation's name, the full file name as the label in errors.
        auto parsed = eng::anim::parseAnimation(slurp(p), p.stem().string(), p.filename().string());
        EXPECT_TRUE(parsed) << parsed.error->text();
    }
}
