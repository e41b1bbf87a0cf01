// The game's options: what each good line asks for, and that each bad one is refused with the
// usage on stderr and nothing on stdout.
#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

struct Outcome {
    CommandLineOutcome outcome;
    CommandLine line;
    std::string out;
    std::string err;
};

Outcome Read(std::vector<std::string> words) {
    words.insert(words.begin(), "brumblox");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    Outcome result{};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    result.outcome = ReadCommandLine(static_cast<int>(words.size()), argv.data(), result.line);
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    return result;
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> words;
    const char* says;  // what the first line of stderr names
};

class RefusedLineTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLineTest, PrintsUsageOnStderrOnly) {
    const Outcome result = Read(GetParam().words);
    EXPECT_EQ(result.outcome, CommandLineOutcome::Refused);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Usage: brumblox"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLineTest,
    testing::Values(
        RefusedCase{"UnknownOption", {"--fast"}, "unknown option --fast"},
        RefusedCase{"UnknownShortOption", {"-x"}, "unknown option -x"},
        RefusedCase{"ScaleMissing", {"--window-scale"}, "a value is missing after --window-scale"},
        RefusedCase{"ScaleZero", {"--window-scale", "0"}, "1 to 8, not 0"},
        RefusedCase{"ScaleNine", {"--window-scale=9"}, "1 to 8, not 9"},
        RefusedCase{"ScaleNotANumber", {"--window-scale", "2x"}, "1 to 8, not 2x"},
        RefusedCase{"ScaleNegative", {"--window-scale", "-1"}, "1 to 8, not -1"},
        RefusedCase{"ScaleHuge", {"--window-scale", "99999999999"}, "1 to 8, not 99999999999"},
        RefusedCase{"WatchMissing", {"--watch"}, "a value is missing after --watch"},
        RefusedCase{"WatchEmpty", {"--watch="}, "--watch needs a replay file"},
        RefusedCase{"SettingsEmpty", {"--settings", ""}, "--settings needs a file name"},
        RefusedCase{"WatchBestBadMode", {"--watch-best", "daily"}, "normal or long, not daily"},
        RefusedCase{"WatchTwoWays", {"--watch", "a.bxr", "--watch-best", "long"}, "cannot go"},
        RefusedCase{"DailyWhileWatching", {"--daily", "--watch", "a.bxr"}, "--daily plays"},
        RefusedCase{"StrayArgument", {"game.bxr"}, "unexpected argument game.bxr"},
        RefusedCase{"HelpWithABadOption", {"--help", "--bogus"}, "unknown option --bogus"}),
    CaseName());

struct PlayCase {
    const char* name;
    std::vector<std::string> words;
    CommandLine expected;
};

CommandLine Line(bool fullscreen, int scale, bool mute, const char* settings, const char* watch,
                 const char* best, bool daily) {
    return CommandLine{fullscreen, scale, mute, settings, watch, best, daily};
}

class PlayLineTest : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayLineTest, AsksForWhatItSays) {
    const Outcome result = Read(GetParam().words);
    const CommandLine& want = GetParam().expected;
    ASSERT_EQ(result.outcome, CommandLineOutcome::Play) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(result.line.fullscreen, want.fullscreen);
    EXPECT_EQ(result.line.windowScale, want.windowScale);
    EXPECT_EQ(result.line.mute, want.mute);
    EXPECT_EQ(result.line.settingsFile, want.settingsFile);
    EXPECT_EQ(result.line.watchFile, want.watchFile);
    EXPECT_EQ(result.line.watchBest, want.watchBest);
    EXPECT_EQ(result.line.daily, want.daily);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayLineTest,
    testing::Values(
        PlayCase{"Nothing", {}, Line(false, 0, false, "", "", "", false)},
        PlayCase{"Fullscreen", {"--fullscreen"}, Line(true, 0, false, "", "", "", false)},
        PlayCase{"ScaleOne", {"--window-scale", "1"}, Line(false, 1, false, "", "", "", false)},
        PlayCase{
            "ScaleEightJoined", {"--window-scale=8"}, Line(false, 8, false, "", "", "", false)},
        PlayCase{"Mute", {"--mute"}, Line(false, 0, true, "", "", "", false)},
        PlayCase{
            "Settings", {"--settings", "my.ini"}, Line(false, 0, false, "my.ini", "", "", false)},
        PlayCase{"Daily", {"--daily"}, Line(false, 0, false, "", "", "", true)},
        PlayCase{"Watch", {"--watch", "g.bxr"}, Line(false, 0, false, "", "g.bxr", "", false)},
        PlayCase{"WatchBestNormal",
                 {"--watch-best", "normal"},
                 Line(false, 0, false, "", "", "normal", false)},
        PlayCase{
            "WatchBestLong", {"--watch-best=long"}, Line(false, 0, false, "", "", "long", false)},
        PlayCase{"Abbreviated", {"--full", "--mu"}, Line(true, 0, true, "", "", "", false)},
        PlayCase{"Together",
                 {"--mute", "--window-scale", "3", "--fullscreen", "--watch", "x"},
                 Line(true, 3, true, "", "x", "", false)}),
    CaseName());

TEST(AnsweredLineTest, HelpAndVersionGoToStdoutAndEndTheRun) {
    const Outcome help = Read({"--help"});
    EXPECT_EQ(help.outcome, CommandLineOutcome::Done);
    EXPECT_EQ(help.out.rfind("Usage: brumblox", 0), 0u);
    EXPECT_NE(help.out.find("--watch-best MODE"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const Outcome version = Read({"--version"});
    EXPECT_EQ(version.outcome, CommandLineOutcome::Done);
    EXPECT_EQ(version.out, "brumblox 1.02\n");
    EXPECT_EQ(version.err, "");
}

TEST(AnsweredLineTest, ReadsAFreshLineEachCall) {
    EXPECT_EQ(Read({"--bogus"}).outcome, CommandLineOutcome::Refused);
    EXPECT_EQ(Read({"--mute"}).outcome, CommandLineOutcome::Play);
}

}  // namespace
