// The high-score file on its own: the byte layout, short, long, missing and unreadable files.
// How a write replaces the file is the player-file layer's (tests/base/player_file_test.cpp).
#include "screens/high_score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "tests/screens/screen_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Table = std::array<int32_t, 3>;

// GoogleTest builds a new fixture object for each test, so no test sees another's scratch object.
// Path() only names the file; it does not create it, and the missing-file test relies on that.
class HighScoreFileTest : public testing::Test {
protected:
    std::string Path() const { return scratch.File("hs.dat"); }
    ScratchDirectory scratch;
};

TEST_F(HighScoreFileTest, WritesThreeLittleEndianValuesBestFirst) {
    // The four bytes of 0x01020304 all differ, so a wrong byte order cannot pass. -2 becomes FE FF
    // FF FF in two's complement, and 999999 is 0x0F423F, stored as 3F 42 0F 00. The write succeeds
    // although these values are neither in order nor all positive: range and order are checked on
    // reading.
    Table table{0x01020304, -2, 999999};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_EQ(ReadBytes(Path()),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x3F, 0x42, 0x0F, 0x00}));
    // The directory must hold nothing else afterwards, so a helper file left behind by the write
    // fails here.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hs.dat"});
}

TEST_F(HighScoreFileTest, ReadsBackWhatItWrote) {
    Table written{30000, 12000, 10000};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), written.data()));
    Table read{};
    EXPECT_EQ(ReadHighScoreFile(Path().c_str(), read.data()), HighScoreLoaded);
    EXPECT_EQ(read, written);
}

TEST_F(HighScoreFileTest, ReplacesALongerFileWithTwelveBytes) {
    // Forty bytes outlast the twelve of a table. A write that did not cut the old file short would
    // leave 28 bytes of 0x11 at the end, and the comparison would fail on length.
    WriteBytes(Path(), Bytes(40, 0x11));
    Table table{3, 2, 1};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_EQ(ReadBytes(Path()), TableBytes(3, 2, 1));
}

struct ReadCase {
    const char* name;
    Bytes file;
    HighScoreRead result;
    Table expected;  // read over a table holding 7, 8, 9
};

class HighScoreReadTest : public HighScoreFileTest, public testing::WithParamInterface<ReadCase> {};

// A table the game could not have written leaves the table as it was, whatever it held.
TEST_P(HighScoreReadTest, TakesOnlyATableTheGameCouldHaveWritten) {
    WriteBytes(Path(), GetParam().file);
    // 7, 8, 9 runs upwards, an order the reader refuses, so these values cannot be mistaken for a
    // loaded table.
    Table table{7, 8, 9};
    EXPECT_EQ(ReadHighScoreFile(Path().c_str(), table.data()), GetParam().result);
    EXPECT_EQ(table, GetParam().expected);
}

// A linear congruential generator with a fixed seed: the bytes are the same on each run, so a
// failure can be repeated. The unsigned product wraps modulo 2^32, and the top byte is taken
// because the low bits of such a generator repeat after short periods. The first byte is 0xD3.
Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    uint32_t x = 12345;
    for (uint8_t& byte : bytes) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

// The cases sit on both sides of each limit: 11 bytes are damaged and 12 are enough, 999999 loads
// and 1000000 does not, ties and zero load but -5 does not. GoogleTest accepts only letters,
// digits and underscores in the generated names, so keep spaces out of them.
INSTANTIATE_TEST_SUITE_P(
    Files, HighScoreReadTest,
    testing::Values(
        ReadCase{"Whole", TableBytes(30000, 5, 0), HighScoreLoaded, {30000, 5, 0}},
        ReadCase{"TiesAndTheTopScore",
                 TableBytes(999999, 999999, 0),
                 HighScoreLoaded,
                 {999999, 999999, 0}},
        ReadCase{"LongerReadByItsFirst12Bytes",
                 {3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
                 HighScoreLoaded,
                 {3, 2, 1}},
        ReadCase{"Empty", {}, HighScoreDamaged, {7, 8, 9}},
        ReadCase{"OneByte", {0x01}, HighScoreDamaged, {7, 8, 9}},
        ReadCase{"ElevenBytes", {3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0}, HighScoreDamaged, {7, 8, 9}},
        ReadCase{"Negative", TableBytes(30000, 10, -5), HighScoreDamaged, {7, 8, 9}},
        ReadCase{"AboveTheCounter", TableBytes(1000000, 10, 5), HighScoreDamaged, {7, 8, 9}},
        ReadCase{"NotBestFirst", TableBytes(10, 30000, 5), HighScoreDamaged, {7, 8, 9}},
        ReadCase{"TenMegabytesOfNoise", RandomBytes(10 << 20), HighScoreDamaged, {7, 8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighScoreFileTest, MissingFileLeavesTheTable) {
    Table table{7, 8, 9};
    EXPECT_EQ(ReadHighScoreFile(Path().c_str(), table.data()), HighScoreMissing);
    EXPECT_EQ(table, (Table{7, 8, 9}));
}

// Something other than a plain file under the name: read as unreadable, at once (a pipe with
// no writer would otherwise hold the game forever).
struct NotAFileCase {
    const char* name;
    // Returns true once the thing exists at path. The lambdas below capture nothing, which is what
    // lets them convert to this plain function pointer.
    bool (*make)(const std::string& path);
};

class HighScoreNotAFileTest : public HighScoreFileTest,
                              public testing::WithParamInterface<NotAFileCase> {};

TEST_P(HighScoreNotAFileTest, IsUnreadable) {
    ASSERT_TRUE(GetParam().make(Path()));
    Table table{7, 8, 9};
    EXPECT_EQ(ReadHighScoreFile(Path().c_str(), table.data()), HighScoreUnreadable);
    EXPECT_EQ(table, (Table{7, 8, 9}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HighScoreNotAFileTest,
                         testing::Values(NotAFileCase{"Directory",
                                                      [](const std::string& path) {
                                                          return std::filesystem::create_directory(
                                                              path);
                                                      }},
                                         NotAFileCase{"PipeWithoutWriter",
                                                      [](const std::string& path) {
                                                          // Opening a pipe for reading blocks until a writer
                                                          // opens it, unless the open is non-blocking.
                                                          return mkfifo(path.c_str(), 0600) == 0;
                                                      }},
                                         NotAFileCase{"LinkToADevice",
                                                      [](const std::string& path) {
                                                          // /dev/zero never ends, and its first twelve bytes
                                                          // would decode to 0, 0, 0, which is in range and in
                                                          // order. The contents cannot give it away; the kind
                                                          // of file has to.
                                                          return symlink("/dev/zero",
                                                                         path.c_str()) == 0;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
