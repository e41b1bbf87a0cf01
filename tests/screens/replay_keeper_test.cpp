// Keeping the games played in replays/: twenty-five games leave the last twenty and the games
// behind the standing scores, each kept file is the recorded game and plays back, and a replay
// that cannot be written costs nothing else.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/player_file.h"
#include "game/game_state.h"
#include "kit/back_buffer.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "screens/high_score_file.h"
#include "screens/kept_replays.h"
#include "screens/replay_keeper.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay_record.h"
#include "tools/replay/replay_verify.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp writes the final name over the X's, so it needs a buffer it may change and not a
// literal. Each call makes a new empty directory, which keeps the tests from seeing each other's
// files.
fs::path ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "brumblox-keep-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The normal test game, played to the end of its ranking with the recorder around each pass,
// in a directory that sees the game's assets through links.
ReplayFile RecordTheNormalTestGame(const fs::path& dir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(BRUMBLOX_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        // Names starting with hs are left out: through a link the recorded game would read, and
        // could overwrite, score tables in the game's own directory.
        if (name.rfind("hs", 0) != 0) fs::create_symlink(entry.path(), dir / name);
    }
    std::ifstream script(std::string(BRUMBLOX_SOURCE_DIR) + "/tests/replays/normal_game.keys");
    HeadlessSetup setup;
    setup.seed = 3;
    setup.frames = 9000;
    std::string error;
    const std::string text{std::istreambuf_iterator<char>(script), {}};
    EXPECT_TRUE(ParseKeyScript(text, setup.keys, error)) << error;
    // Presses start at 6500 and come every 100 passes, the last at 8900, since the bound keeps
    // each one inside the 9000 passes. The gaps let Enter go up again between them.
    for (int32_t pass = 6500; pass + 5 <= setup.frames; pass += 100)  // through result and ranking
        setup.keys.push_back({pass, pass + 5, {KeyEnter}});
    // The game finds its files relative to the current directory, so the run has to happen inside
    // dir, and the caller's directory is put back afterwards.
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    // The game state is global, so it is cleared to keep an earlier test from leaking into the
    // recording.
    std::memset(&game, 0, sizeof game);
    HeadlessConfigure(setup);
    SkipDrawing(true);
    ReplayFile replay;
    bool recorded = false;
    RunRecordedGame({}, replay, recorded);
    SkipDrawing(false);
    fs::current_path(previous);
    // A fatal check cannot be used in a function that returns a value, so a bad recording is noted
    // here and the replay is still returned.
    EXPECT_TRUE(recorded && replay.finished);
    return replay;
}

// A file that cannot be opened gives an empty vector and no error.
std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Playing the game is the slow part, so it is recorded once for the suite and the tests alter
// copies of it. ReplayKeeperFault inherits this setup and is a suite of its own, so it records
// again. Each test works in a fresh directory made current, because the code under test uses
// relative names.
class ReplayKeeper : public testing::Test {
protected:
    static void SetUpTestSuite() {
        gameDir_ = new fs::path(ScratchDirectory());
        played_ = new ReplayFile(RecordTheNormalTestGame(*gameDir_));
    }
    static void TearDownTestSuite() {
        // This removes the links themselves and leaves the assets they point to.
        fs::remove_all(*gameDir_);
        delete played_;
        delete gameDir_;
    }
    ReplayKeeper() : dir_(ScratchDirectory()), previous_(fs::current_path()) {
        fs::current_path(dir_);
    }
    // Runs even when a test stops at a failed ASSERT, so replaced steps or a switched-off setting
    // do not reach the next test. The current directory is left before it is deleted.
    ~ReplayKeeper() override {
        SetPlayerFileSteps(RealPlayerFileSteps());
        SetPlayerFilesKept(true);
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    // The kept replays, decoded, by file name.
    static std::vector<std::pair<std::string, ReplayFile>> KeptReplays() {
        std::vector<std::pair<std::string, ReplayFile>> kept;
        // Iterating over a missing directory would throw, and nothing kept yet is a valid answer.
        if (!fs::exists(KeptReplayDirectory)) return kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(KeptReplayDirectory)) {
            const std::vector<uint8_t> bytes = FileBytes(entry.path());
            ReplayFile replay;
            // Each file found has to decode, so a stray or half-written one fails whichever test
            // asks for the list. The order of the list is not defined.
            EXPECT_EQ(DecodeReplay(bytes.data(), bytes.size(), replay), ReplayAccepted);
            kept.emplace_back(entry.path().filename().string(), replay);
        }
        return kept;
    }

    static fs::path* gameDir_;
    static ReplayFile* played_;
    fs::path dir_;
    fs::path previous_;
};
fs::path* ReplayKeeper::gameDir_ = nullptr;
ReplayFile* ReplayKeeper::played_ = nullptr;

// As the ranking does: the score goes into its mode's table when it beats a line.
void Rank(int32_t table[HighScoreEntries], int32_t score) {
    for (int32_t line = 0; line < HighScoreEntries; ++line) {
        // A tie moves on to the next line, so an equal score ranks below the standing one. From
        // 9100, 5, 0 a 9000 passes the first line, pushes 5 down and gives 9100, 9000, 5.
        if (score <= table[line]) continue;
        // Works from the bottom up, so each line is copied before it is overwritten and the last
        // one drops out.
        for (int32_t below = HighScoreEntries - 1; below > line; --below)
            table[below] = table[below - 1];
        table[line] = score;
        return;
    }
}

// Games 5 to 24 are the last twenty. Of the five before them, 9100 and 9000 stand in the normal
// table and 8200 in the long one, so just games 2 and 3, with 5 and 6, may be deleted and 23
// remain.
TEST_F(ReplayKeeper, TwentyFiveGamesLeaveTheLastTwentyAndTheThreeBestOfEachMode) {
    int32_t tables[2][HighScoreEntries] = {{0, 0, 0}, {0, 0, 0}};
    // games alternate normal and long; of the five oldest, 0, 1 and 4 hold standing scores
    const int32_t scores[25] = {9100, 8200, 5,  6,  9000, 8100, 8900, 8000, 10, 20, 30, 40, 50,
                                60,   70,   80, 90, 15,   25,   35,   45,   55, 65, 75, 85};
    std::set<std::pair<int32_t, int32_t>> expected;  // (mode, score)
    for (int32_t i = 0; i < 25; ++i) {
        ReplayFile replay = *played_;
        replay.date += 20 * i;  // three games a minute: turns order them within it
        replay.mode = i % 2;
        replay.score = scores[i];
        Rank(tables[replay.mode], replay.score);
        // The table is written before the replay is kept. KeepRecordedGame gets no scores but the
        // replay's own, so the standing ones have to come from these files.
        ASSERT_TRUE(WriteHighScoreFile(replay.mode == ModeLong ? "hs2.dat" : "hs.dat",
                                       tables[replay.mode]));
        ASSERT_TRUE(KeepRecordedGame(replay));
        if (i != 2 && i != 3) expected.insert({replay.mode, replay.score});
    }
    // No score occurs twice within a mode, so the set loses no game.
    std::set<std::pair<int32_t, int32_t>> kept;
    for (const auto& [name, replay] : KeptReplays()) {
        EXPECT_EQ(name.find(replay.mode == ModeLong ? "_long_" : "_normal_"), 15u) << name;
        kept.insert({replay.mode, replay.score});
    }
    EXPECT_EQ(kept, expected);
}

// The game the page offers for each mode: the best kept one, found from any directory.
TEST_F(ReplayKeeper, TheBestGameOfEachModeIsFoundFromAnyDirectory) {
    // The best game is the middle one, so picking the newest or the oldest would fail.
    const int32_t scores[3] = {400, 900, 650};
    for (int32_t i = 0; i < 3; ++i) {
        ReplayFile replay = *played_;
        replay.date += 100 * i;
        replay.score = scores[i];
        ASSERT_TRUE(KeepRecordedGame(replay));
    }
    ReplayFile best = *played_;
    best.date += 100;
    best.score = 900;
    const std::string here = fs::current_path().string();
    const std::string bestPath = std::string(KeptReplayDirectory) + "/" + KeptReplayName(best);
    EXPECT_EQ(BestKeptReplayIn(here, ModeNormal), here + "/" + bestPath);
    EXPECT_EQ(BestKeptReplayIn(here, ModeLong), "");
    // With the 900 gone the answer must change to 650, which shows that the search looks at the
    // files present now.
    ASSERT_TRUE(RemovePlayerFile(bestPath.c_str()));
    EXPECT_NE(BestKeptReplayIn(here, ModeNormal).find("_normal_650.bxr"), std::string::npos);
}

TEST_F(ReplayKeeper, AKeptGameIsTheGamePlayedAndPlaysBack) {
    ASSERT_TRUE(KeepRecordedGame(*played_));
    const auto kept = KeptReplays();
    // Must stop the test here, since the lines below index the first entry.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].first, KeptReplayName(*played_));
    const std::vector<uint8_t> bytes = FileBytes(fs::path(KeptReplayDirectory) / kept[0].first);
    EXPECT_EQ(bytes, EncodeReplay(*played_));
    // Playing back needs the game's assets, and those are linked in gameDir_, not in this test's
    // directory.
    const VerifyOutcome outcome = VerifyReplayBytes(bytes, gameDir_->string(), false);
    EXPECT_EQ(outcome.verdict, VerifyVerdict::Verified) << outcome.line;
}

// The mark has to be in both places: in the name for whoever lists the directory, and in the
// decoded data.
TEST_F(ReplayKeeper, AnUnfinishedGameIsKeptAndMarked) {
    ReplayFile unfinished = *played_;
    unfinished.finished = false;
    ASSERT_TRUE(KeepRecordedGame(unfinished));
    const auto kept = KeptReplays();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].first.find("_unfinished"), std::string::npos);
    EXPECT_FALSE(kept[0].second.finished);
}

// Fails before a temporary file exists, while FailToWrite below leaves one that has to be cleaned
// up.
int FailToCreate(char*) {
    errno = ENOSPC;
    return -1;
}

long FailToWrite(int, const void*, unsigned long) {
    errno = ENOSPC;
    return -1;
}

struct FaultCase {
    std::string name;
    bool replaysIsAFile;  // something that is no directory has the name
    PlayerFileSteps steps;
};

class ReplayKeeperFault : public ReplayKeeper, public testing::WithParamInterface<FaultCase> {};

// The score table is on disk before the fault is set, so any change to it comes from the failed
// keeping.
TEST_P(ReplayKeeperFault, LosesNoScoreAndKeepsNothingHalfWritten) {
    const int32_t table[HighScoreEntries] = {9000, 800, 70};
    ASSERT_TRUE(WriteHighScoreFile("hs.dat", table));
    const std::vector<uint8_t> scores = FileBytes("hs.dat");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the attempt.
    if (GetParam().replaysIsAFile) std::ofstream(KeptReplayDirectory) << "mine";
    SetPlayerFileSteps(GetParam().steps);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KeepRecordedGame(*played_));
    const std::string said = testing::internal::GetCapturedStderr();
    // One line break means one line of report, whatever its wording.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    SetPlayerFileSteps(RealPlayerFileSteps());
    EXPECT_EQ(FileBytes("hs.dat"), scores);
    if (!GetParam().replaysIsAFile) {
        // The directory itself may stay after a failed write. With a plain file under that name
        // there is none to look into, so that case is left out.
        EXPECT_TRUE(fs::is_empty(KeptReplayDirectory));  // no temporary left either
    }
    // the next game is kept once writing works again
    if (!GetParam().replaysIsAFile) {
        EXPECT_TRUE(KeepRecordedGame(*played_));
    }
}

const PlayerFileSteps kRealSteps = RealPlayerFileSteps();

// The two failing cases change one step each and keep the real other one. The first case runs with
// real steps, because the file in the way is fault enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayKeeperFault,
    testing::Values(FaultCase{"ReplaysIsAFile", true, kRealSteps},
                    FaultCase{"NoTemporaryCanBeMade", false, {FailToCreate, kRealSteps.write}},
                    FaultCase{"TheWriteFails", false, {kRealSteps.createTemp, FailToWrite}}),
    [](const auto& info) { return info.param.name; });

// Not even the replays directory may appear, and stderr stays empty, unlike the one line that a
// failed write gives.
TEST_F(ReplayKeeper, NothingIsWrittenWhilePlayerFilesAreNotKept) {
    SetPlayerFilesKept(false);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KeepRecordedGame(*played_));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
