/*
 * Checks the reader and writer of the update list, a small Lua-like text that is parsed as data.
 * parseFileList() turns the text into a list or an error, and writeFileList() produces text that
 * it can read again. Judging the names is a separate step: a list can parse and still be refused
 * by checkFileListEntries().
 */
#include "update/fileList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Mixes what the reader has to accept: a comment, ',' and ';' as separators, trailing commas, and
// entries that each leave out a different optional field.
const char* GOOD = R"(local flist = {
  ver = 1066, build = "10", tipWord = "请更新到新版本",
  -- the files of this version
  stage = {
    {name = "levelConfig.json", code = "abc", size = 2048},
    {name = "ui/ui_tips.json", code = "def", act = "load"};
  },
  remove = { "old.png", },
}
return flist
)";

TEST(FileList, ReadsEveryField) {
    auto list = parseFileList(GOOD);
    ASSERT_TRUE(list) << list.error;
    EXPECT_EQ(list->ver, 1066);
    EXPECT_EQ(list->build, "10");
    EXPECT_EQ(list->tipWord, "请更新到新版本");
    ASSERT_EQ(list->stage.size(), 2u);
    EXPECT_EQ(list->stage[0].name, "levelConfig.json");
    EXPECT_EQ(list->stage[0].code, "abc");
    EXPECT_EQ(list->stage[0].size, 2048);
    EXPECT_EQ(list->stage[1].act, "load");
    // A size that is not given stays empty and does not become 0.
    EXPECT_FALSE(list->stage[1].size);
    ASSERT_EQ(list->remove.size(), 1u);
    EXPECT_EQ(list->remove[0], "old.png");
    EXPECT_TRUE(checkFileListEntries(*list));
}

// Compares fields and not text, so the writer need not keep the comment or the separators of the
// source.
TEST(FileList, WrittenListReadsBack) {
    auto list = parseFileList(GOOD);
    ASSERT_TRUE(list);
    auto again = parseFileList(writeFileList(*list));
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again->ver, list->ver);
    EXPECT_EQ(again->tipWord, list->tipWord);
    ASSERT_EQ(again->stage.size(), 2u);
    EXPECT_EQ(again->stage[1].code, "def");
    EXPECT_EQ(again->stage[0].size, 2048);
    EXPECT_EQ(again->remove, list->remove);
}

// The version may be quoted and the build may be a bare number; buildNumber() gives the build as a
// number.
TEST(FileList, NumericTextAndNumberBuildsBothRead) {
    auto a = parseFileList(R"(local l = {ver = "1067", build = 12} return l)");
    ASSERT_TRUE(a) << a.error;
    EXPECT_EQ(a->ver, 1067);
    EXPECT_EQ(buildNumber(*a), 12);
}

// Anything that is not a list literal is refused, never run or guessed at.
TEST(FileList, RefusesWhatIsNotAList) {
    // 200 tables inside each other, which must end in an ordinary refusal.
    const std::string deep = "local l = " + std::string(200, '{') + std::string(200, '}') + " return l";
    const char* cases[] = {
        "",
        "return {}",
        "local l = {ver = 1} return other",
        "local l = {ver = 1} os.execute('rm -rf /')",
        "local l = {ver = io.read()} return l",
        "local l = {ver = 1, name = [[long]]} return l",
        "local l = {ver = \"1} return l",
        "local l = {ver = 1e999} return l",
        "local l = {ver = 1 2} return l",
        "local l = {build = \"10\"} return l",  // no version
        "local l = 5 return l",
        "local l = {ver = 1, stage = {\"x\"}} return l",
        "local l = {ver = 1, stage = 5} return l",
        "local l = {ver = 1, remove = {{}}} return l",
        "local l = {ver = 1, tipWord = \"\\q\"} return l",
    };
    // Among the cases, 1e999 is beyond the range of a double, and "\q" is an escape the reader
    // does not know.
    for (const char* text : cases) EXPECT_FALSE(parseFileList(text)) << text;
    EXPECT_FALSE(parseFileList(deep));
    EXPECT_FALSE(parseFileList(std::string(FILE_LIST_MAX_BYTES + 1, ' ')));
}

TEST(FileList, SurvivesEveryPrefixOfAGoodList) {
    const std::string text = GOOD;
    // The cuts fall inside strings, numbers and multi-byte characters. The result is ignored
    // because not every prefix is bad: the longest lacks only the final newline. The test passes
    // if each call returns.
    for (std::size_t n = 0; n < text.size(); ++n) (void)parseFileList(text.substr(0, n));
    SUCCEED();
}

TEST(FileList, UnsafeNames) {
    struct row {
        const char* name;
        bool safe;
    };
    // Besides paths that climb, start at a root or name a drive, the list's own name and the
    // endings of the updater's working files are refused.
    const row rows[] = {
        {"levelConfig.json", true},
        {"ui/ui_tips.json", true},
        {"images/ui/icon gold.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../keyvalue.sqlite", false},
        {"ui/../../x", false},
        {"ui//x", false},
        {"C:evil", false},
        {"c:\\evil", false},
        {"a\\b", false},
        {"bad\nname", false},
        {"flist", false},
        {"flist.new", false},
        {"x.json.upd", false},
        {"x.json.tmp1234", false},
    };
    for (const row& r : rows) EXPECT_EQ(isSafeUpdateName(r.name), r.safe) << r.name;
}

TEST(FileList, EntriesWithoutNameOrCodeOrWithBadNamesAreRefused) {
    struct row {
        const char* text;
        bool usable;
    };
    const row rows[] = {
        {R"(local l = {ver = 1, stage = {{name = "a", code = "c"}}} return l)", true},
        {R"(local l = {ver = 1, stage = {{name = "a"}}} return l)", false},
        {R"(local l = {ver = 1, stage = {{code = "c"}}} return l)", false},
        {R"(local l = {ver = 1, stage = {{name = "../a", code = "c"}}} return l)", false},
        {R"(local l = {ver = 1, stage = {{name = "flist", code = "c"}}} return l)", false},
        {R"(local l = {ver = 1, remove = {"/tmp/x"}} return l)", false},
    };
    for (const row& r : rows) {
        // Each row must parse, so that a refusal can come only from the check of the entries. The
        // last row shows that names to remove are checked as well.
        auto list = parseFileList(r.text);
        ASSERT_TRUE(list) << r.text << ": " << list.error;
        EXPECT_EQ(checkFileListEntries(*list).ok(), r.usable) << r.text;
    }
}

}  // namespace
