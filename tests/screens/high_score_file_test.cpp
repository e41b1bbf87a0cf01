// The high-score file on its own: the byte layout, short, long, missing and unreadable files,
// and writes that fail at each step without costing the old table or leaving a temporary file.
#include "screens/high_score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "tests/screens/screen_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Table = std::array<int32_t, 3>;

class HighScoreFileTest : public testing::Test {
protected:
    void TearDown() override { SetHighScoreFileSteps(RealHighScoreFileSteps()); }
    std::string Path() const { return scratch.File("hs.dat"); }
    ScratchDirectory scratch;
};

TEST_F(HighScoreFileTest, WritesThreeLittleEndianValuesBestFirst) {
    Table table{0x01020304, -2, 999999};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_EQ(ReadBytes(Path()),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x3F, 0x42, 0x0F, 0x00}));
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
    Table table{7, 8, 9};
    EXPECT_EQ(ReadHighScoreFile(Path().c_str(), table.data()), GetParam().result);
    EXPECT_EQ(table, GetParam().expected);
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    uint32_t x = 12345;
    for (uint8_t& byte : bytes) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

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
                                                          return mkfifo(path.c_str(), 0600) == 0;
                                                      }},
                                         NotAFileCase{"LinkToADevice",
                                                      [](const std::string& path) {
                                                          return symlink("/dev/zero",
                                                                         path.c_str()) == 0;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The old table survives every failure, and no temporary file stays behind.
int RefuseTemp(char*) {
    errno = EACCES;
    return -1;
}

long WriteNothing(int, const void*, unsigned long) {
    errno = EIO;
    return -1;
}

long WriteHalfThenFail(int fd, const void* bytes, unsigned long count) {
    if (count == 12) return write(fd, bytes, 6);
    errno = ENOSPC;
    return -1;
}

long WriteOneByteAtATime(int fd, const void* bytes, unsigned long) { return write(fd, bytes, 1); }

struct StepsCase {
    const char* name;
    HighScoreFileSteps steps;
    bool written;
};

class HighScoreStepsTest : public HighScoreFileTest,
                           public testing::WithParamInterface<StepsCase> {};

TEST_P(HighScoreStepsTest, KeepsTheOldTableUnlessAllStepsSucceed) {
    WriteBytes(Path(), TableBytes(900, 800, 700));
    SetHighScoreFileSteps(GetParam().steps);
    Table table{950, 900, 800};
    EXPECT_EQ(WriteHighScoreFile(Path().c_str(), table.data()), GetParam().written);
    EXPECT_EQ(ReadBytes(Path()),
              GetParam().written ? TableBytes(950, 900, 800) : TableBytes(900, 800, 700));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hs.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HighScoreStepsTest,
    testing::Values(
        StepsCase{"DirectoryRefusesNewFiles", {RefuseTemp, RealHighScoreFileSteps().write}, false},
        StepsCase{"NothingWritten", {RealHighScoreFileSteps().createTemp, WriteNothing}, false},
        StepsCase{
            "DiskFullHalfway", {RealHighScoreFileSteps().createTemp, WriteHalfThenFail}, false},
        StepsCase{"ShortWritesAreContinued",
                  {RealHighScoreFileSteps().createTemp, WriteOneByteAtATime},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighScoreFileTest, DirectoryInTheWayOfTheRenameStays) {
    std::filesystem::create_directory(Path());
    Table table{3, 2, 1};
    EXPECT_FALSE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hs.dat"});
}

TEST_F(HighScoreFileTest, PathThroughAFileCannotBeWritten) {
    WriteBytes(scratch.File("plain"), Bytes{1});
    Table table{3, 2, 1};
    EXPECT_FALSE(WriteHighScoreFile(scratch.File("plain/hs.dat").c_str(), table.data()));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"plain"});
}

TEST_F(HighScoreFileTest, WritesThroughALinkToItsFinalTarget) {
    std::filesystem::create_directory(scratch.File("saves"));
    WriteBytes(scratch.File("saves/real.dat"), TableBytes(3, 2, 1));
    ASSERT_EQ(symlink("saves/real.dat", scratch.File("middle").c_str()), 0);
    ASSERT_EQ(symlink("middle", Path().c_str()), 0);
    Table table{30, 20, 10};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.File("middle")));
    EXPECT_EQ(ReadBytes(scratch.File("saves/real.dat")), TableBytes(30, 20, 10));
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"hs.dat", "middle", "saves"}));
}

TEST_F(HighScoreFileTest, LinkToAFileNotYetThereCreatesIt) {
    ASSERT_EQ(symlink(scratch.File("later.dat").c_str(), Path().c_str()), 0);
    Table table{30, 20, 10};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(ReadBytes(scratch.File("later.dat")), TableBytes(30, 20, 10));
}

TEST_F(HighScoreFileTest, LinkLoopIsNotWritten) {
    ASSERT_EQ(symlink("hs.dat", Path().c_str()), 0);
    Table table{30, 20, 10};
    EXPECT_FALSE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
}

TEST_F(HighScoreFileTest, DamagedFileIsKeptUnderNamesNeverReused) {
    WriteBytes(Path(), Bytes{1, 2, 3});
    std::string keptAs;
    ASSERT_TRUE(KeepDamagedHighScoreFile(Path().c_str(), keptAs));
    EXPECT_EQ(keptAs, Path() + ".damaged");
    std::filesystem::remove(Path());  // the game's next write renames a new file over it
    WriteBytes(Path(), Bytes{4, 5});
    ASSERT_TRUE(KeepDamagedHighScoreFile(Path().c_str(), keptAs));
    EXPECT_EQ(keptAs, Path() + ".damaged.2");
    EXPECT_EQ(ReadBytes(Path() + ".damaged"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(Path() + ".damaged.2"), (Bytes{4, 5}));
}

TEST_F(HighScoreFileTest, DamagedFileBehindALinkIsKeptBesideItsTarget) {
    std::filesystem::create_directory(scratch.File("saves"));
    WriteBytes(scratch.File("saves/real.dat"), Bytes{1});
    ASSERT_EQ(symlink("saves/real.dat", Path().c_str()), 0);
    std::string keptAs;
    ASSERT_TRUE(KeepDamagedHighScoreFile(Path().c_str(), keptAs));
    EXPECT_EQ(ReadBytes(scratch.File("saves/real.dat.damaged")), Bytes{1});
}

// Only the writer's own leftovers go: hs.dat.XXXXXX, six letters or digits, regular files.
TEST_F(HighScoreFileTest, StaleTemporaryFilesAreRemoved) {
    for (const char* name :
         {"hs.dat.a1B2c3", "hs.dat.ZZZZZZ", "hs.dat", "hs.dat.damaged", "hs.dat.abc",
          "hs.dat.abcdefg", "hs.dat.ab-def", "xhs.dat.abcdef", "hs2.dat.abcdef"}) {
        WriteBytes(scratch.File(name), Bytes{1});
    }
    std::filesystem::create_directory(scratch.File("hs.dat.dir123"));
    ASSERT_EQ(symlink("hs.dat", scratch.File("hs.dat.link12").c_str()), 0);
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path);
    RemoveStaleHighScoreTemps("hs.dat");
    std::filesystem::current_path(previous);
    EXPECT_EQ(scratch.Names(),
              (std::vector<std::string>{"hs.dat", "hs.dat.ab-def", "hs.dat.abc", "hs.dat.abcdefg",
                                        "hs.dat.damaged", "hs.dat.dir123", "hs.dat.link12",
                                        "hs2.dat.abcdef", "xhs.dat.abcdef"}));
}

TEST_F(HighScoreFileTest, NewFileGetsThePermissionsOfAPlainCreate) {
    mode_t mask = umask(022);
    Table table{3, 2, 1};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    umask(mask);
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0644));
}

TEST_F(HighScoreFileTest, ReplacedFileKeepsItsPermissions) {
    WriteBytes(Path(), TableBytes(1, 1, 1));
    chmod(Path().c_str(), 0640);
    Table table{3, 2, 1};
    ASSERT_TRUE(WriteHighScoreFile(Path().c_str(), table.data()));
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0640));
}

}  // namespace
