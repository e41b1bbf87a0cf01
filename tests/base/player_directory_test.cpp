// Directories of player files: made once and found again, listed without hidden names, links
// to directories or temporaries, and a file in one removed; nothing changed while player files
// are not kept.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/player_file_fixture.h"

namespace fs = std::filesystem;

namespace {

using PlayerDirectory = PlayerFileTest;

TEST_F(PlayerDirectory, IsMadeOnceForThePlayerAloneAndFoundAgain) {
    const std::string dir = File("replays");
    ASSERT_TRUE(MakePlayerDirectory(dir.c_str()));
    struct stat status;
    ASSERT_EQ(stat(dir.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    WriteBytes(dir + "/a.bxr", {1});
    EXPECT_TRUE(MakePlayerDirectory(dir.c_str()));
    EXPECT_EQ(ReadBytes(dir + "/a.bxr"), Bytes{1});
}

TEST_F(PlayerDirectory, AFileOfThatNameIsNoDirectory) {
    WriteBytes(File("replays"), {1});
    EXPECT_FALSE(MakePlayerDirectory(File("replays").c_str()));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(ReadBytes(File("replays")), Bytes{1});
}

TEST_F(PlayerDirectory, ListsItsRegularFilesOnly) {
    WriteBytes(File("b.bxr"), {1});
    WriteBytes(File("a.bxr"), {2});
    WriteBytes(File(".a.bxr.brumblox-temp-Ab12Cd"), {3});
    fs::create_directory(File("sub"));
    fs::create_directory_symlink(File("sub"), File("to-sub"));
    fs::create_symlink(File("a.bxr"), File("to-a.bxr"));
    std::vector<std::string> names;
    ASSERT_TRUE(ListPlayerDirectory(scratch.c_str(), names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.bxr", "b.bxr", "to-a.bxr"}));
    EXPECT_FALSE(ListPlayerDirectory(File("missing").c_str(), names));
    EXPECT_TRUE(names.empty());
}

TEST_F(PlayerDirectory, RemovesOneFile) {
    WriteBytes(File("a.bxr"), {1});
    WriteBytes(File("b.bxr"), {2});
    EXPECT_TRUE(RemovePlayerFile(File("a.bxr").c_str()));
    EXPECT_EQ(Names(), std::vector<std::string>{"b.bxr"});
    EXPECT_FALSE(RemovePlayerFile(File("a.bxr").c_str()));
}

TEST_F(PlayerDirectory, ChangesNothingWhilePlayerFilesAreNotKept) {
    WriteBytes(File("a.bxr"), {1});
    SetPlayerFilesKept(false);
    EXPECT_FALSE(MakePlayerDirectory(File("replays").c_str()));
    EXPECT_EQ(errno, EROFS);
    EXPECT_FALSE(RemovePlayerFile(File("a.bxr").c_str()));
    EXPECT_EQ(errno, EROFS);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bxr"});
}

}  // namespace
