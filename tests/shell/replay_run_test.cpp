// brumblox-replay run in-process: the exit status, the state dump with its field assignments,
// the trace, the shots, and the usage errors that stop it before the game starts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "kit/backend.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/case_name.h"
#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/replay_report.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the tool with the arguments (no program name needed); restores the current directory.
class ReplayRun : public testing::Test {
protected:
    ReplayRun() : assets_(true), previous_(std::filesystem::current_path()) {}
    // This body runs before assets_ is destroyed, so the process has left the scratch directory by
    // the time it is removed.
    ~ReplayRun() override { std::filesystem::current_path(previous_); }

    // Takes the list by value: the program name is inserted into the copy, and argv points into
    // the copy's strings for the whole call.
    int Replay(std::vector<std::string> args) {
        args.insert(args.begin(), "brumblox-replay");
        // Filled only after the insertion above, which moves the strings and would leave earlier
        // pointers stale.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        testing::internal::CaptureStderr();
        const int status = RunReplay(static_cast<int>(argv.size()), argv.data());
        stderr_ = testing::internal::GetCapturedStderr();
        // A test may call Replay() several times, so each run has to start from the same
        // directory.
        std::filesystem::current_path(previous_);
        return status;
    }
    // Out("state.txt") is out-state.txt in the asset directory. The path is absolute, so it names
    // the same file whichever directory is current.
    std::string Out(const std::string& name) const { return assets_.Path() + "/out-" + name; }

    AssetDirectory assets_;
    std::filesystem::path previous_;
    std::string stderr_;
};

TEST_F(ReplayRun, StateDumpHoldsTheAssignedFieldsAfterStartup) {
    // With 0 frames no pass runs, so the dump shows start-up plus assignments alone. score is
    // assigned twice to show that the later value, 77, wins.
    ASSERT_EQ(Replay({"--dir", assets_.Path(), "--frames", "0", "--set", "cellKind[54]=5", "--set",
                      "score=1234", "--set", "score=77", "--state", Out("state.txt")}),
              0);
    const std::string state = ReadText(Out("state.txt"));
    // rfind with position 0 can match only at the start, which makes it a starts-with test.
    EXPECT_EQ(state.rfind("passes 0\nscene 0\nmode 0\ntimeLeft 150\n", 0), 0u)
        << state.substr(0, 80);
    // The newlines on both sides make the match a whole line, so a longer name or number cannot
    // satisfy it.
    EXPECT_NE(state.find("\ncellKind[54] 5\n"), std::string::npos);
    EXPECT_NE(state.find("\nscore 77\n"), std::string::npos);
    EXPECT_EQ(state, FormatGameState(game, 0));
}

// Assignments come after the start-up and before pass 1: play runs in pass 1 and counts it.
TEST_F(ReplayRun, AssignmentsHoldFromPassOne) {
    ASSERT_EQ(Replay({"--dir", assets_.Path(), "--frames", "1", "--set", "scene=2"}), 0);
    EXPECT_EQ(game.scene, ScenePlay);
    // The scene alone would read 2 even if the assignment came after the pass; the timer shows
    // that play itself ran.
    EXPECT_EQ(game.timerFrames, 1);
    EXPECT_EQ(game.spawnCooldown, 8);
}

// Written as a dump, read back as assignments, the record comes out the same.
TEST_F(ReplayRun, StateDumpReadsBackAsAssignments) {
    ASSERT_EQ(Replay({"--dir", assets_.Path(), "--frames", "3", "--state", Out("state.txt")}), 0);
    const GameState after = game;
    std::istringstream lines(ReadText(Out("state.txt")));
    std::string line;
    // The pass count is not a field of the record, so its line is taken off before the rest is
    // parsed as assignments.
    std::getline(lines, line);
    EXPECT_EQ(line, "passes 3");
    GameState rebuilt{};
    int entries = 0;
    // Each dump line is a name and a value: "score 77" is fed back as "score=77".
    for (std::string name, value; lines >> name >> value; ++entries) {
        FieldAssignment assignment;
        std::string error;
        ASSERT_TRUE(ParseFieldAssignment(name + "=" + value, assignment, error)) << error;
        ApplyFieldAssignments({assignment}, rebuilt);
    }
    // One entry for each int32_t in the record, array elements included, so a field left out of
    // the dump fails here even if its value is 0.
    EXPECT_EQ(entries * sizeof(int32_t), sizeof(GameState));
    EXPECT_EQ(std::memcmp(&rebuilt, &after, sizeof after), 0);
}

TEST_F(ReplayRun, TraceNamesSoundsByTheirFields) {
    // The temporary stream is destroyed at the end of the statement, so the script is flushed and
    // closed before the tool opens it.
    std::ofstream(Out("keys.txt")) << "# choose the normal game\n1 enter\n";
    ASSERT_EQ(Replay({"--dir", assets_.Path(), "--frames", "63", "--keys", Out("keys.txt"),
                      "--trace", Out("trace.txt")}),
              0);
    // Enter on pass 1 chooses the game, and pass 63 is where the briefing takes over and the music
    // changes. A run of 62 frames would miss the last two lines.
    EXPECT_EQ(ReadText(Out("trace.txt")),
              "0 StartMusic bgm\\bgm1.mid\n"
              "1 PlaySoundEffect sndSelect\n"
              "63 HaltMusic\n"
              "63 StartMusic bgm\\bgm2.mid\n");
    EXPECT_EQ(game.scene, SceneBriefing);
}

// The kit numbers images on from earlier runs in the same process, so image handles differ
// between in-process runs; nothing else may.
std::string WithoutImageHandles(const std::string& state) {
    std::istringstream lines(state);
    std::string kept;
    // Drops the lines that begin with img, such as imgCursor, and gives each kept line back the
    // newline that getline removed.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("img", 0) != 0) kept += line + "\n";
    return kept;
}

// A seed and a key script replay a game exactly; another seed gives another field.
TEST_F(ReplayRun, SameSeedAndKeysReplayTheSameGame) {
    std::ofstream(Out("keys.txt")) << "1 enter\n200-230 left\n240-250 space\n";
    // EXPECT is used because the ASSERT macros return without a value, which a lambda returning a
    // string does not allow.
    auto run = [&](const std::string& seed, const std::string& name) {
        EXPECT_EQ(Replay({"--dir", assets_.Path(), "--frames", "400", "--seed", seed, "--keys",
                          Out("keys.txt"), "--state", Out(name + ".state"), "--trace",
                          Out(name + ".trace")}),
                  0);
        return WithoutImageHandles(ReadText(Out(name + ".state"))) + ReadText(Out(name + ".trace"));
    };
    const std::string first = run("7", "first");
    // The second run follows the first in the same process, so state left over from the first game
    // would show up as a difference.
    EXPECT_EQ(run("7", "again"), first);
    EXPECT_NE(run("8", "other"), first);
}

TEST_F(ReplayRun, ShotsAreWrittenForThePassesAsked) {
    // A shot is given as pass:path, so "2:" asks for the picture of pass 2.
    ASSERT_EQ(Replay({"--dir", assets_.Path(), "--frames", "4", "--shot", "2:" + Out("2.png"),
                      "--shot", "4:" + Out("4.png")}),
              0);
    EXPECT_TRUE(std::filesystem::exists(Out("2.png")));
    EXPECT_TRUE(std::filesystem::exists(Out("4.png")));
}

TEST_F(ReplayRun, ShotOfAPassThatNeverRanIsAnError) {
    // The run itself ends normally after 2 passes; status 1 reports the shot not taken, apart from
    // the 2 of a usage error.
    EXPECT_EQ(Replay({"--dir", assets_.Path(), "--frames", "2", "--shot", "5:" + Out("5.png")}), 1);
    EXPECT_FALSE(std::filesystem::exists(Out("5.png")));
    EXPECT_NE(stderr_.find("pass 5"), std::string::npos) << stderr_;
}

TEST_F(ReplayRun, CloseAtEndsTheRunWithZero) {
    // The close comes well before the 50 frames are used up, and the state is still dumped, with
    // the passes that ran.
    EXPECT_EQ(Replay({"--dir", assets_.Path(), "--frames", "50", "--close-at", "4", "--state",
                      Out("state.txt")}),
              0);
    EXPECT_EQ(ReadText(Out("state.txt")).rfind("passes 4\n", 0), 0u);
}

TEST_F(ReplayRun, SeedReachesTheGenerator) {
    ASSERT_EQ(Replay({"--dir", assets_.Path(), "--frames", "0", "--seed", "4357"}), 0);
    EXPECT_EQ(BackendStartSeed(), 4357u);
}

// One bad command line; message is a piece of text that stderr must contain, not the whole line.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// ReplayRun is already a test fixture, so only the parameter interface is added to it.
class ReplayUsage : public ReplayRun, public testing::WithParamInterface<UsageCase> {};

TEST_P(ReplayUsage, EndsWithStatusTwoBeforeTheGameStarts) {
    EXPECT_EQ(Replay(GetParam().args), 2);
    EXPECT_EQ(stderr_.rfind("brumblox-replay: ", 0), 0u) << stderr_;
    EXPECT_NE(stderr_.find(GetParam().message), std::string::npos) << stderr_;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayUsage,
    testing::Values(UsageCase{"UnknownOption", {"--speed", "2"}, "unknown option"},
                    UsageCase{"BadFrames", {"--frames", "x"}, "--frames"},
                    UsageCase{"UnknownField", {"--set", "nothing=1"}, "nothing"},
                    UsageCase{"MissingKeyScript",
                              {"--keys", "/nonexistent/keys.txt"},
                              "cannot read the key script"},
                    UsageCase{"MissingDirectory",
                              {"--dir", "/nonexistent/game"},
                              "cannot enter the directory"}),
    CaseName());

// A plain TEST_F on the parameterised fixture: it runs once, without a parameter, and must not
// call GetParam(). It stands apart because its script has to be written first.
TEST_F(ReplayUsage, BadKeyScriptNamesFileAndLine) {
    std::ofstream(Out("keys.txt")) << "1 enter\n2 jump\n";
    EXPECT_EQ(Replay({"--keys", Out("keys.txt")}), 2);
    EXPECT_NE(stderr_.find("keys.txt: line 2: unknown key 'jump'"), std::string::npos) << stderr_;
}

}  // namespace
