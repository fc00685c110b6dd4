/*
 * Exercises the folder of installed updates on a real temporary directory. Downloads wait there as
 * ".upd" copies; install() moves them into place and puts the list in last, recover() finishes an
 * install that was cut short, and verifyInstalled() compares the files with the list's codes. At a
 * start recover() has to run before verifyInstalled(), as the last test does. Throughout, the
 * files of one version count as a set that is kept or dropped together.
 */
#include "update/updateFolder.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Md5.h"
#include "support/testFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Each member is initialised from the one above it, so their order has to stay.
struct folderFixture : ::testing::Test {
    eng::TemporaryFolder tmp{"update-folder"};
    std::string upd = tmp.path() + "upd/";
    updateFolder folder{upd};

    void SetUp() override { ASSERT_TRUE(folder.ensureExists()); }

    // Passing bytes other than those on disk is how a test makes an entry that does not match.
    stageFile entry(const std::string& name, const std::string& bytes) {
        return stageFile{name, updateFolder::updateCode(bytes), {}, {}};
    }
    // Writes a list and its files as installed.
    void installSet(const std::vector<std::pair<std::string, std::string>>& files, double ver,
                    const std::string& listName = "flist") {
        // Writes the files directly and not through the folder object, so the starting state does
        // not depend on the code under test.
        fileList list;
        list.ver = ver;
        list.build = "10";
        for (const auto& [name, bytes] : files) {
            list.stage.push_back(entry(name, bytes));
            test::writeFile(upd + name, bytes);
        }
        test::writeFile(upd + listName, writeFileList(list));
    }
};

TEST(UpdateCode, IsTheDigestOfTheUppercaseHexText) {
    // "AB" as bytes is 0x41 0x42, written "4142", whose MD5 is fixed.
    EXPECT_EQ(updateFolder::updateCode("AB"), eng::md5Hex("4142"));
    // The length is given because the text begins with a zero byte, which would otherwise end it.
    // Each byte becomes two digits, so 0 is written "00".
    EXPECT_EQ(updateFolder::updateCode(std::string("\x00\xff", 2)), eng::md5Hex("00FF"));
}

TEST_F(folderFixture, CheckFileTable) {
    test::writeFile(upd + "a.json", "alpha");
    const stageFile good = entry("a.json", "alpha");
    const stageFile wrong = entry("a.json", "other");
    // An entry without a code asks only that the file exists: it passes for a.json and fails for
    // missing.json.
    const stageFile noCode{"a.json", std::nullopt, {}, {}};
    const stageFile missing = entry("missing.json", "x");
    EXPECT_TRUE(folder.checkFile("a.json", good));
    EXPECT_FALSE(folder.checkFile("a.json", wrong));
    EXPECT_TRUE(folder.checkFile("a.json", noCode));
    EXPECT_FALSE(folder.checkFile("missing.json", missing));
    EXPECT_FALSE(folder.checkFile("missing.json", stageFile{"missing.json", std::nullopt, {}, {}}));
    // A code verified in this run is not hashed again.
    EXPECT_EQ(folder.md5List["a.json"], *good.code);
    test::writeFile(upd + "a.json", "changed");
    // Passes although the bytes on disk differ now, because md5List still holds the matching code.
    EXPECT_TRUE(folder.checkFile("a.json", good));
}

TEST_F(folderFixture, NamesNeverLeaveTheFolder) {
    test::writeFile(tmp.path() + "outside/secret.txt", "secret");
    // "link/secret.txt" looks like a plain relative name, so only following the link reveals that
    // it leads out of the folder.
    fs::create_directory_symlink(tmp.path() + "outside", upd + "link");
    EXPECT_FALSE(folder.read("link/secret.txt"));
    EXPECT_FALSE(folder.write("link/planted.txt", "x"));
    EXPECT_FALSE(fs::exists(tmp.path() + "outside/planted.txt"));
    EXPECT_FALSE(folder.remove("link/secret.txt"));
    // A false result alone would not prove that the file was left in place.
    EXPECT_TRUE(fs::exists(tmp.path() + "outside/secret.txt"));
    EXPECT_FALSE(folder.read("../outside/secret.txt"));
    EXPECT_FALSE(folder.write("/tmp/x", "x"));
    // The subfolder "ui" does not exist yet; write() has to create it.
    EXPECT_TRUE(folder.write("ui/fine.json", "{}"));
    EXPECT_EQ(test::readFile(upd + "ui/fine.json"), "{}");
}

TEST_F(folderFixture, InstallRenamesCopiesAndWritesTheListLast) {
    installSet({{"a.json", "old a"}}, 1065);
    fileList next;
    next.ver = 1066;
    next.stage = {entry("a.json", "new a"), entry("b.json", "new b")};
    test::writeFile(upd + "a.json.upd", "new a");
    test::writeFile(upd + "b.json.upd", "new b");
    test::writeFile(upd + "flist.upd", writeFileList(next));
    // Takes only the names of the files; the new list is picked up from "flist.upd".
    ASSERT_TRUE(folder.install({"a.json", "b.json"}));
    EXPECT_EQ(test::readFile(upd + "a.json"), "new a");
    EXPECT_EQ(test::readFile(upd + "b.json"), "new b");
    EXPECT_FALSE(fs::exists(upd + "a.json.upd"));
    EXPECT_FALSE(fs::exists(upd + "flist.upd"));
    ASSERT_TRUE(folder.readInstalled());
    EXPECT_EQ(folder.readInstalled()->ver, 1066);
}

TEST_F(folderFixture, AFailedCheckRemovesTheListsFilesSoTheShippedOnesCount) {
    installSet({{"a.json", "aaa"}, {"b.json", "bbb"}}, 1066);
    // Only b.json is damaged, yet a.json and the list go too, so no part of the version stays
    // behind.
    test::writeFile(upd + "b.json", "damaged");
    EXPECT_EQ(folder.verifyInstalled(), updateFolder::verifyOutcome::failed);
    EXPECT_FALSE(fs::exists(upd + "flist"));
    EXPECT_FALSE(fs::exists(upd + "a.json"));
    EXPECT_FALSE(fs::exists(upd + "b.json"));
}

TEST_F(folderFixture, APassingCheckDeletesRemovedNamesAndKeepsLoadEntriesAsData) {
    fileList list;
    list.ver = 1066;
    list.stage = {entry("code.zip", "PK...")};
    list.stage[0].act = "load";
    // The second name climbs out of the folder; it does not make the check fail.
    list.remove = {"stale.png", "../../outside.txt"};
    test::writeFile(upd + "code.zip", "PK...");
    test::writeFile(upd + "stale.png", "png");
    test::writeFile(tmp.path() + "outside.txt", "keep");
    test::writeFile(upd + "flist", writeFileList(list));
    std::vector<std::string> loads;
    EXPECT_EQ(folder.verifyInstalled(&loads), updateFolder::verifyOutcome::passed);
    // The names of "load" entries are handed back through the optional argument, while the file
    // itself stays where it is.
    EXPECT_EQ(loads, std::vector<std::string>{"code.zip"});
    EXPECT_TRUE(fs::exists(upd + "code.zip"));
    EXPECT_FALSE(fs::exists(upd + "stale.png"));
    EXPECT_TRUE(fs::exists(tmp.path() + "outside.txt"));
}

TEST_F(folderFixture, AnInstallCutShortIsFinishedAtTheNextStart) {
    installSet({{"a.json", "old a"}}, 1065);
    fileList next;
    next.ver = 1066;
    next.stage = {entry("a.json", "new a"), entry("b.json", "new b")};
    // Killed after the list was staged and one copy was renamed.
    test::writeFile(upd + "flist.new", writeFileList(next));
    // a.json has no ".upd" copy any more, so recover() must accept a file that is already in place
    // and move only b.json. The installed list still says 1065 until it is done.
    test::writeFile(upd + "a.json", "new a");
    test::writeFile(upd + "b.json.upd", "new b");
    EXPECT_TRUE(folder.recover());
    EXPECT_EQ(folder.readInstalled()->ver, 1066);
    EXPECT_EQ(test::readFile(upd + "b.json"), "new b");
    EXPECT_EQ(folder.verifyInstalled(), updateFolder::verifyOutcome::passed);
}

// A process killed at any moment of an install leaves the old set or the new set.
TEST_F(folderFixture, KilledInstallsLeaveOneConsistentSet) {
    // A fixed seed repeats the same delays in each run, though the moment the kill lands still
    // depends on scheduling.
    std::mt19937 random(7);
    const int files = 12;
    for (int round = 0; round < 60; ++round) {
        fs::remove_all(upd);
        fs::create_directories(upd);
        std::vector<std::pair<std::string, std::string>> oldSet, newSet;
        std::vector<std::string> queue;
        for (int i = 0; i < files; ++i) {
            const std::string name = "f" + std::to_string(i) + ".json";
            oldSet.push_back({name, "old " + std::to_string(i)});
            // Sizes grow with i, up to 1100 extra bytes for the last file, so old and new contents
            // differ in length as well as in text.
            newSet.push_back({name, "new " + std::to_string(i) + std::string(i * 100, 'x')});
            queue.push_back(name);
        }
        installSet(oldSet, 1065);
        fileList next;
        next.ver = 1066;
        for (const auto& [name, bytes] : newSet) {
            next.stage.push_back(entry(name, bytes));
            test::writeFile(upd + name + ".upd", bytes);
        }
        // Written once all copies are in place, so the child starts from a finished download.
        test::writeFile(upd + "flist.upd", writeFileList(next));

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            updateFolder(upd).install(queue);
            // Ends the child at once, without running exit handlers or flushing buffers copied
            // from the parent, and keeps it from going on with the test.
            _exit(0);
        }
        std::uniform_int_distribution<int> wait(0, 3000);
        // Between 0 and 3000 microseconds, so that over the rounds the kill can come before,
        // during or after the install.
        usleep(static_cast<useconds_t>(wait(random)));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing else changes the folder during
        // recovery. A child that had already finished is collected here too.
        waitpid(child, nullptr, 0);

        // The next start: finish what was cut short, then verify.
        updateFolder start(upd);
        // The result is not checked, because the kill may have come when there was nothing to
        // finish. This new object has verified no codes yet, so the check below hashes the files
        // again.
        start.recover();
        ASSERT_EQ(start.verifyInstalled(), updateFolder::verifyOutcome::passed) << "round " << round;
        const double ver = start.readInstalled()->ver;
        // Either version is acceptable, but the list decides which contents every file must have,
        // so a mixture of old and new fails.
        const auto& expected = ver == 1066 ? newSet : oldSet;
        for (const auto& [name, bytes] : expected) EXPECT_EQ(test::readFile(upd + name), bytes) << name << " round " << round;
    }
}

}  // namespace
