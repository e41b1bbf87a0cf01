// brumblox-replay's command line and field assignments: what each option takes, and the values
// that end the tool with a usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tools/replay/replay_options.h"

namespace {

// Checks how the replay tool turns its argument list into a ReplayOptions and how "field=value"
// texts become changes to a GameState. ParseReplayOptions fills the options or returns false with
// an error text. ParseFieldAssignment reads one assignment and ApplyFieldAssignments later writes
// a list of them into a state. The accepted cases compare the parsed values, and the table of
// refused ones looks for a part of the message.
TEST(ReplayOptions, DefaultsWithoutArguments) {
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(ParseReplayOptions({}, options, error));
    EXPECT_EQ(options.frames, 1);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_EQ(options.closeAt, 0);
    EXPECT_TRUE(options.dir.empty());
    EXPECT_TRUE(options.keysFile.empty());
    EXPECT_TRUE(options.assignments.empty());
    EXPECT_TRUE(options.shots.empty());
}

TEST(ReplayOptions, EveryOptionTakesItsValue) {
    ReplayOptions options;
    std::string error;
    // Several values sit on an edge: 0 frames is accepted, though the default is 1, and 4294967295
    // is the largest seed that fits in 32 unsigned bits. --set and --shot may be repeated, and
    // each use adds an entry.
    ASSERT_TRUE(ParseReplayOptions(
        {"--dir",           "game",     "--frames",   "0",       "--seed",
         "4294967295",      "--keys",   "k.txt",      "--set",   "cellKind[54]=5",
         "--set",           "score=-3", "--close-at", "7",       "--shot",
         "60:/tmp/a:b.png", "--shot",   "2:b.png",    "--state", "s.txt",
         "--trace",         "t.txt"},
        options, error))
        << error;
    EXPECT_EQ(options.dir, "game");
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.keysFile, "k.txt");
    // Asserted before the entries are read, since indexing a shorter vector would be undefined
    // behaviour.
    ASSERT_EQ(options.assignments.size(), 2u);
    // The field is held as a pointer to its description, and the name there is a C string, so the
    // text is compared and not the address.
    EXPECT_STREQ(options.assignments[0].field->name, "cellKind");
    EXPECT_EQ(options.assignments[0].index, 54);
    EXPECT_EQ(options.assignments[0].value, 5);
    EXPECT_STREQ(options.assignments[1].field->name, "score");
    EXPECT_EQ(options.assignments[1].value, -3);
    EXPECT_EQ(options.closeAt, 7);
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[0].pass, 60);
    // Only the first colon separates the pass from the file: "60:/tmp/a:b.png" splits into 60 and
    // "/tmp/a:b.png", and the second colon stays in the name.
    EXPECT_EQ(options.shots[0].file, "/tmp/a:b.png");
    EXPECT_EQ(options.shots[1].pass, 2);
    EXPECT_EQ(options.stateFile, "s.txt");
    EXPECT_EQ(options.traceFile, "t.txt");
}

// --keep takes no value, wherever it stands.
TEST(ReplayOptions, KeepStandsAlone) {
    ReplayOptions options;
    std::string error;
    // --keep stands between two options that take values. If it took one as well, it would swallow
    // "--seed" and leave "2" as a stray word.
    ASSERT_TRUE(ParseReplayOptions({"--frames", "5", "--keep", "--seed", "2"}, options, error))
        << error;
    EXPECT_TRUE(options.keep);
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.seed, 2u);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // Kept short where only the option at fault matters, and longer where the reason has to be
    // named too.
    const char* message;  // a part of the error message
};

class ReplayBadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(ReplayBadOptions, AreRefusedWithAMessage) {
    ReplayOptions options;
    std::string error;
    EXPECT_FALSE(ParseReplayOptions(GetParam().args, options, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The numeric rows sit just past the limits: 2147483648 is one more than a signed 32-bit value
// holds, and 4294967296 is one more than the largest seed. An index beyond the array is answered
// with its range, so stock[4] gets "index 0..3", while stock[-1] already fails as a malformed
// assignment. The last row has two options that are refused only as a pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayBadOptions,
    testing::Values(BadCase{"UnknownOption", {"--fast"}, "unknown option '--fast'"},
                    BadCase{"StrayWord", {"game"}, "unknown option 'game'"},
                    BadCase{"MissingValue", {"--frames"}, "--frames needs a value"},
                    BadCase{"NegativeFrames", {"--frames", "-1"}, "--frames"},
                    BadCase{"WordForFrames", {"--frames", "ten"}, "--frames"},
                    BadCase{"TrailingJunk", {"--frames", "10x"}, "--frames"},
                    BadCase{"PlusSign", {"--frames", "+3"}, "--frames"},
                    BadCase{"TooManyFrames", {"--frames", "2147483648"}, "--frames"},
                    BadCase{"NegativeSeed", {"--seed", "-1"}, "--seed"},
                    BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "--seed"},
                    BadCase{"CloseAtZero", {"--close-at", "0"}, "--close-at"},
                    BadCase{"ShotWithoutFile", {"--shot", "5"}, "--shot"},
                    BadCase{"ShotEmptyFile", {"--shot", "5:"}, "--shot"},
                    BadCase{"ShotPassZero", {"--shot", "0:a.png"}, "--shot"},
                    BadCase{"EmptyDir", {"--dir", ""}, "--dir"},
                    BadCase{"EmptyState", {"--state", ""}, "--state"},
                    BadCase{"UnknownField", {"--set", "lives=3"}, "no game state field 'lives'"},
                    BadCase{"NoEquals", {"--set", "score"}, "bad field assignment"},
                    BadCase{"NoValue", {"--set", "score="}, "bad field assignment"},
                    BadCase{"ValueTooLarge", {"--set", "score=2147483648"}, "bad field assignment"},
                    BadCase{"ArrayWithoutIndex", {"--set", "cellKind=5"}, "index 0..99"},
                    BadCase{"IndexPastTheEnd", {"--set", "stock[4]=1"}, "index 0..3"},
                    BadCase{"NegativeIndex", {"--set", "stock[-1]=1"}, "bad field assignment"},
                    BadCase{"IndexOnAPlainField", {"--set", "score[0]=1"}, "takes no index"},
                    BadCase{"UnclosedIndex", {"--set", "stock[1=1"}, "bad field assignment"},
                    BadCase{
                        "KeepAndRecord", {"--keep", "--record", "a.bxr"}, "do not go together"}),
    CaseName());

// Two assignments to the same element show the order: 500 is written first and 700 replaces it.
// Element 0 keeps its zero, so the index reaches only its own element.
TEST(ReplayFieldAssignment, AppliesInOrder) {
    // Sized beforehand, because each parse fills an element that already exists.
    std::vector<FieldAssignment> assignments(2);
    std::string error;
    ASSERT_TRUE(ParseFieldAssignment("highScores[1]=500", assignments[0], error));
    ASSERT_TRUE(ParseFieldAssignment("highScores[1]=700", assignments[1], error));
    GameState state{};
    ApplyFieldAssignments(assignments, state);
    EXPECT_EQ(state.highScores[1], 700);
    EXPECT_EQ(state.highScores[0], 0);
}

}  // namespace
