/*
 * Checks file lookup, reading and writing on real files below a temporary folder. The fixture
 * gives every test two resource roots and a writable folder, and a test then sets the search
 * folders whose order decides which copy of a name wins. Reads and writes hand back a result that
 * tests false on failure and carries an error text. The tests of defaults skip the fixture and
 * steer the class through environment variables, which must be set before the folder is asked for.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/testFiles.h"

namespace {

namespace fs = std::filesystem;

// Two roots (shipped and generated data) and an absolute update folder, all in one temp folder.
class FileSearch : public testing::Test {
protected:
    // The folder strings end in a slash because file names are appended to them directly. Only the
    // writable root is handed over here; the update folder below it is not created.
    void SetUp() override {
        shipped = temp.path() + "res/";
        generated = temp.path() + "gen/";
        updates = temp.path() + "data/upd/";
        files.setResourceRoots({shipped, generated});
        ASSERT_TRUE(files.setWritableFolder(temp.path() + "data/"));
    }

    // Declared first, so the folder outlives the object that works in it.
    eng::TemporaryFolder temp;
    eng::FileUtils files;
    std::string shipped, generated, updates;
};

TEST_F(FileSearch, FirstHitWinsInFolderOrder) {
    test::writeFile(shipped + "config/levelConfig.json", "shipped");
    test::writeFile(updates + "levelConfig.json", "downloaded");
    test::writeFile(shipped + "images/ball/ball.png", "shipped ball");
    test::writeFile(generated + "images/ball/ball.png", "drawn ball");
    test::writeFile(generated + "images/ui/button.png", "drawn button");
    test::writeFile(shipped + "only.txt", "at the root");
    test::writeFile(updates + "only.txt", "hidden by the root");

    // Folders with and without the "res/" prefix are both looked up under each root. The absolute
    // update folder stands before the shipped configuration, which is what lets a download
    // override it.
    files.setSearchFolders({"res/", updates, "res/config/", "res/images/ball/", "images/ui/"});

    // An empty expected path means not found, and exists() has to agree with fullPath() on each
    // row.
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"levelConfig.json", updates + "levelConfig.json"},   // the earlier folder overrides
        {"ball.png", shipped + "images/ball/ball.png"},       // shipped root before generated
        {"button.png", generated + "images/ui/button.png"},   // bare name found in the generated root
        {"only.txt", shipped + "only.txt"},                   // the roots come before every folder
        {"res/config/levelConfig.json", shipped + "config/levelConfig.json"},  // a path under the roots
        {"config/levelConfig.json", shipped + "config/levelConfig.json"},
        {"missing.json", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files.fullPath(c.name), c.expected) << c.name;
        EXPECT_EQ(files.exists(c.name), !c.expected.empty()) << c.name;
    }

    // Moving the update folder behind the shipped configuration turns the override round.
    files.setSearchFolders({"res/config/", updates});
    EXPECT_EQ(files.fullPath("levelConfig.json"), shipped + "config/levelConfig.json");
    files.addSearchFolder("images/ball");
    // The missing slash at the end has been added.
    EXPECT_EQ(files.searchFolders().back(), "images/ball/");
    EXPECT_EQ(files.fullPath("ball.png"), shipped + "images/ball/ball.png");
}

TEST_F(FileSearch, EveryCopyInSearchOrderEachPlaceOnce) {
    test::writeFile(updates + "propInfo.json", "downloaded");
    test::writeFile(shipped + "config/propInfo.json", "shipped");
    test::writeFile(generated + "config/propInfo.json", "generated");
    // "res/" twice and a folder named both ways: each place is still listed once.
    files.setSearchFolders({"res/", updates, "res/config/", "config/", "res/"});
    // Nothing lies directly in the roots, so the update folder comes first. "res/config/" then
    // yields the shipped and the generated copy, and the repeated folders add nothing.
    const std::vector<std::string> expected{updates + "propInfo.json", shipped + "config/propInfo.json",
                                            generated + "config/propInfo.json"};
    EXPECT_EQ(files.allPaths("propInfo.json"), expected);
    EXPECT_EQ(files.fullPath("propInfo.json"), expected.front());
    EXPECT_TRUE(files.allPaths("missing.json").empty());
    // A folder added later is searched at once.
    test::writeFile(temp.path() + "late/propInfo.json", "late");
    // A folder added this way goes to the end of the order, so its copy is the last one listed.
    files.addSearchFolder(temp.path() + "late/");
    EXPECT_EQ(files.allPaths("propInfo.json").back(), temp.path() + "late/propInfo.json");
    // Replacing the list puts the late folder in front of the updates, and the same name now
    // resolves differently.
    files.setSearchFolders({temp.path() + "late/", updates});
    EXPECT_EQ(files.fullPath("propInfo.json"), temp.path() + "late/propInfo.json");
}

TEST_F(FileSearch, AFolderThatDoesNotExistYetIsKeptAndSkipped) {
    // The update folder is listed before it exists on disk.
    files.setSearchFolders({updates, "res/config/"});
    test::writeFile(shipped + "config/a.json", "shipped");
    EXPECT_EQ(*files.readFile("a.json"), "shipped");
    test::writeFile(updates + "a.json", "downloaded");
    // The same name now gives other contents, so the earlier miss in the update folder must not
    // have been remembered.
    EXPECT_EQ(*files.readFile("a.json"), "downloaded");
}

TEST_F(FileSearch, ReadErrorsAreValuesNamingTheFile) {
    files.setSearchFolders({"res/config/"});
    auto missing = files.readFile("nothing.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error.find("nothing.json"), std::string::npos);

    // The kernel refuses reads at address 0 of this file, even for root.
    auto unreadable = files.readFile("/proc/self/mem");
    ASSERT_FALSE(unreadable);
    EXPECT_NE(unreadable.error.find("/proc/self/mem"), std::string::npos);

    // The length is passed because the text contains a zero byte. Without it the string would end
    // after the first letter and the test would not cover binary data.
    test::writeFile(shipped + "config/bytes.bin", std::string("a\0b\xff", 4));
    auto bytes = files.readFile("bytes.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string("a\0b\xff", 4));
}

TEST_F(FileSearch, WritesAreWholeAndLeaveNoTemporaryFiles) {
    ASSERT_TRUE(files.createFolder("upd/deep/er"));
    EXPECT_TRUE(files.folderExists("upd/deep/er"));
    // A relative name is taken from the writable folder, so this and the absolute path on the next
    // line mean the same file. The second write must replace the first one completely.
    ASSERT_TRUE(files.writeFile("upd/flist", "old"));
    ASSERT_TRUE(files.writeFile(updates + "flist", "new and longer"));
    EXPECT_EQ(*files.readFile(updates + "flist"), "new and longer");
    ASSERT_TRUE(files.writeFile("upd/empty", ""));
    EXPECT_EQ(*files.readFile(updates + "empty"), "");

    int entries = 0;
    // Counts regular files on this level alone: "flist" and "empty" make 2, and the folder "deep"
    // is left out.
    for (const auto& entry : fs::directory_iterator(updates)) entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 2);  // no ".tmp" copies left behind

    ASSERT_TRUE(files.removeFile("upd/flist"));
    EXPECT_FALSE(files.exists(updates + "flist"));
    // Removing a file that is already gone is reported as a failure.
    EXPECT_FALSE(files.removeFile("upd/flist"));
    // The folder still contains "er", so the removal has to be recursive.
    ASSERT_TRUE(files.removeFolder("upd/deep"));
    EXPECT_FALSE(files.folderExists("upd/deep"));
}

TEST_F(FileSearch, WriteFailuresAreValues) {
    // Writing does not create parent folders; createFolder() has to come first.
    auto noFolder = files.writeFile("nowhere/file.txt", "x");
    ASSERT_FALSE(noFolder);
    EXPECT_NE(noFolder.error.find("does not exist"), std::string::npos);
    EXPECT_FALSE(files.writeFile("upd/", "x"));  // a folder name is not a file name

    // A plain file occupies the name, so no folder can be made at it or below it.
    test::writeFile(temp.path() + "data/blocker", "a file where a folder should be");
    EXPECT_FALSE(files.createFolder("blocker/sub"));
    EXPECT_FALSE(files.setWritableFolder(temp.path() + "data/blocker"));
}

TEST(FileUtilsDefaults, WritableFolderFollowsTheSettings) {
    const char* saved = std::getenv("BUBBLE_DATA_DIR");
    // Copied, because changing the environment may invalidate the pointer that getenv() returned.
    std::string keep = saved ? saved : "";
    ::setenv("BUBBLE_DATA_DIR", "/tmp/bubble-setting", 1);
    EXPECT_EQ(eng::FileUtils::defaultWritableFolder(), "/tmp/bubble-setting/");
    ::unsetenv("BUBBLE_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // With the first variable unset the next one is used, and here a subfolder is added. The first
    // variable names the folder itself.
    EXPECT_EQ(eng::FileUtils::defaultWritableFolder(), "/tmp/xdg/zodiac-bubbles/");
    ::unsetenv("XDG_DATA_HOME");
    if (saved) ::setenv("BUBBLE_DATA_DIR", keep.c_str(), 1);
}

TEST(FileUtilsDefaults, TheWritableFolderIsMadeOnFirstUse) {
    eng::TemporaryFolder temp;
    const std::string folder = temp.path() + "player/data/";
    ::setenv("BUBBLE_DATA_DIR", folder.c_str(), 1);
    {
        eng::FileUtils files;
        EXPECT_FALSE(fs::exists(folder));  // constructing writes nothing
        // The first write creates the folder together with its missing parent.
        ASSERT_TRUE(files.writeFile("userInfo.txt", "saved"));
        EXPECT_EQ(*files.readFile(folder + "userInfo.txt"), "saved");
    }
    // Removes the folder again, so the next block proves creation from scratch.
    fs::remove_all(folder);
    {
        // The store is opened from a path built on the folder, so asking for it makes it.
        eng::FileUtils files;
        EXPECT_EQ(files.writableFolder(), folder);
        EXPECT_TRUE(fs::is_directory(folder));
        eng::KeyValueStore store(files.writableFolder() + std::string(eng::KeyValueStore::FILE_NAME));
        EXPECT_TRUE(store.isPersistent());
    }
    ::unsetenv("BUBBLE_DATA_DIR");
}

TEST(FileUtilsDefaults, RootsComeFromTheBuild) {
    eng::FileUtils files;
    // Stops on a wrong count, since the next lines index both entries.
    ASSERT_EQ(files.resourceRoots().size(), 2u);
    EXPECT_EQ(files.resourceRoots()[0], std::string(GAME_RES_DIR) + "/");
    EXPECT_EQ(files.resourceRoots()[1], std::string(GAME_GEN_RES_DIR) + "/");
}

TEST(FileUtilsNames, SafeRelativeNames) {
    // Each part of a path is checked, not just the whole: "dir/nul.txt" fails on its last part,
    // with the extension ignored. CON, NUL and COM1 are device names on Windows whatever their
    // case, while "console.txt" and "com10" merely begin like one and pass.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"flist", true},          {"config/levelConfig.json", true}, {"a.b.c", true},
        {"", false},              {"/etc/passwd", false},            {"../flist", false},
        {"a/../../b", false},     {"a/./b", false},                  {"a//b", false},
        {"a/", false},            {"a\\b", false},                   {"c:evil", false},
        {"line\nbreak", false},   {"CON", false},                    {"dir/nul.txt", false},
        {"com1", false},          {"console.txt", true},             {"com10", true},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::FileUtils::isSafeRelativeName(c.name), c.safe) << c.name;
}

}  // namespace
