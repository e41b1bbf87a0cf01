// The daily game's calendar and seed: dates to day numbers and back, the strict date text, and
// the seed rule as docs/daily-game.md states it.
#include "kit/daily_seed.h"

#include <gtest/gtest.h>

#include "kit/replay_file.h"
#include "tests/support/case_name.h"

namespace {

// Pins the calendar functions and the seed rule to fixed values. Table rows feed two parameterized
// tests: good dates must convert from text to day number and back to the same text, and bad ones
// must be refused by ParseDayText. The seed test joins the two halves, since a day number's seed
// is the digest of a phrase holding that day's date text.
struct DayCase {
    const char* name;
    const char* text;
    int64_t day;
};

const DayCase kDays[] = {
    {"epoch", "1970-01-01", 0},
    {"second_day", "1970-01-02", 1},
    {"leap_day_2000", "2000-02-29", 11016},
    {"after_leap_day_2000", "2000-03-01", 11017},
    {"year_end_2026", "2026-12-31", 20818},
    {"new_year_2027", "2027-01-01", 20819},
    {"leap_day_2028", "2028-02-29", 21243},
};

class DayNumbers : public testing::TestWithParam<DayCase> {};

TEST_P(DayNumbers, TextAndNumberAgreeBothWays) {
    // Starts at a value no row expects, so a parse that returns true without writing day fails
    // even for the epoch row, whose day is 0.
    int64_t day = -1;
    ASSERT_TRUE(ParseDayText(GetParam().text, day));
    EXPECT_EQ(day, GetParam().day);
    EXPECT_EQ(DayText(GetParam().day), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Dates, DayNumbers, testing::ValuesIn(kDays), CaseName());

struct BadDate {
    const char* name;
    const char* text;
};

// The sign row has ten characters with its dashes in place, so checking length and dashes alone
// would let it through.
const BadDate kBadDates[] = {
    {"empty", ""},
    {"no_dashes", "20261214"},
    {"short_month", "2026-1-14"},
    {"month_13", "2026-13-01"},
    {"day_0", "2026-12-00"},
    {"feb_30", "2026-02-30"},
    {"feb_29_common_year", "2027-02-29"},
    {"before_1970", "1969-12-31"},
    {"letters", "2026-ab-01"},
    {"trailing", "2026-12-14x"},
    {"sign", "+026-12-14"},
};

class BadDates : public testing::TestWithParam<BadDate> {};

TEST_P(BadDates, AreRefused) {
    int64_t day = 0;
    EXPECT_FALSE(ParseDayText(GetParam().text, day));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadDates, testing::ValuesIn(kBadDates), CaseName());

TEST(UtcDay, FloorsSecondsIntoDays) {
    EXPECT_EQ(UtcDayOf(0), 0);
    EXPECT_EQ(UtcDayOf(86399), 0);
    EXPECT_EQ(UtcDayOf(86400), 1);
    // Truncating division would give 0 here; flooring puts the last second of 1969 in day -1.
    EXPECT_EQ(UtcDayOf(-1), -1);
}

TEST(DailySeed, IsTheFoldedDigestOfTheDatesText) {
    // 25 is the length of the text without its terminating zero.
    const uint64_t digest = ReplayDigest("brumblox daily 2026-12-14", 25);
    EXPECT_EQ(DailySeed(20801), static_cast<uint32_t>(digest ^ (digest >> 32)));
    EXPECT_EQ(DayText(20801), "2026-12-14");
}

TEST(DailySeed, DiffersFromDayToDay) {
    for (int64_t day = 20000; day < 20400; ++day) EXPECT_NE(DailySeed(day), DailySeed(day + 1));
}

}  // namespace
