// The kit's generator: MT19937 with the 1998 seeding rule, and RandomInt's 0..n range.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kit/kit.h"
#include "kit/random.h"
#include "kit/replay_file.h"
#include "tests/support/case_name.h"

namespace {

TEST(Random, ReferenceOutputsForSeed4357) {
    SeedRandom(4357);
    EXPECT_EQ(NextRandom32(), 3510405877u);
    EXPECT_EQ(NextRandom32(), 4290933890u);
    EXPECT_EQ(NextRandom32(), 2191955339u);
}

TEST(Random, SameSeedSameSequenceAcrossTheTwist) {
    SeedRandom(99);
    std::vector<uint32_t> first;
    for (int i = 0; i < 1300; ++i) first.push_back(NextRandom32());  // two refills of the state
    SeedRandom(99);
    for (int i = 0; i < 1300; ++i) ASSERT_EQ(NextRandom32(), first[i]) << "output " << i;
}

// RandomInt(n) is (r * (n + 1)) >> 32 for the next output r, the product taken in 64 bits.
struct RangeCase {
    const char* name;
    int32_t n;
};

class RandomRange : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, ScalesTheNextOutputWithoutLoss) {
    const int32_t n = GetParam().n;
    SeedRandom(4357);
    std::vector<uint32_t> outputs;
    for (int i = 0; i < 200; ++i) outputs.push_back(NextRandom32());
    SeedRandom(4357);
    for (uint32_t r : outputs) {
        int32_t expected = static_cast<int32_t>((uint64_t{r} * (uint64_t(n) + 1)) >> 32);
        ASSERT_EQ(RandomInt(n), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomRange,
                         testing::Values(RangeCase{"Zero", 0}, RangeCase{"One", 1},
                                         RangeCase{"Six", 6}, RangeCase{"Hundred", 100},
                                         RangeCase{"TenThousand", 10000},
                                         RangeCase{"Largest", 2147483647}),
                         CaseName());

TEST(Random, ZeroAlwaysGivesZero) {
    SeedRandom(1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(RandomInt(0), 0);
}

TEST(Random, SixCoversZeroToSixAndNothingElse) {
    SeedRandom(12345);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t value = RandomInt(6);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, NegativeBoundGivesZeroButStillDraws) {
    SeedRandom(4357);
    EXPECT_EQ(RandomInt(-5), 0);
    EXPECT_EQ(NextRandom32(), 4290933890u);  // the first output went to the call above
}

// A replay positions the generator by skipping the numbers drawn before its game: a skip of
// n lands where n draws land, across whole turns of the twist and parts of them.
struct SkipCase {
    const char* name;
    uint64_t already;  // drawn before the skip
    uint64_t skipped;
};

class RandomSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(RandomSkip, LandsWhereTheDrawsLand) {
    SeedRandom(77);
    for (uint64_t i = 0; i < GetParam().already + GetParam().skipped; ++i) NextRandom32();
    const uint32_t drawnNext = NextRandom32();
    SeedRandom(77);
    for (uint64_t i = 0; i < GetParam().already; ++i) NextRandom32();
    SkipRandom(GetParam().skipped);
    EXPECT_EQ(RandomPosition(), GetParam().already + GetParam().skipped);
    EXPECT_EQ(NextRandom32(), drawnNext);
    EXPECT_EQ(RandomSeed(), 77u);
}

const SkipCase kSkipCases[] = {
    {"Nothing", 0, 0},
    {"One", 0, 1},
    {"ToTheTurn", 0, 624},
    {"PastTheTurn", 0, 625},
    {"ManyTurns", 0, 5000},
    {"AfterDrawsWithinTheState", 10, 700},
    {"FromTheTurnOn", 624, 1},
    {"AfterDrawsToTheTurn", 300, 324},
    {"TheMostAReplayAllows", 5, kReplayMostRandomDraws - 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, RandomSkip, testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Random, RandomIntCountsEvenTheDrawsItDoesNotUse) {
    SeedRandom(5);
    RandomInt(-1);
    RandomInt(10);
    EXPECT_EQ(RandomPosition(), 2u);
}

}  // namespace
