// The installed game's start-up: the player's directory, its links to the installed archives,
// and the fall-backs that still let the game play.
#include "desktop/player_directory.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/player_file.h"
#include "tests/archive/temp_dir.h"
#include "tests/support/case_name.h"

namespace fs = std::filesystem;

namespace {

// Null in xdgDataHome or home stands for a variable that is not set. An empty expected string
// means that no player directory can be worked out.
struct PlayerDirectoryCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class PlayerDirectoryForTest : public testing::TestWithParam<PlayerDirectoryCase> {};

TEST_P(PlayerDirectoryForTest, FollowsTheXdgRules) {
    const PlayerDirectoryCase& c = GetParam();
    EXPECT_EQ(PlayerDirectoryFor(c.xdgDataHome, c.home), c.expected);
}

// Only an absolute data home is taken. Null, "" and the relative "data" all fall back to the home
// directory, so "data" with /home/ann gives /home/ann/.local/share/brumblox. With no absolute home
// either, as with null or "ann", the answer is the empty string, not a path relative to wherever
// the game was started.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDirectoryForTest,
    testing::Values(PlayerDirectoryCase{"DataHomeSet", "/d/data", "/home/ann", "/d/data/brumblox"},
                    PlayerDirectoryCase{"DataHomeUnset", nullptr, "/home/ann",
                                        "/home/ann/.local/share/brumblox"},
                    PlayerDirectoryCase{"DataHomeEmpty", "", "/home/ann",
                                        "/home/ann/.local/share/brumblox"},
                    PlayerDirectoryCase{"DataHomeRelative", "data", "/home/ann",
                                        "/home/ann/.local/share/brumblox"},
                    PlayerDirectoryCase{"NoHome", nullptr, nullptr, ""},
                    PlayerDirectoryCase{"RelativeHome", nullptr, "ann", ""}),
    CaseName());

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// shows that the file is there. A relative path is looked up in the working directory, which
// EnterPlayerDirectory changes.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An installed data directory with two archives and a file that is not one.
class EnterPlayerDirectoryTest : public testing::Test {
protected:
    // Only the installed side is made here. The player's directory does not exist yet, so a test
    // can let EnterPlayerDirectory create it or put something in its way first. Each stream is a
    // temporary that closes at the end of its statement, so the contents are written before a test
    // looks at them.
    void SetUp() override {
        fs::create_directories(DataDir());
        std::ofstream(DataDir() + "/graphic.dfs") << "pictures";
        std::ofstream(DataDir() + "/sound.dfs") << "sounds";
        std::ofstream(DataDir() + "/notes.txt") << "not an archive";
    }
    std::string DataDir() const { return (scratch_.Root() / "usr/share/brumblox").string(); }
    std::string PlayerDir() const {
        return (scratch_.Root() / "home/ann/.local/share/brumblox").string();
    }
    static std::string WorkingDirectory() { return fs::current_path().string(); }
    // Falling back to the data directory switches off the keeping of player files for the whole
    // process. Without this reset, a later test in the same run would start with writes refused.
    void TearDown() override { SetPlayerFilesKept(true); }

    ScratchDirectory scratch_;
};

TEST_F(EnterPlayerDirectoryTest, CreatesAPrivateDirectoryAndWorksInIt) {
    EXPECT_EQ(EnterPlayerDirectory(DataDir(), PlayerDir()), PlayerDir());
    EXPECT_EQ(WorkingDirectory(), PlayerDir());
    // The keyword struct is needed, because stat also names the function called on the next line.
    struct stat info {};
    ASSERT_EQ(stat(PlayerDir().c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions. 0700 gives the
    // owner full access and group and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(EnterPlayerDirectoryTest, ShowsEveryInstalledArchiveAndNothingElse) {
    EnterPlayerDirectory(DataDir(), PlayerDir());
    EXPECT_EQ(ReadWhole("graphic.dfs"), "pictures");
    EXPECT_EQ(ReadWhole("sound.dfs"), "sounds");
    EXPECT_FALSE(fs::exists("notes.txt"));
    // A directory iterator leaves out "." and "..", so the count is exactly the two archives. A
    // link under an unexpected name would show up here, even though the checks above do not name
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(EnterPlayerDirectoryTest, FollowsAnInstallThatMoved) {
    std::string oldDataDir = (scratch_.Root() / "opt/brumblox").string();
    fs::create_directories(oldDataDir);
    std::ofstream(oldDataDir + "/graphic.dfs") << "old pictures";
    EnterPlayerDirectory(oldDataDir, PlayerDir());
    // With the old install gone, the graphic.dfs link left by the first call points at nothing.
    // The second call has to replace that link, not keep it because the name is already taken.
    fs::remove_all(oldDataDir);
    EnterPlayerDirectory(DataDir(), PlayerDir());
    EXPECT_EQ(ReadWhole("graphic.dfs"), "pictures");
    // The contents alone would also match a copy. Reading the link shows that the entry is a
    // symbolic link with the full path of the new archive as its target.
    EXPECT_EQ(fs::read_symlink("graphic.dfs").string(), DataDir() + "/graphic.dfs");
}

// The score file is there before the first entry, and the second entry finds the links already
// made. Neither making the links nor renewing them may touch a file that belongs to the player.
TEST_F(EnterPlayerDirectoryTest, KeepsThePlayersScores) {
    fs::create_directories(PlayerDir());
    std::ofstream(PlayerDir() + "/hs.dat") << "scores";
    EnterPlayerDirectory(DataDir(), PlayerDir());
    EnterPlayerDirectory(DataDir(), PlayerDir());
    EXPECT_EQ(ReadWhole("hs.dat"), "scores");
}

TEST_F(EnterPlayerDirectoryTest, PlaysFromTheDataDirectoryWhenTheOwnCannotBeMade) {
    // A plain file named home stands where the path needs a directory, so creating anything below
    // it fails with ENOTDIR. That error's text is the "Not a directory" in the expected message.
    std::ofstream(scratch_.Root() / "home") << "a file where a directory should be";
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnterPlayerDirectory(DataDir(), PlayerDir()), DataDir());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "brumblox: cannot create " + PlayerDir() +
                        " (Not a directory), high scores will not be kept\n");
    // The working directory has to move as well as the returned path, since the archives are
    // opened by relative names such as "graphic.dfs".
    EXPECT_EQ(WorkingDirectory(), DataDir());
}

// The empty player directory is what PlayerDirectoryFor gives when there is no usable home, so
// this is the second half of that case.
TEST_F(EnterPlayerDirectoryTest, PlaysFromTheDataDirectoryWithoutAHome) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnterPlayerDirectory(DataDir(), ""), DataDir());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brumblox: no home directory, high scores will not be kept\n");
}

TEST_F(EnterPlayerDirectoryTest, KeepsThePlayersFilesInTheirOwnDirectory) {
    EnterPlayerDirectory(DataDir(), PlayerDir());
    EXPECT_TRUE(PlayerFilesKept());
    // The name is relative, so the file lands in the working directory. The next line reads it
    // back by its full path to prove that this is the player's directory. The 6 is the length of
    // "scores" without its terminating zero.
    EXPECT_TRUE(WritePlayerFile("hs.dat", "scores", 6));
    EXPECT_EQ(ReadWhole(PlayerDir() + "/hs.dat"), "scores");
}

// Every way of falling back to the installed data directory, which may be writable (as root):
// the game plays there but writes nothing into it and removes nothing from it.
struct FallBackCase {
    const char* name;
    // Runs after SetUp, with the root of the scratch tree, and puts the obstacle in place before
    // the directory is entered. Lambdas without captures convert to this plain function pointer.
    void (*prepare)(const fs::path& root);
    // False passes an empty player directory to EnterPlayerDirectory in place of the fixture's
    // path.
    bool hasHome;
};

class FallBackTest : public EnterPlayerDirectoryTest,
                     public testing::WithParamInterface<FallBackCase> {};

TEST_P(FallBackTest, WritesNoPlayerFileIntoTheDataDirectory) {
    GetParam().prepare(scratch_.Root());
    testing::internal::CaptureStderr();
    EXPECT_EQ(EnterPlayerDirectory(DataDir(), GetParam().hasHome ? PlayerDir() : ""), DataDir());
    // The call ends the capture, and its text is dropped on purpose: this test is about files,
    // whatever the reason given for falling back.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(PlayerFilesKept());
    EXPECT_FALSE(WritePlayerFile("hs.dat", "scores", 6));
    EXPECT_FALSE(fs::exists(DataDir() + "/hs.dat"));
    // The name has the form of a temporary for hs.dat, and the file lies in the current working
    // directory. The clean-up would have reason to take it, so its survival shows that the
    // clean-up does nothing while player files are not kept.
    std::ofstream(DataDir() + "/.hs.dat.brumblox-temp-Ab12Cd") << "another user's save";
    RemoveStalePlayerFileTemps("hs.dat");
    EXPECT_TRUE(fs::exists(DataDir() + "/.hs.dat.brumblox-temp-Ab12Cd"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FallBackTest,
                         testing::Values(FallBackCase{"NoHome", [](const fs::path&) {}, false},
                                         FallBackCase{"DirectoryCannotBeMade",
                                                      [](const fs::path& root) {
                                                          std::ofstream(root / "home")
                                                              << "a file, not a directory";
                                                      },
                                                      true},
                                         FallBackCase{"ArchivesCannotBeLinked",
                                                      [](const fs::path& root) {
                                                          // A directory with something in it occupies the name
                                                          // of an archive, so it cannot simply be unlinked or
                                                          // renamed over. The player's directory itself exists
                                                          // here, yet the game must still fall back because it
                                                          // could not show its archives there.
                                                          fs::create_directories(
                                                              root /
                                                              "home/ann/.local/share/brumblox/"
                                                              "graphic.dfs/in-the-way");
                                                      },
                                                      true}),
                         CaseName());

// Root writes into a read-only directory all the same, so as root the check runs in a child
// process that hands the scratch tree to the unprivileged user nobody and becomes that user.
void BecomeNobody(const fs::path& tree) {
    constexpr uid_t kNobody = 65534;
    // lchown changes a symbolic link itself and not the file it points to. The iterator does not
    // yield the starting directory, which is why the tree itself is handed over separately below.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree))
        if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) std::_Exit(2);
    // The order matters: setgroups and setgid need the privileges that setuid gives away, so the
    // user changes last. Status 2 is neither the 0 the test expects nor the 1 of a failed start,
    // so a failure here can be told apart.
    if (lchown(tree.c_str(), kNobody, kNobody) != 0 || setgroups(0, nullptr) != 0 ||
        setgid(kNobody) != 0 || setuid(kNobody) != 0)
        std::_Exit(2);
}

// A pattern that matches the text alone, letter for letter.
std::string WholeTextPattern(const std::string& text) {
    // The death test searches for its pattern anywhere in the output, so the anchors are what make
    // extra text or a repeated notice fail. Characters with a meaning in patterns get a backslash:
    // "a.b" becomes "^a\.b$".
    std::string pattern = "^";
    for (char c : text) {
        if (std::strchr(".[]()*+?{}|^$\\", c) != nullptr) pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

class ReadOnlyPlayerDirectoryTest : public EnterPlayerDirectoryTest {
protected:
    // Enters the player directory once to make it, then again once it is read-only.
    std::string EnterItReadOnly() {
        // The first entry runs while the directory can still be written, so the links to the
        // archives are in place before the mode changes. The second entry then has nothing new to
        // create.
        EnterPlayerDirectory(DataDir(), PlayerDir());
        // Stepping out first means the second call has to enter the read-only directory itself,
        // not merely stay in it.
        fs::current_path(scratch_.Root());
        // 0500 keeps reading and searching, so the directory can be entered and its links
        // followed, but no file can be created in it.
        chmod(PlayerDir().c_str(), 0500);
        return EnterPlayerDirectory(DataDir(), PlayerDir());
    }
    std::string Notice() const {
        return "brumblox: " + PlayerDir() + " is read-only, high scores will not be saved\n";
    }
};

// In a child process, whose stderr must be the notice alone, and as nobody when run as root.
TEST_F(ReadOnlyPlayerDirectoryTest, SaysOnceThatItKeepsNoScores) {
    // The statement runs in a child, so the change of user, the working directory and the exit do
    // not reach the other tests. Becoming nobody comes first, so that this user makes and owns the
    // player's directory. Status 0 needs both the player's own directory and a readable archive.
    EXPECT_EXIT(
        {
            if (geteuid() == 0) BecomeNobody(scratch_.Root());
            const bool playing =
                EnterItReadOnly() == PlayerDir() && ReadWhole("graphic.dfs") == "pictures";
            std::exit(playing ? 0 : 1);
        },
        testing::ExitedWithCode(0), WholeTextPattern(Notice()));
    // The mode set in the child stays on disk after it ends. Without write permission for the
    // owner, an ordinary user could not remove the links inside the directory.
    chmod(PlayerDir().c_str(), 0700);
}

// The test program does not run from an installed tree, and the answer for that is an empty
// string, not an error.
TEST(InstalledDataDirectoryTest, IsNoneForAProgramOutsideAnInstall) {
    EXPECT_EQ(InstalledDataDirectory(), "");
}

}  // namespace
