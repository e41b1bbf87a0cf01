// The settings file: what a text gives, each kind of wrong line (one complaint naming its line,
// that entry at its default, the rest taken), files that are no settings file, and saves that
// replace the file whole or not at all, even when killed half way.
#include "desktop/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/player_file.h"
#include "tests/archive/temp_dir.h"
#include "tests/support/case_name.h"

namespace fs = std::filesystem;

namespace {

// The names the kit would know, for these tests: those of the defaults and a few more.
bool KnownKey(const char* name) {
    // The comparison ignores case, so "space" is known as well as "Space". The loop looks for
    // whole names: "Keypad Enter" with its blank is one key.
    for (const char* known : {"Up", "W", "Down", "S", "Left", "A", "Right", "D", "Space", "Return",
                              "Keypad Enter", "P", "Pause", "M", "J", "K", "Q"})
        if (strcasecmp(name, known) == 0) return true;
    return false;
}

PlayerSettings Parse(const std::string& text, std::vector<std::string>& complaints) {
    return ParseSettings(text, "settings.ini", KnownKey, complaints);
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the settings out as text and parses that text again, so writer and parser must agree on
// each name and format. The changed values cover numbers, a yes or no, key lists and free text.
TEST(SettingsText, ReadsBackAsTheSameSettings) {
    PlayerSettings settings = DefaultPlayerSettings();
    settings.music = 0;
    settings.effects = 7;
    settings.fullscreen = true;
    settings.scale = 3;
    // Two names exercise the comma-separated list, and their order must survive too, since the
    // comparison is of the lists as they stand. The single "Q" below must likewise replace the
    // default keys, not join them.
    settings.keys[GameKeyDown] = {"J", "Down"};
    settings.keys[GameKeyPause] = {"Q"};
    // The colons and slashes belong to the value and must come back unchanged.
    settings.leaderboardServer = "http://127.0.0.1:8080";
    settings.leaderboardName = "Ann";
    std::vector<std::string> complaints;
    EXPECT_EQ(Parse(SettingsText(settings), complaints), settings);
    EXPECT_TRUE(complaints.empty());
}

// The form the README shows, comments and all, gives no complaint.
TEST(SettingsText, TheDocumentedFormReadsCleanly) {
    // Only music is changed from the defaults in the expected result, so the other entries of this
    // text spell out the defaults themselves. Changing a default means changing this text as well.
    const std::string text =
        "[sound]\nmusic = 7          # 0..10; 0 is silent\neffects = 10       # 0..10\n"
        "[window]\nfullscreen = no\nscale = 0          # 0 picks the largest whole factor\n"
        "[keys]             # SDL key names, several per game key, comma-separated\n"
        "up = Up, W\ndown = Down, S\nleft = Left, A\nright = Right, D\n"
        "space = Space      # bites in play, confirms on the title\n"
        "enter = Return, Keypad Enter\npause = P, Pause\nmute = M\n"
        "[leaderboard]      # empty means off\nserver =\nname =\n";
    std::vector<std::string> complaints;
    PlayerSettings expected = DefaultPlayerSettings();
    expected.music = 7;
    EXPECT_EQ(Parse(text, complaints), expected);
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the complaints.
    EXPECT_EQ(complaints, std::vector<std::string>{});
}

struct BadLineCase {
    const char* name;
    const char* lines;      // put from line 3 on, between good entries
    const char* complaint;  // what follows "settings.ini:N: "
    int lineNumber = 3;
};

// Longer than any line inih takes.
const std::string kLongLine = "name = " + std::string(250, 'x');

class BadLine : public testing::TestWithParam<BadLineCase> {};

TEST_P(BadLine, CostsOneComplaintAndTheEntryItsDefault) {
    const std::string text = std::string("[sound]\neffects = 4\n") + GetParam().lines +
                             "\n[window]\nscale = 2\n[keys]\nup = K\n";
    std::vector<std::string> complaints;
    const PlayerSettings settings = Parse(text, complaints);
    // The whole list is compared, so a second complaint about the same mistake fails too. In the
    // unknown section case, "red = 1" inside [colours] must not add one of its own.
    EXPECT_EQ(complaints,
              std::vector<std::string>{"settings.ini:" + std::to_string(GetParam().lineNumber) +
                                       ": " + GetParam().complaint});
    // Starts from the defaults and adds just the three good entries. Whatever the bad line tried
    // to set must therefore still be at its default.
    PlayerSettings expected = DefaultPlayerSettings();
    expected.effects = 4;
    expected.scale = 2;
    expected.keys[GameKeyUp] = {"K"};
    EXPECT_EQ(settings, expected);
}

// A wrong key list is dropped as a whole: "down = S," names a valid key before the missing one,
// yet down keeps its default keys. The last case holds a pointer into kLongLine, 7 + 250 = 257
// characters long, so that string has to outlive the tests.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadLine,
    testing::Values(
        BadLineCase{"LevelTooHigh", "music = 11", "music takes 0 to 10"},
        BadLineCase{"LevelNegative", "music = -1", "music takes 0 to 10"},
        BadLineCase{"LevelNotANumber", "music = loud", "music takes 0 to 10"},
        BadLineCase{"LevelWithTrailingText", "music = 5x", "music takes 0 to 10"},
        BadLineCase{"LevelEmpty", "music =", "music takes 0 to 10"},
        BadLineCase{"UnknownSetting", "volume = 3", "unknown setting volume in [sound]"},
        BadLineCase{"NoEqualsSign", "music 7", "not a setting: NAME = VALUE"},
        BadLineCase{"SectionNotClosed", "[window", "a section name needs its closing ]"},
        BadLineCase{"UnknownSection", "[colours]\nred = 1\n[sound]", "unknown section [colours]"},
        BadLineCase{"FullscreenNotYesOrNo", "[window]\nfullscreen = maybe",
                    "fullscreen takes yes or no", 4},
        BadLineCase{"ScaleTooLarge", "[window]\nscale = 9", "scale takes 0 to 8", 4},
        BadLineCase{"UnknownKeyName", "[keys]\ndown = Jay", "no key is named \"Jay\"", 4},
        BadLineCase{"KeyNameMissing", "[keys]\ndown = S,", "a key name is missing", 4},
        BadLineCase{"NoKeyAtAll", "[keys]\ndown =", "a key name is missing", 4},
        BadLineCase{"LineTooLong", kLongLine.c_str(), "line too long"}),
    CaseName());

// Blank lines, comments and section lines count: the complaint names the entry's own line.
TEST(BadLine, NamesTheLineItIsOn) {
    std::vector<std::string> complaints;
    Parse("\n\n\n[sound]\n; a comment\nmusic = 12\n", complaints);
    EXPECT_EQ(complaints, std::vector<std::string>{"settings.ini:6: music takes 0 to 10"});
}

// The name music alone is not enough: without a section the entry is refused and the value 3 is
// not taken.
TEST(BadLine, EntryBeforeAnySection) {
    std::vector<std::string> complaints;
    const PlayerSettings settings = Parse("music = 3\n", complaints);
    EXPECT_EQ(complaints, std::vector<std::string>{"settings.ini:1: music is in no section"});
    EXPECT_EQ(settings, DefaultPlayerSettings());
}

// The third argument tells whether the game is installed. If so, an absolute config directory
// wins, a null, empty or relative one gives way to .config under the home, and no home gives an
// empty path. If not, both directories are ignored and the plain name in the working directory is
// used.
TEST(SettingsFileFor, FollowsTheXdgRulesForAnInstalledGame) {
    EXPECT_EQ(SettingsFileFor("/c", "/home/ann", true), "/c/brumblox/settings.ini");
    EXPECT_EQ(SettingsFileFor(nullptr, "/home/ann", true),
              "/home/ann/.config/brumblox/settings.ini");
    EXPECT_EQ(SettingsFileFor("", "/home/ann", true), "/home/ann/.config/brumblox/settings.ini");
    EXPECT_EQ(SettingsFileFor("config", "/home/ann", true),
              "/home/ann/.config/brumblox/settings.ini");
    EXPECT_EQ(SettingsFileFor(nullptr, nullptr, true), "");
    EXPECT_EQ(SettingsFileFor("/c", "/home/ann", false), "settings.ini");
}

// Only what the player changed goes into the file: an option for one run stays out of it.
TEST(WithChanges, TakesOnlyWhatChanged) {
    PlayerSettings saved = DefaultPlayerSettings();
    saved.effects = 6;
    PlayerSettings before = saved;
    before.scale = 3;  // --window-scale 3
    PlayerSettings after = before;
    after.music = 2;
    // Three states go in: saved has effects 6, before adds scale 3, and after adds music 2. Only
    // music differs between before and after, so the result is saved with music 2. Its scale stays
    // as saved, and effects 6 shows that the result builds on saved and not on the defaults.
    const PlayerSettings written = WithChanges(saved, before, after);
    PlayerSettings expected = saved;
    expected.music = 2;
    EXPECT_EQ(written, expected);
}

class SettingsFile : public testing::Test {
protected:
    // Neither config nor brumblox exists below the scratch root at first. A test that plants
    // something at this path makes the directories itself, while saving has to make them on its
    // own.
    std::string Path() const { return (scratch_.Root() / "config/brumblox/settings.ini").string(); }
    // The steps are shared by the whole process, so the real ones are put back after each test.
    void TearDown() override { SetPlayerFileSteps(RealPlayerFileSteps()); }

    // Reads the file at `path`; what went to stderr in `said`.
    PlayerSettings Read(const std::string& path, std::string& said) const {
        // The capture is closed before returning, so a test can check the text and start another
        // capture afterwards.
        testing::internal::CaptureStderr();
        const PlayerSettings settings = ReadSettingsFile(path, KnownKey);
        said = testing::internal::GetCapturedStderr();
        return settings;
    }

    ScratchDirectory scratch_;
};

TEST_F(SettingsFile, MissingIsQuietlyTheDefaults) {
    std::string said;
    EXPECT_EQ(Read(Path(), said), DefaultPlayerSettings());
    EXPECT_EQ(said, "");
    EXPECT_FALSE(fs::exists(scratch_.Root() / "config"));  // reading made nothing
}

TEST_F(SettingsFile, SavedMakesItsPrivateDirectoryAndReadsBack) {
    PlayerSettings settings = DefaultPlayerSettings();
    settings.music = 0;
    ASSERT_TRUE(SaveSettingsFile(Path(), settings));
    // The mask leaves out bits beyond the ordinary permissions. What remains must be full access
    // for the owner alone.
    EXPECT_EQ(fs::status(fs::path(Path()).parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(ReadWhole(Path()), SettingsText(settings));
    std::string said;
    EXPECT_EQ(Read(Path(), said), settings);
    EXPECT_EQ(said, "");
}

TEST_F(SettingsFile, BadLinesAreSaidOnStderrAndTheFileIsLeftAlone) {
    fs::create_directories(fs::path(Path()).parent_path());
    std::ofstream(Path()) << "[sound]\nmusic = 99\neffects = 2\n";
    std::string said;
    const PlayerSettings settings = Read(Path(), said);
    // The complaint carries the full path given to the read, with the program's name in front.
    // Parsing alone uses whatever file name it is handed.
    EXPECT_EQ(said, "brumblox: " + Path() + ":2: music takes 0 to 10\n");
    // The refused 99 is not cut down to the limit; music takes its default, which happens to be
    // the same kLevelMax.
    EXPECT_EQ(settings.music, kLevelMax);
    EXPECT_EQ(settings.effects, 2);
    EXPECT_EQ(ReadWhole(Path()), "[sound]\nmusic = 99\neffects = 2\n");
}

struct NoSettingsCase {
    const char* name;
    std::function<void(const std::string&)> make;
};

class NoSettingsFile : public SettingsFile, public testing::WithParamInterface<NoSettingsCase> {};

// Whatever is there, the read ends at once with one line on stderr and the defaults.
TEST_P(NoSettingsFile, GivesTheDefaultsWithOneLine) {
    // Makes only the directories above the path, so that the case can put its own kind of object
    // at the very place where the file is expected.
    fs::create_directories(fs::path(Path()).parent_path());
    GetParam().make(Path());
    std::string said;
    EXPECT_EQ(Read(Path(), said), DefaultPlayerSettings());
    // Exactly one line break means one message, and the next check asks that it name the path. The
    // wording is left open, as it differs with the cause.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(Path()), std::string::npos) << said;
}

// Each kind would trip a plain open and read in its own way. Opening a FIFO for reading normally
// waits for a writer that never comes, and a link to itself fails to resolve. The garbage must be
// refused as a whole, with one line and not one complaint for each bad line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NoSettingsFile,
    testing::Values(
        NoSettingsCase{"Directory", [](const std::string& path) { fs::create_directory(path); }},
        NoSettingsCase{"Fifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
        NoSettingsCase{"LinkToItself",
                       [](const std::string& path) { fs::create_symlink(path, path); }},
        NoSettingsCase{"TenMegabytesOfGarbage",
                       [](const std::string& path) {
                           std::ofstream out(path, std::ios::binary);
                           // The fixed start value gives the same bytes on every run. The top byte
                           // of each step is written because the low bits of such a generator
                           // repeat after a short period.
                           uint32_t noise = 12345;
                           for (int i = 0; i < 10 * 1024 * 1024; ++i) {
                               noise = noise * 1103515245u + 12345u;
                               out.put(static_cast<char>(noise >> 24));
                           }
                       }}),
    CaseName());

// A save killed at each step of the write: in a child process, the step kills it. The old file
// stays whole, and the next start's read clears the temporary the save left.
struct KillCase {
    const char* name;
    // Holds the function that creates the temporary and then the one that writes, in that order.
    // Each case swaps one of them and keeps the real other.
    PlayerFileSteps steps;
};

// Leaves an empty temporary behind. SIGKILL cannot be caught, so no clean-up code gets to run, and
// the return only satisfies the signature.
int CreateThenDie(char* pathTemplate) {
    mkstemp(pathTemplate);
    raise(SIGKILL);
    return -1;
}

// Puts the first count / 2 bytes into the temporary before dying. If even that write fails, the
// child exits with 2, which the parent does not accept as a kill.
long WriteHalfThenDie(int fd, const void* bytes, unsigned long count) {
    if (write(fd, bytes, count / 2) < 0) _exit(2);
    raise(SIGKILL);
    return -1;
}

// The temporary is complete here, but the save never gets to the rename. The old file must still
// be the one in place.
long WriteAllThenDie(int fd, const void* bytes, unsigned long count) {
    if (write(fd, bytes, count) < 0) _exit(2);
    raise(SIGKILL);
    return -1;
}

class KilledSave : public SettingsFile, public testing::WithParamInterface<KillCase> {};

TEST_P(KilledSave, LeavesTheOldFileWhole) {
    PlayerSettings old = DefaultPlayerSettings();
    old.music = 3;
    ASSERT_TRUE(SaveSettingsFile(Path(), old));
    const pid_t child = fork();
    if (child == 0) {
        // Runs in the child, so the parent keeps its real steps for the read that follows.
        SetPlayerFileSteps(GetParam().steps);
        PlayerSettings fresh = old;
        fresh.music = 9;
        SaveSettingsFile(Path(), fresh);
        // Reached only if the step did not kill the child, and then the parent's check for SIGKILL
        // fails. _exit skips the exit handlers and buffered output that the child inherited from
        // the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Looks at the raw file before Read is called, so this result owes nothing to the clean-up
    // that the read does.
    EXPECT_EQ(ReadWhole(Path()), SettingsText(old));
    std::string said;
    EXPECT_EQ(Read(Path(), said), old);
    // Must come after the read, since it is the read that removes the abandoned temporary. Listing
    // the directory catches a leftover under any name.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fs::path(Path()).parent_path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"settings.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledSave,
    testing::Values(
        KillCase{"AfterTheTemporaryIsMade", {CreateThenDie, RealPlayerFileSteps().write}},
        KillCase{"HalfWayThroughTheWrite", {RealPlayerFileSteps().createTemp, WriteHalfThenDie}},
        KillCase{"AfterTheWriteBeforeTheRename",
                 {RealPlayerFileSteps().createTemp, WriteAllThenDie}}),
    CaseName());

TEST_F(SettingsFile, SaveIntoADirectoryInTheWayFailsWithOneLine) {
    // A file cannot be renamed over a directory, so the save fails at its last step at the latest.
    // It must report that with one line and leave the directory standing.
    fs::create_directories(Path());  // a directory where the file should be
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveSettingsFile(Path(), DefaultPlayerSettings()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(fs::is_directory(Path()));
}

}  // namespace
