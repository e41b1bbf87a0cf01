// The ranking screen: placing the score against the mode's file or defaults, what is written
// and when, and the frames of the prompt, the Enter and the curtain back to the title.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "base/player_file.h"
#include "kit/kit.h"
#include "screens/high_score_save.h"
#include "screens/screens.h"
#include "tests/screens/screen_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Table = std::array<int32_t, 3>;

// Copies the three entries into one value, so that a check can compare a whole table at once.
Table HighScores() { return {game.highScores[0], game.highScores[1], game.highScores[2]}; }

// A score, the file it meets and what must hold afterwards. The result counts down from the best
// line: row 0 gives 3, row 1 gives 2, row 2 gives 1, and 9 stands for no place. With a result of 9
// the rankRow is a filler 0 that the test does not compare.
struct PlaceCase {
    const char* name;
    GameMode mode;
    std::optional<Bytes> fileBefore;  // none: no file
    int32_t score;
    Table table;
    int32_t rankResult;
    int32_t rankRow;
    // None means the file must still be absent. A table that was not beaten is given here again in
    // full, because its file has to survive unchanged.
    std::optional<Bytes> fileAfter;
};

class RankingTest : public ScreenTest {};

class RankingPlaceTest : public ScreenTest, public testing::WithParamInterface<PlaceCase> {};

// RecordHighScore is called directly with no frame run, so its sound is logged under frame 0. The
// mode has to be set before that call, since it decides between hs.dat and hs2.dat.
TEST_P(RankingPlaceTest, PlacesTheScoreAndSavesWhenItPlaced) {
    const PlaceCase& place = GetParam();
    const char* name = place.mode == ModeLong ? "hs2.dat" : "hs.dat";
    if (place.fileBefore) WriteBytes(scratch.File(name), *place.fileBefore);
    Start(SceneRanking);
    game.mode = place.mode;
    game.score = place.score;
    RecordHighScore();
    EXPECT_EQ(HighScores(), place.table);
    EXPECT_EQ(game.rankResult, place.rankResult);
    if (place.rankResult != 9) {
        EXPECT_EQ(game.rankRow, place.rankRow);
    }
    // A score that ranks nowhere is silent: the log of frame 0 must then be empty.
    std::vector<std::string> sound;
    if (place.rankResult != 9) sound.push_back("0 PlaySound sndBonus");
    EXPECT_EQ(Calls(0, 0), sound);
    if (place.fileAfter) {
        EXPECT_EQ(ReadBytes(scratch.File(name)), *place.fileAfter);
    } else {
        EXPECT_FALSE(std::filesystem::exists(scratch.File(name)));
    }
    EXPECT_EQ(scratch.Names().size(), place.fileAfter ? 1u : 0u);  // no temporary file left
}

// With no file the normal table starts as 30000, 10000, 5000. 12000 does not beat 30000 but beats
// 10000, so it takes row 1, 10000 moves down and 5000 drops out. A tie ranks below the score it
// equals: 80000 in the long mode goes under the standing 80000, while 5000 ties with the last line
// and has nowhere to go. The file of fifteen bytes loses its last three when the new table is
// written over it.
INSTANTIATE_TEST_SUITE_P(Scores, RankingPlaceTest,
                         testing::Values(PlaceCase{"NoFileSecondPlace",
                                                   ModeNormal,
                                                   std::nullopt,
                                                   12000,
                                                   {30000, 12000, 10000},
                                                   2,
                                                   1,
                                                   TableBytes(30000, 12000, 10000)},
                                         PlaceCase{"NoFileTieWithThirdPlacesNowhere",
                                                   ModeNormal,
                                                   std::nullopt,
                                                   5000,
                                                   {30000, 10000, 5000},
                                                   9,
                                                   0,
                                                   std::nullopt},
                                         PlaceCase{"NoFileZeroPlacesNowhere",
                                                   ModeNormal,
                                                   std::nullopt,
                                                   0,
                                                   {30000, 10000, 5000},
                                                   9,
                                                   0,
                                                   std::nullopt},
                                         PlaceCase{"NoFileThirdPlace",
                                                   ModeNormal,
                                                   std::nullopt,
                                                   5001,
                                                   {30000, 10000, 5001},
                                                   1,
                                                   2,
                                                   TableBytes(30000, 10000, 5001)},
                                         PlaceCase{"LongNoFileFirstPlace",
                                                   ModeLong,
                                                   std::nullopt,
                                                   90000,
                                                   {90000, 80000, 25000},
                                                   3,
                                                   0,
                                                   TableBytes(90000, 80000, 25000)},
                                         PlaceCase{"LongTieWithFirstGoesSecond",
                                                   ModeLong,
                                                   std::nullopt,
                                                   80000,
                                                   {80000, 80000, 25000},
                                                   2,
                                                   1,
                                                   TableBytes(80000, 80000, 25000)},
                                         PlaceCase{"FileTableUsed",
                                                   ModeNormal,
                                                   TableBytes(700, 600, 500),
                                                   650,
                                                   {700, 650, 600},
                                                   2,
                                                   1,
                                                   TableBytes(700, 650, 600)},
                                         PlaceCase{"FileTableNotBeatenStaysAsItIs",
                                                   ModeNormal,
                                                   TableBytes(700, 600, 500),
                                                   400,
                                                   {700, 600, 500},
                                                   9,
                                                   0,
                                                   TableBytes(700, 600, 500)},
                                         PlaceCase{"LongerFileReadByItsFirst12Bytes",
                                                   ModeNormal,
                                                   Bytes{0xE8, 0x03, 0, 0, 0xC8, 0, 0, 0, 0x64, 0,
                                                         0, 0, 0xAA, 0xBB, 0xCC},
                                                   300,
                                                   {1000, 300, 200},
                                                   2,
                                                   1,
                                                   TableBytes(1000, 300, 200)},
                                         PlaceCase{"FileAtTheTopOfTheCounter",
                                                   ModeNormal,
                                                   TableBytes(999999, 999999, 999999),
                                                   999999,
                                                   {999999, 999999, 999999},
                                                   9,
                                                   0,
                                                   TableBytes(999999, 999999, 999999)}),
                         [](const auto& info) { return std::string(info.param.name); });

// If the long mode read hs.dat, 100 would beat the 3, 2, 1 in it. The expected table is the long
// defaults instead, none of which 100 beats.
TEST_F(RankingTest, ModesKeepSeparateFiles) {
    WriteBytes(scratch.File("hs.dat"), TableBytes(3, 2, 1));
    Start(SceneRanking);
    game.mode = ModeLong;
    game.score = 100;
    RecordHighScore();
    EXPECT_EQ(HighScores(), (Table{80000, 25000, 5000}));
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat")), TableBytes(3, 2, 1));
}

// A file the game could not have written: the screen ranks against the defaults; when the score
// places, the file is kept beside the fresh table under a name of its own.
struct DamagedCase {
    const char* name;
    Bytes file;
    int32_t score;
    Table table;
    int32_t rankResult;
    // The whole listing of the directory, compared in order, so a stray temporary file or a
    // missing copy fails the case.
    std::vector<std::string> namesAfter;
};

class RankingDamagedTest : public ScreenTest, public testing::WithParamInterface<DamagedCase> {};

// The damage is reported on stderr whether or not the score places. The old bytes are set aside
// just when it does, because that is when hs.dat gets a new table.
TEST_P(RankingDamagedTest, RanksAgainstTheDefaultsAndKeepsTheFile) {
    const DamagedCase& damaged = GetParam();
    WriteBytes(scratch.File("hs.dat"), damaged.file);
    Start(SceneRanking);
    // It has to vanish: each expected table is built from 30000, 10000, 5000, so a 777 left in the
    // result would mean the defaults had not replaced the old entries.
    game.highScores[1] = 777;  // what a ranking of the other mode may have left
    game.score = damaged.score;
    testing::internal::CaptureStderr();
    RecordHighScore();
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(HighScores(), damaged.table);
    EXPECT_EQ(game.rankResult, damaged.rankResult);
    EXPECT_NE(errors.find("hs.dat: damaged"), std::string::npos) << errors;
    EXPECT_EQ(scratch.Names(), damaged.namesAfter);
    // A damaged file alone is no lost save: either the score did not place and there was nothing
    // to save, or the fresh table was written.
    EXPECT_FALSE(HighScoreSaveLost());
    // Without a place nothing is renamed, so the damaged bytes are still under hs.dat when the
    // screen is next visited.
    if (damaged.rankResult == 9) {
        EXPECT_EQ(ReadBytes(scratch.File("hs.dat")), damaged.file);
    } else {
        EXPECT_EQ(ReadBytes(scratch.File("hs.dat")),
                  TableBytes(damaged.table[0], damaged.table[1], damaged.table[2]));
        EXPECT_EQ(ReadBytes(scratch.File("hs.dat.damaged")), damaged.file);
        EXPECT_NE(errors.find("kept as hs.dat.damaged"), std::string::npos) << errors;
    }
}

// The two ways a case can end: the damaged file alone when the score did not place, or the new
// table with the old bytes beside it when it did.
const std::vector<std::string> OnlyTheFile{"hs.dat"};
const std::vector<std::string> FileAndCopy{"hs.dat", "hs.dat.damaged"};

// Each file fails in its own way: too short, empty, a negative score, a score far above 999999, or
// lines not in falling order. The scores show that the defaults are used. A 0 would beat the -7 of
// the negative table but beats no default, so it gets 9. 6000 would lead the table 1, 2, 3, yet
// against the defaults it beats just the 5000 and takes the last line, result 1.
INSTANTIATE_TEST_SUITE_P(
    Files, RankingDamagedTest,
    testing::Values(
        DamagedCase{"ShortNotBeaten",
                    Bytes{0x10, 0x27, 0, 0, 0x05, 0x01},
                    0,
                    {30000, 10000, 5000},
                    9,
                    OnlyTheFile},
        DamagedCase{"ShortBeaten", Bytes{0x10, 0x27}, 20000, {30000, 20000, 10000}, 2, FileAndCopy},
        DamagedCase{"EmptyBeaten", Bytes{}, 40000, {40000, 30000, 10000}, 3, FileAndCopy},
        DamagedCase{"NegativeNotBeatenByZero",
                    TableBytes(50, 20, -7),
                    0,
                    {30000, 10000, 5000},
                    9,
                    OnlyTheFile},
        DamagedCase{"HugeScoresBeaten",
                    TableBytes(18061015, -1788959144, 3),
                    12000,
                    {30000, 12000, 10000},
                    2,
                    FileAndCopy},
        DamagedCase{
            "NotBestFirstBeaten", TableBytes(1, 2, 3), 6000, {30000, 10000, 6000}, 1, FileAndCopy}),
    [](const auto& info) { return std::string(info.param.name); });

// Both files are too short to be tables, and their single bytes tell them apart: 2 is the older
// copy and must stay, 1 is the file met now and moves to the next name, ending in .2.
TEST_F(RankingTest, EarlierDamagedCopyIsNeverReplaced) {
    WriteBytes(scratch.File("hs.dat"), Bytes{1});
    WriteBytes(scratch.File("hs.dat.damaged"), Bytes{2});
    Start(SceneRanking);
    game.score = 20000;
    RecordHighScore();
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat.damaged")), Bytes{2});
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat.damaged.2")), Bytes{1});
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat")), TableBytes(30000, 20000, 10000));
}

// Something named like the file that cannot be read may still be the player's: it is left
// alone even when the score places, while the screen shows the defaults with the new entry.
TEST_F(RankingTest, UnreadableFileIsLeftAlone) {
    // A directory under this name exists but cannot be read as a file, which is neither a missing
    // file nor a damaged table. The file inside it shows whether the directory was emptied or
    // replaced.
    std::filesystem::create_directory(scratch.File("hs.dat"));
    WriteBytes(scratch.File("hs.dat/keep"), TableBytes(1, 2, 3));
    Start(SceneRanking);
    game.score = 50000;
    RecordHighScore();
    EXPECT_EQ(HighScores(), (Table{50000, 30000, 10000}));
    EXPECT_EQ(game.rankResult, 3);
    EXPECT_EQ(Calls(0, 0), std::vector<std::string>{"0 PlaySound sndBonus"});
    EXPECT_TRUE(std::filesystem::is_directory(scratch.File("hs.dat")));
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat/keep")), TableBytes(1, 2, 3));
    // One name means that no temporary file stayed behind and that the directory was not set aside
    // as a damaged file would be.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hs.dat"});
    // The score placed but could not be stored, so the loss has to be flagged even though no write
    // was made to fail.
    EXPECT_TRUE(HighScoreSaveLost());
}

// The steps of a write, failing where a full disk or a locked directory would fail them.
int RefuseTemp(char*) {
    // The errno set here is what the report turns into text, so it must match the reason listed in
    // the case.
    errno = EACCES;
    return -1;
}

// The first call writes 5 of the 12 bytes; the rest finds the disk full.
long WriteFiveBytesThenFail(int fd, const void* bytes, unsigned long count) {
    // The size tells the calls apart without a counter: a whole table is 12 bytes, so the retry
    // for the remaining 7 falls through to the error. A short write is not an error by itself, so
    // the writer has to go on with the rest before ENOSPC can be reported.
    if (count == 12) return write(fd, bytes, 5);
    errno = ENOSPC;
    return -1;
}

struct FailedWriteCase {
    const char* name;
    PlayerFileSteps steps;
    const char* reason;  // as stderr gives it
};

class RankingFailedWriteTest : public ScreenTest,
                               public testing::WithParamInterface<FailedWriteCase> {
protected:
    // The steps stay replaced until they are set again, so without this the tests that follow
    // would fail to write as well.
    void TearDown() override {
        SetPlayerFileSteps(RealPlayerFileSteps());
        ScreenTest::TearDown();
    }
};

// The entry in memory and the file part ways here: 850 goes between 900 and 800 and pushes out 700
// on the screen, while the file keeps 900, 800, 700.
TEST_P(RankingFailedWriteTest, KeepsTheOldTableAndShowsTheNewEntry) {
    WriteBytes(scratch.File("hs.dat"), TableBytes(900, 800, 700));
    Start(SceneRanking);
    game.score = 850;
    // Replaced this late so that the old table is already on disk and the failure falls on the
    // save alone.
    SetPlayerFileSteps(GetParam().steps);
    testing::internal::CaptureStderr();
    RecordHighScore();
    // The text is compared in full, so one failure must give exactly one line and nothing else.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("brumblox: hs.dat: the new score could not be saved: ") +
                  GetParam().reason + "\n");
    EXPECT_TRUE(HighScoreSaveLost());
    EXPECT_EQ(HighScores(), (Table{900, 850, 800}));
    EXPECT_EQ(game.rankResult, 2);
    EXPECT_EQ(Calls(0, 0), std::vector<std::string>{"0 PlaySound sndBonus"});
    EXPECT_EQ(ReadBytes(scratch.File("hs.dat")), TableBytes(900, 800, 700));
    // Holds even when five bytes had already gone into the temporary file: it must be removed
    // after the failure.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hs.dat"});
}

// Each case breaks one step and keeps the real other one, so the reason on stderr shows which step
// failed.
INSTANTIATE_TEST_SUITE_P(Failures, RankingFailedWriteTest,
                         testing::Values(FailedWriteCase{"DirectoryRefusesNewFiles",
                                                         {RefuseTemp, RealPlayerFileSteps().write},
                                                         "Permission denied"},
                                         FailedWriteCase{"WriteFailsMidway",
                                                         {RealPlayerFileSteps().createTemp,
                                                          WriteFiveBytesThenFail},
                                                         "No space left on device"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game that keeps no player files (no player directory) writes nothing, not even a kept copy
// of a damaged file, and says so only on the screen: start-up said it on stderr once.
class RankingFilesNotKeptTest : public ScreenTest {
protected:
    // The setting outlives the test, so it is put back before the next one expects its files to be
    // written.
    void TearDown() override {
        SetPlayerFilesKept(true);
        ScreenTest::TearDown();
    }
};

TEST_F(RankingFilesNotKeptTest, WritesNothingAndShowsTheScoreIsNotSaved) {
    // One pass each for no file, a good table and a damaged one. The score of 40000 places in all
    // three, so each pass has something it would otherwise write.
    for (const std::vector<uint8_t>& before :
         {std::vector<uint8_t>{}, TableBytes(900, 800, 700), std::vector<uint8_t>{1, 2, 3}}) {
        std::filesystem::remove(scratch.File("hs.dat"));
        if (!before.empty()) WriteBytes(scratch.File("hs.dat"), before);
        Start(SceneRanking);
        game.score = 40000;
        SetPlayerFilesKept(false);
        testing::internal::CaptureStderr();
        RecordHighScore();
        std::string said = testing::internal::GetCapturedStderr();
        // Just the message of a failed save is ruled out, because the pass with the damaged file
        // may still report the damage.
        EXPECT_EQ(said.find("could not be saved"), std::string::npos) << said;
        EXPECT_TRUE(HighScoreSaveLost());
        // In the first pass there is no file and this compares two empty vectors. The count of
        // names below is what tells a missing file from an empty one.
        EXPECT_EQ(ReadBytes(scratch.File("hs.dat")), before);
        EXPECT_EQ(scratch.Names().size(), before.empty() ? 0u : 1u);
    }
}

// The first frame ranks and writes. The file is then deleted, so a second write in the next 50
// frames would bring it back, and a second ranking would add another sound.
TEST_F(RankingTest, LoadsAndWritesOnceAVisit) {
    Start(SceneRanking);
    game.score = 40000;
    RunFrames(1);
    EXPECT_EQ(game.rankResult, 3);
    std::filesystem::remove(scratch.File("hs.dat"));
    RunFrames(50);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("hs.dat")));
    EXPECT_EQ(Calls(1, 51), std::vector<std::string>{"1 PlaySound sndBonus"});
}

// Enter is down from frame 1 but has no effect for 64 frames. It needs no fresh press after that:
// still being held in frame 65 is enough.
TEST_F(RankingTest, EnterHeldFromTheStartClosesFromFrame65) {
    Start(SceneRanking, {Hold(1, 200, {KeyEnter})});
    game.score = 10;
    RunFrames(64);
    EXPECT_EQ(game.curtainClosing, 0);
    EXPECT_EQ(game.rankingFrames, 64);
    RunFrames(1);
    EXPECT_EQ(game.curtainClosing, 1);
    // The curtain moves in the same frame that starts it, by 6.
    EXPECT_EQ(game.fadeCounter, 6);
    EXPECT_EQ(Calls(65, 65), std::vector<std::string>{"65 PlaySound sndSelect"});
}

TEST_F(RankingTest, CurtainTakes61FramesAndReturnsToTheTitle) {
    // Enter for one frame starts the curtain. The second hold keeps Enter down and adds Space, to
    // show that neither key restarts or shortens it.
    Start(SceneRanking, {Hold(70, 70, {KeyEnter}), Hold(71, 130, {KeyEnter, KeySpace})});
    game.mode = ModeLong;
    game.score = 90000;
    RunFrames(129);
    EXPECT_EQ(game.scene, SceneRanking);
    // Frames 70 to 129 are 60 steps of 6, which makes 360. Frame 130 is the 61st and changes the
    // scene.
    EXPECT_EQ(game.fadeCounter, 360);
    // More than 66 frames have passed, even before the Enter, so the count stops climbing once it
    // has gone past the wait.
    EXPECT_EQ(game.rankingFrames, 66);
    EXPECT_EQ(Calls(71, 129), std::vector<std::string>{});  // Enter does nothing under it
    RunFrames(1);
    EXPECT_EQ(game.scene, SceneTitle);
    EXPECT_EQ(game.fadeCounter, 0);
    EXPECT_EQ(game.curtainClosing, 0);
    // From here to the score, the screen's own state goes back to its starting values, so the next
    // visit ranks again and does not show the old place.
    EXPECT_EQ(game.rankResult, 0);
    EXPECT_EQ(game.rankRow, 0);
    EXPECT_EQ(game.rankingPromptAlpha, 0);
    EXPECT_EQ(game.rankingPromptStep, 1);
    EXPECT_EQ(game.mode, ModeNormal);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(HighScores(), (Table{90000, 80000, 25000}));  // kept until the next visit
    // The calls are compared in order: the old music has to stop before the title's music starts.
    EXPECT_EQ(Calls(130, 130),
              (std::vector<std::string>{"130 PlaySound sndLanding", "130 PlaySound sndPuti",
                                        "130 HaltMusic", "130 StartMusic bgm\\bgm1.mid"}));
    RunFrames(1);
    EXPECT_EQ(game.fadeCounter, 6);  // the title fades in from the next frame
}

// Leaving the screen sets the alpha to 0 and the step to 1, so 81 and 6 after one frame show that
// the prompt does not wait for the 64 frames during which Enter is ignored.
TEST_F(RankingTest, PromptPulsesFromTheFirstFrame) {
    Start(SceneRanking);
    RunFrames(1);
    EXPECT_EQ(game.rankingPromptAlpha, 81);
    EXPECT_EQ(game.rankingPromptStep, 6);
}

}  // namespace
