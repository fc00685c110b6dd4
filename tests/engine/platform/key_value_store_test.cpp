/*
 * Checks a key-value store kept in a file or in memory: round trips, reopening after a flush, a
 * foreign file in the store's place, a path that cannot be used, and writers killed at random
 * moments. The kill test forks a child that overwrites the same keys without end, then reopens the
 * file in the parent. Values there carry their own generation and checksum, so the parent can
 * judge one from its text alone. A pipe reports which generation was last flushed, and the next
 * child starts one past the newest generation found.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <random>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

TEST(KeyValueStore, GetSetReplaceAndErase) {
    eng::TemporaryFolder temp;
    eng::KeyValueStore onDisk(temp.path() + "kv.sqlite");
    eng::KeyValueStore inMemory;
    ASSERT_TRUE(onDisk.isPersistent());
    EXPECT_FALSE(inMemory.isPersistent());
    for (eng::KeyValueStore* store : {&onDisk, &inMemory}) {
        EXPECT_EQ(store->get("userInfo"), "");
        ASSERT_TRUE(store->set("userInfo", R"({"coin":10,"name":"long text"})"));
        ASSERT_TRUE(store->set("userInfo", R"({"coin":5})"));  // replaces the whole text
        EXPECT_EQ(store->get("userInfo"), R"({"coin":5})");
        // The explicit length of 5 matters: built from the literal alone, the string would end at
        // the zero byte and hold just "a".
        const std::string binary("a\0b\xff\n", 5);
        ASSERT_TRUE(store->set("bytes", binary));
        EXPECT_EQ(store->get("bytes"), binary);
        ASSERT_TRUE(store->set("empty", ""));
        EXPECT_EQ(store->get("empty"), "");
        // The quote and semicolon must be taken as part of the key. The later read of "userInfo"
        // shows that the other keys are still there.
        ASSERT_TRUE(store->set("it's; DROP TABLE kv; --", "quoted"));
        EXPECT_EQ(store->get("it's; DROP TABLE kv; --"), "quoted");
        ASSERT_TRUE(store->erase("bytes"));
        EXPECT_EQ(store->get("bytes"), "");
        EXPECT_EQ(store->get("userInfo"), R"({"coin":5})");
    }
    EXPECT_TRUE(onDisk.flush());
    EXPECT_TRUE(inMemory.flush());
}

TEST(KeyValueStore, FlushedKeysSurviveReopeningInBothFlushModes) {
    for (auto mode : {eng::KeyValueStore::FlushMode::Background, eng::KeyValueStore::FlushMode::Immediate}) {
        eng::TemporaryFolder temp;
        const std::string path = temp.path() + std::string(eng::KeyValueStore::FILE_NAME);
        {
            // The inner scope closes this store before the same path is opened again.
            eng::KeyValueStore store(path, mode);
            ASSERT_TRUE(store.set("eventRecord", "[0,0,0]"));
            ASSERT_TRUE(store.set("userInfo", std::string(20000, 'x')));
            ASSERT_TRUE(store.flush());  // one flush covers every key set before it
            ASSERT_TRUE(store.set("userInfo", std::string(30000, 'y')));
            ASSERT_TRUE(store.flushAndWait());
            ASSERT_TRUE(store.set("showLoseRecord", "{}"));  // set after the last flush: kept at close
        }
        eng::KeyValueStore again(path, mode);
        EXPECT_EQ(again.get("eventRecord"), "[0,0,0]");
        ASSERT_TRUE(again.set("eventRecord", "[1,2,3]"));
        ASSERT_TRUE(again.flushAndWait());
        // Flushed means in the main file itself, not only in the write-ahead log beside it.
        std::filesystem::copy_file(path, temp.path() + "alone.sqlite");
        // The copy is taken while `again` is still open, and nothing but the main file comes
        // along. Reading "[1,2,3]" here rather than the older "[0,0,0]" shows that flushAndWait
        // had already brought the change into that file.
        eng::KeyValueStore alone(temp.path() + "alone.sqlite", eng::KeyValueStore::FlushMode::Immediate);
        EXPECT_EQ(alone.get("eventRecord"), "[1,2,3]") << (mode == eng::KeyValueStore::FlushMode::Background);
        EXPECT_EQ(again.get("userInfo"), std::string(30000, 'y'));
        EXPECT_EQ(again.get("showLoseRecord"), "{}");
        EXPECT_TRUE(again.recoveredFrom().empty());
    }
}

TEST(KeyValueStore, AFileThatIsNotAStoreIsKeptAsideAndAFreshOneMade) {
    eng::TemporaryFolder temp;
    const std::string path = temp.path() + "kv.sqlite";
    const std::string junk = "this was never a database, but the player may want it back\n";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(path, std::ios::binary) << junk << std::string(8192, '\x42');

    testing::internal::CaptureStderr();
    eng::KeyValueStore store(path);
    std::string logged = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(store.isPersistent());
    ASSERT_FALSE(store.recoveredFrom().empty());
    EXPECT_NE(logged.find(store.recoveredFrom()), std::string::npos) << logged;
    std::ifstream kept(store.recoveredFrom(), std::ios::binary);
    std::string first;
    std::getline(kept, first);
    // getline drops the line break, so it is put back before comparing. A match shows that the
    // kept file holds the player's bytes and not a new database.
    EXPECT_EQ(first + "\n", junk);

    EXPECT_EQ(store.get("userInfo"), "");
    ASSERT_TRUE(store.set("userInfo", "{}"));
    ASSERT_TRUE(store.flush());
}

TEST(KeyValueStore, AFolderThatDoesNotExistFallsBackToMemoryAndFlushSaysSo) {
    testing::internal::CaptureStderr();
    eng::KeyValueStore store("/nonexistent-folder/kv.sqlite");
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("/nonexistent-folder/kv.sqlite"), std::string::npos);
    EXPECT_FALSE(store.isPersistent());
    ASSERT_TRUE(store.set("k", "v"));
    EXPECT_EQ(store.get("k"), "v");
    // set and get still succeed in this state, so flush is where a caller learns that nothing was
    // kept. The store built without a path in the first test is different: its flush reports
    // success.
    EXPECT_FALSE(store.flush());
}

// A self-checking value: generation, key, a filler whose length varies with the generation (so
// values span one page or many), and a checksum over all of it.
std::uint64_t fnv(std::string_view text) {
    // Each byte is mixed in by xor and a multiplication that wraps modulo 2^64. Reading bytes as
    // unsigned keeps those above 127 from being sign-extended into the upper bits.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string makeValue(const std::string& key, std::uint64_t generation) {
    std::string body = "g=" + std::to_string(generation) + "|k=" + key + "|";
    // Filler length and letter follow from generation and key alone, so a reader can rebuild them.
    // Generation 1 of "userInfo" (8 characters) gives (7919 + 837832) % 30000 = 5751 times 'b';
    // generation 2 gives 13670 times 'c'.
    body.append((generation * 7919 + key.size() * 104729) % 30000, static_cast<char>('a' + generation % 26));
    return body + "|c=" + std::to_string(fnv(body));
}

// The generation of a sound value, or -1 for a torn or foreign one.
long long decodeGeneration(const std::string& key, const std::string& value) {
    size_t mark = value.rfind("|c=");
    // A search from position 0 backwards can match only at the very start, so this is a prefix
    // test.
    if (value.rfind("g=", 0) != 0 || mark == std::string::npos) return -1;
    std::string body = value.substr(0, mark);
    if (value.substr(mark + 3) != std::to_string(fnv(body))) return -1;
    // stoll stops at the '|' after the digits. It runs after the checksum has matched, so a torn
    // text does not reach it.
    long long generation = std::stoll(value.substr(2));
    // Rebuilding the value also catches one that is whole but belongs to another key, which the
    // checksum alone would accept.
    return makeValue(key, static_cast<std::uint64_t>(generation)) == value ? generation : -1;
}

const std::vector<std::string> KEYS = {"userInfo", "eventRecord", "showLoseRecord"};

// Runs in the forked child and ends by a signal or by _exit, which skips the exit handlers and
// stream flushing inherited from the test process.
[[noreturn]] void writeForever(const std::string& path, int reportFd, std::uint64_t generation) {
    eng::KeyValueStore store(path);
    for (;; ++generation) {
        for (const auto& key : KEYS) store.set(key, makeValue(key, generation));
        if (eng::Status flushed = store.flush(); !flushed) {
            std::fprintf(stderr, "writer: %s\n", flushed.error.c_str());
            ::_exit(3);
        }
        // The report follows a successful flush, so a number the parent reads is a lower bound for
        // what the file must hold.
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(4);
    }
}

TEST(KeyValueStore, KilledWritersNeverLeaveATornKey) {
    eng::TemporaryFolder temp;
    const std::string path = temp.path() + "kv.sqlite";
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> pauseMicros(0, 25000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);

    std::uint64_t next = 1;
    int rounds = 0, roundsWithFlush = 0;
    for (; rounds < 80 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        // The parent's store from the previous round was closed at the end of the loop body, so no
        // open store is carried across the fork.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            writeForever(path, report[1], next);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An ordinary exit means the writer failed by itself: status 3 for a flush, 4 for the
        // pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        // The child is gone and the parent has closed its own write end, so reading stops at end
        // of file instead of blocking. Generations rise, so the last report read is the highest.
        std::uint64_t flushed = 0, reported = 0;
        while (::read(report[0], &reported, sizeof reported) == sizeof reported) flushed = reported;
        ::close(report[0]);
        roundsWithFlush += flushed ? 1 : 0;

        eng::KeyValueStore store(path);
        ASSERT_TRUE(store.recoveredFrom().empty()) << "round " << rounds << " left a damaged file";
        long long newest = 0;
        for (const auto& key : KEYS) {
            std::string value = store.get(key);
            if (value.empty()) {
                EXPECT_EQ(flushed, 0u) << key << " lost after a flush";
                continue;
            }
            long long generation = decodeGeneration(key, value);
            ASSERT_GE(generation, 0) << "round " << rounds << ": torn value under " << key;
            if (flushed) {
                EXPECT_GE(generation, static_cast<long long>(flushed)) << key << " lost a flushed value";
                // The child may die after storing the next generation but before reporting it.
                // With 7 as the last report a key may hold 7 or 8, but not 9, because 9 is set
                // only after 8 was reported.
                EXPECT_LE(generation, static_cast<long long>(flushed) + 1) << key;
            }
            newest = std::max(newest, generation);
        }
        // Generations keep rising across rounds, so an old value cannot pass for a new one. An
        // empty store gives 1 again.
        next = static_cast<std::uint64_t>(newest) + 1;
    }
    // Without these two checks the test could pass on a slow machine having proved nothing.
    EXPECT_GE(rounds, 10);
    EXPECT_GT(roundsWithFlush, 0) << "no writer ever got as far as a flush";
}

}  // namespace
