// The player-file layer: whole files read back, writes that fail at each step without costing
// the old file or leaving a temporary, writes through links, kept copies of damaged files and
// the clean-up of temporaries a crash left.
#include "base/player_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/base/player_file_fixture.h"

namespace {

const Bytes OldFile{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
const Bytes NewFile{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST_F(PlayerFileTest, WritesTheBytesAndNothingElse) {
    ASSERT_TRUE(Write(NewFile));
    EXPECT_EQ(ReadBytes(Path()), NewFile);
    EXPECT_EQ(Names(), std::vector<std::string>{"hs.dat"});
}

TEST_F(PlayerFileTest, ReplacesALongerFileWhole) {
    WriteBytes(Path(), Bytes(40, 0x11));
    ASSERT_TRUE(Write(NewFile));
    EXPECT_EQ(ReadBytes(Path()), NewFile);
}

TEST_F(PlayerFileTest, ReadsUpToTheCapacity) {
    WriteBytes(Path(), NewFile);
    uint8_t bytes[5] = {};
    size_t got = 0;
    EXPECT_EQ(ReadPlayerFile(Path().c_str(), bytes, sizeof bytes, got), PlayerFileRead::Loaded);
    EXPECT_EQ(Bytes(bytes, bytes + got), (Bytes{1, 2, 3, 4, 5}));
}

TEST_F(PlayerFileTest, MissingFileIsMissing) {
    uint8_t bytes[4];
    size_t got = 1;
    EXPECT_EQ(ReadPlayerFile(Path().c_str(), bytes, sizeof bytes, got), PlayerFileRead::Missing);
    EXPECT_EQ(got, 0u);
}

// The old file survives every failure, and no temporary file stays behind.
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
    PlayerFileSteps steps;
    bool written;
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

class PlayerFileStepsTest : public PlayerFileTest, public testing::WithParamInterface<StepsCase> {};

TEST_P(PlayerFileStepsTest, KeepsTheOldFileUnlessAllStepsSucceed) {
    WriteBytes(Path(), OldFile);
    SetPlayerFileSteps(GetParam().steps);
    EXPECT_EQ(Write(NewFile), GetParam().written);
    EXPECT_EQ(ReadBytes(Path()), GetParam().written ? NewFile : OldFile);
    EXPECT_EQ(Names(), std::vector<std::string>{"hs.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlayerFileStepsTest,
    testing::Values(
        StepsCase{"DirectoryRefusesNewFiles", {RefuseTemp, RealPlayerFileSteps().write}, false},
        StepsCase{"NothingWritten", {RealPlayerFileSteps().createTemp, WriteNothing}, false},
        StepsCase{"DiskFullHalfway", {RealPlayerFileSteps().createTemp, WriteHalfThenFail}, false},
        StepsCase{"ShortWritesAreContinued",
                  {RealPlayerFileSteps().createTemp, WriteOneByteAtATime},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFileTest, DirectoryInTheWayOfTheRenameStays) {
    std::filesystem::create_directory(Path());
    EXPECT_FALSE(Write(NewFile));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    EXPECT_EQ(Names(), std::vector<std::string>{"hs.dat"});
}

TEST_F(PlayerFileTest, PathThroughAFileCannotBeWritten) {
    WriteBytes(File("plain"), Bytes{1});
    EXPECT_FALSE(WritePlayerFile(File("plain/hs.dat").c_str(), NewFile.data(), NewFile.size()));
    EXPECT_EQ(Names(), std::vector<std::string>{"plain"});
}

TEST_F(PlayerFileTest, WritesThroughALinkToItsFinalTarget) {
    std::filesystem::create_directory(File("saves"));
    WriteBytes(File("saves/real.dat"), OldFile);
    ASSERT_EQ(symlink("saves/real.dat", File("middle").c_str()), 0);
    ASSERT_EQ(symlink("middle", Path().c_str()), 0);
    ASSERT_TRUE(Write(NewFile));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_TRUE(std::filesystem::is_symlink(File("middle")));
    EXPECT_EQ(ReadBytes(File("saves/real.dat")), NewFile);
    EXPECT_EQ(Names(), (std::vector<std::string>{"hs.dat", "middle", "saves"}));
}

TEST_F(PlayerFileTest, LinkToAFileNotYetThereCreatesIt) {
    ASSERT_EQ(symlink(File("later.dat").c_str(), Path().c_str()), 0);
    ASSERT_TRUE(Write(NewFile));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(ReadBytes(File("later.dat")), NewFile);
}

TEST_F(PlayerFileTest, LinkLoopIsNotWritten) {
    ASSERT_EQ(symlink("hs.dat", Path().c_str()), 0);
    EXPECT_FALSE(Write(NewFile));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
}

TEST_F(PlayerFileTest, DamagedFileIsKeptUnderNamesNeverReused) {
    WriteBytes(Path(), Bytes{1, 2, 3});
    std::string keptAs;
    ASSERT_TRUE(KeepDamagedPlayerFile(Path().c_str(), keptAs));
    EXPECT_EQ(keptAs, Path() + ".damaged");
    std::filesystem::remove(Path());  // the game's next write renames a new file over it
    WriteBytes(Path(), Bytes{4, 5});
    ASSERT_TRUE(KeepDamagedPlayerFile(Path().c_str(), keptAs));
    EXPECT_EQ(keptAs, Path() + ".damaged.2");
    EXPECT_EQ(ReadBytes(Path() + ".damaged"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(Path() + ".damaged.2"), (Bytes{4, 5}));
}

TEST_F(PlayerFileTest, DamagedFileBehindALinkIsKeptBesideItsTarget) {
    std::filesystem::create_directory(File("saves"));
    WriteBytes(File("saves/real.dat"), Bytes{1});
    ASSERT_EQ(symlink("saves/real.dat", Path().c_str()), 0);
    std::string keptAs;
    ASSERT_TRUE(KeepDamagedPlayerFile(Path().c_str(), keptAs));
    EXPECT_EQ(ReadBytes(File("saves/real.dat.damaged")), Bytes{1});
}

// Only the writer's own leftovers go: hidden names that carry the program's name, regular files
// only. A name a player gives a copy of their own stays, whatever it looks like.
TEST_F(PlayerFileTest, StaleTemporaryFilesAreRemovedAndThePlayersFilesStay) {
    for (const char* name :
         {".hs.dat.brumblox-temp-a1B2c3", ".hs.dat.brumblox-temp-ZZZZZZ", "hs.dat", "hs.dat.backup",
          "hs.dat.mine01", "hs.dat.a1B2c3", "hs.dat.damaged", ".hs.dat.brumblox-temp-abc",
          ".hs.dat.brumblox-temp-ab-def", ".hs2.dat.brumblox-temp-abcdef"}) {
        WriteBytes(File(name), Bytes{1});
    }
    std::filesystem::create_directory(File(".hs.dat.brumblox-temp-dir123"));
    ASSERT_EQ(symlink("hs.dat", File(".hs.dat.brumblox-temp-link12").c_str()), 0);
    {
        InDirectory game(scratch);
        RemoveStalePlayerFileTemps("hs.dat");
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           ".hs.dat.brumblox-temp-ab-def", ".hs.dat.brumblox-temp-abc",
                           ".hs.dat.brumblox-temp-dir123", ".hs.dat.brumblox-temp-link12",
                           ".hs2.dat.brumblox-temp-abcdef", "hs.dat", "hs.dat.a1B2c3",
                           "hs.dat.backup", "hs.dat.damaged", "hs.dat.mine01"}));
}

// Writes through a link make their temporaries beside its final target; they are cleaned there.
TEST_F(PlayerFileTest, StaleTemporaryFilesBesideALinksTargetAreRemoved) {
    std::filesystem::create_directory(File("saves"));
    WriteBytes(File("saves/real.dat"), OldFile);
    WriteBytes(File("saves/.real.dat.brumblox-temp-a1B2c3"), Bytes{1});
    ASSERT_EQ(symlink("saves/real.dat", Path().c_str()), 0);
    RemoveStalePlayerFileTemps(Path().c_str());
    EXPECT_FALSE(std::filesystem::exists(File("saves/.real.dat.brumblox-temp-a1B2c3")));
    EXPECT_EQ(ReadBytes(File("saves/real.dat")), OldFile);
}

// A second copy of the game starting runs the clean-up while two saves are half done: one of
// hs.dat, and within it one of hs2.dat (as two more copies of the game would). Each save still
// puts its file in place.
int writesSoFar = 0;

void StartAnotherCopy() {
    pid_t child = fork();
    if (child == 0) {
        RemoveStalePlayerFileTemps("hs.dat");
        RemoveStalePlayerFileTemps("hs2.dat");
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

long WriteWithAStartBetween(int fd, const void* bytes, unsigned long count) {
    writesSoFar += 1;
    if (writesSoFar == 1) {
        EXPECT_TRUE(WritePlayerFile("hs2.dat", bytes, count));
    }
    if (writesSoFar == 2) StartAnotherCopy();
    return write(fd, bytes, count);
}

TEST_F(PlayerFileTest, SavesUnderWayOutlastAnotherCopyStarting) {
    SetPlayerFileSteps({RealPlayerFileSteps().createTemp, WriteWithAStartBetween});
    {
        InDirectory game(scratch);
        EXPECT_TRUE(WritePlayerFile("hs.dat", NewFile.data(), NewFile.size()));
    }
    EXPECT_EQ(writesSoFar, 2);
    EXPECT_EQ(ReadBytes(Path()), NewFile);
    EXPECT_EQ(ReadBytes(File("hs2.dat")), NewFile);
    EXPECT_EQ(Names(), (std::vector<std::string>{"hs.dat", "hs2.dat"}));
}

TEST_F(PlayerFileTest, NewFileGetsThePermissionsOfAPlainCreate) {
    mode_t mask = umask(022);
    ASSERT_TRUE(Write(NewFile));
    umask(mask);
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0644));
}

TEST_F(PlayerFileTest, ReplacedFileKeepsItsPermissions) {
    WriteBytes(Path(), OldFile);
    chmod(Path().c_str(), 0640);
    ASSERT_TRUE(Write(NewFile));
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0640));
}

// Watching a replay: what the game writes, keeps aside or removes stays in memory and reads
// back from there; the disk keeps the player's file, and memory is forgotten when the hold ends.
TEST_F(PlayerFileTest, HeldInMemoryNothingReachesTheDisk) {
    WriteBytes(Path(), OldFile);
    HoldPlayerFilesInMemory(true);
    EXPECT_TRUE(PlayerFilesKept());
    uint8_t bytes[12] = {};
    size_t got = 0;
    EXPECT_EQ(ReadPlayerFile(Path().c_str(), bytes, sizeof bytes, got), PlayerFileRead::Loaded);
    EXPECT_EQ(Bytes(bytes, bytes + got), OldFile);  // not held yet: the disk's
    ASSERT_TRUE(Write(NewFile));
    EXPECT_EQ(ReadPlayerFile(Path().c_str(), bytes, sizeof bytes, got), PlayerFileRead::Loaded);
    EXPECT_EQ(Bytes(bytes, bytes + got), NewFile);
    std::string keptAs;
    EXPECT_TRUE(KeepDamagedPlayerFile(Path().c_str(), keptAs));
    EXPECT_TRUE(MakePlayerDirectory(File("replays").c_str()));
    EXPECT_TRUE(RemovePlayerFile(Path().c_str()));
    EXPECT_EQ(ReadPlayerFile(Path().c_str(), bytes, sizeof bytes, got), PlayerFileRead::Missing);
    WriteBytes(File(".hs.dat.brumblox-temp-AbC123"), Bytes{1});
    RemoveStalePlayerFileTemps(Path().c_str());
    EXPECT_EQ(Names(), (std::vector<std::string>{".hs.dat.brumblox-temp-AbC123", "hs.dat"}));
    EXPECT_EQ(ReadBytes(Path()), OldFile);
    HoldPlayerFilesInMemory(false);
    EXPECT_EQ(ReadPlayerFile(Path().c_str(), bytes, sizeof bytes, got), PlayerFileRead::Loaded);
    EXPECT_EQ(Bytes(bytes, bytes + got), OldFile);
}

}  // namespace
