/*
 * Pins down how loosely typed JSON values and packed id:count text are read. One table goes
 * through loose::number and loose::integer side by side, the next test covers null, text and id
 * forms, and the last parses packed text, well formed and broken, and writes it back. A value that
 * cannot be read gives an empty optional, and a broken entry is dropped from the list.
 */
#include <gtest/gtest.h>

#include "app/looseValue.h"
#include "app/userData/packText.h"

using nlohmann::json;

TEST(LooseValue, NumbersFromEveryForm) {
    struct Case {
        json value;
        std::optional<double> number;
        // The fraction is cut off toward zero: 10.5 gives 10 and -3.5 gives -3, where rounding
        // down would give -4.
        std::optional<long long> integer;
    } cases[] = {
        {12, 12, 12},
        {10.5, 10.5, 10},
        {"12", 12, 12},
        {" 7 ", 7, 7},
        {"-3.5", -3.5, -3},
        {"+4", 4, 4},
        {"1e3", 1000, 1000},
        {"null", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {json(), std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {json::array({1}), std::nullopt, std::nullopt},
        // Too big for a whole number: no integer rather than an overflow.
        {"1e30", 1e30, std::nullopt},
        {9.3e18, 9.3e18, std::nullopt},
        {9223372036854775808.0, 9223372036854775808.0, std::nullopt},
        {-1e19, -1e19, std::nullopt},
        {json::parse("10000000000000000000"), 1e19, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(loose::number(c.value), c.number);
        EXPECT_EQ(loose::integer(c.value), c.integer);
    }
}

TEST(LooseValue, NullTextAndIds) {
    EXPECT_TRUE(loose::isNull(json("null")));
    EXPECT_TRUE(loose::isNull(json()));
    EXPECT_FALSE(loose::isNull(json(0)));
    EXPECT_EQ(loose::text(json(10001)), "10001");
    EXPECT_EQ(loose::text(json(10001.0)), "10001");
    EXPECT_EQ(loose::text(json(10.5)), "10.5");
    EXPECT_EQ(loose::idText(json("10001")), "10001");
    EXPECT_EQ(loose::idText(json(10001)), "10001");
    // An id must be a whole number that fits the integer range: 10001.5 has a fraction, while 1e30
    // and 1e19 lie beyond the 64-bit limit of about 9.22e18.
    EXPECT_EQ(loose::idText(json("10001.5")), std::nullopt);
    EXPECT_EQ(loose::idText(json("1e30")), std::nullopt);
    EXPECT_EQ(loose::idText(json(1e19)), std::nullopt);
    EXPECT_TRUE(loose::sameId(json("50004"), json(50004)));
    // A null id matches nothing, not even another null, so two records without ids do not count as
    // the same one.
    EXPECT_FALSE(loose::sameId(json("null"), json("null")));
    EXPECT_EQ(loose::field(json::array(), "x"), json());
    EXPECT_EQ(loose::numberJson(2000.0), json(2000));
    EXPECT_EQ(loose::numberJson(10.5), json(10.5));
}

TEST(PackText, ReadsEntriesAndSkipsBrokenOnes) {
    auto e = parsePackText("10001:3,10004:1");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].id, "10001");
    EXPECT_EQ(e[0].count, 3);
    EXPECT_EQ(e[1].id, "10004");

    auto sign = parsePackText("10001:1;50004:1", ';');
    ASSERT_EQ(sign.size(), 2u);
    EXPECT_EQ(sign[1].id, "50004");

    EXPECT_TRUE(parsePackText("null").empty());
    EXPECT_TRUE(parsePackText("").empty());
    // Of the six pieces between commas only 10001:2 and 10003:1 survive; a bad piece does not stop
    // the ones after it.
    auto broken = parsePackText("10001:2,,abc,10002:x,10003:1,");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1].id, "10003");
    // An id or a count that overflows drops its whole entry.
    auto huge = parsePackText("1e30:1,10001:1e30,10002:2");
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].id, "10002");
    EXPECT_EQ(packTextOf(e), "10001:3,10004:1");
}
