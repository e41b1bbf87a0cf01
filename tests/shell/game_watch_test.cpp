// Watching a replay headless, pass by pass: each speed runs its number of passes a frame, a
// pause runs none and a step one, going back five seconds lands on the state a fresh watch has
// at that pass, and a watch played out ends as the recording did, against the table the replay
// carries while the player's own table on disk stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/player_file.h"
#include "game/game_state.h"
#include "game/game_state_fields.h"
#include "kit/headless/headless.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "kit/kit.h"
#include "kit/watch_controls.h"
#include "screens/high_score_file.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/game_watch.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay_record.h"

namespace fs = std::filesystem;

namespace {

// The player's own table, which the watched game must never see nor change: 12340 places
// against the replay's default table, not against this one.
constexpr int32_t kPlayersTable[3] = {90000, 80000, 70000};
constexpr int32_t kRecordedScore = 12340;

bool RunHeadlessWatchPass(bool /*shown*/) { return HeadlessBeginPass() && RunFrame(); }

class GameWatch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/brumblox-watch-test-XXXXXX";
        directory = mkdtemp(pattern);
        fs::copy(BRUMBLOX_GAME_DIR, directory);
        previous = fs::current_path();
        fs::current_path(directory);
        RecordGame();
        ASSERT_TRUE(WriteHighScoreFile("hs.dat", kPlayersTable));
    }
    static void TearDownTestSuite() {
        fs::current_path(previous);
        fs::remove_all(directory);
    }

    // The normal game's script to its result, Enter tapped through the result (the ranking
    // comes at pass 1200) and, 300 passes later, the ranking, with a score that places.
    static void RecordGame() {
        std::ifstream file(std::string(BRUMBLOX_SOURCE_DIR) + "/tests/replays/normal_game.keys");
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        HeadlessSetup setup;
        setup.seed = 3;
        setup.frames = 1700;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(text, setup.keys, error)) << error;
        for (int32_t pass : {1100, 1200, 1500}) setup.keys.push_back({pass, pass + 5, {KeyEnter}});
        std::memset(&game, 0, sizeof game);
        HeadlessConfigure(setup);
        bool recorded = false;
        const FieldAssignment score{FindGameStateField("score"), 0, kRecordedScore};
        ASSERT_EQ(RunRecordedGame({score}, replay, recorded), 0);
        ASSERT_TRUE(recorded);
        ASSERT_TRUE(replay.finished);
        fs::remove("hs.dat");
    }

    // As brumblox --watch starts: player files in memory, the game's start-up, the watching.
    static void StartWatch(const ReplayFile& watched = replay) {
        std::memset(&game, 0, sizeof game);
        RestartImageHandles();
        HeadlessConfigure(HeadlessSetup{});
        HoldPlayerFilesInMemory(true);
        ASSERT_EQ(GameStart(), 0);
        ASSERT_EQ(StartWatching(watched), ReplayAccepted);
    }

    void TearDown() override {
        StopWatching();
        GameStop();
        HoldPlayerFilesInMemory(false);
    }

    static void Frames(int32_t count) {
        for (int32_t frame = 0; frame < count; ++frame)
            ASSERT_TRUE(WatchFrame(RunHeadlessWatchPass));
    }

    // The state a fresh watch has after `passes` passes at 1x.
    static uint64_t FreshDigestAt(int32_t passes) {
        StopWatching();
        GameStop();
        StartWatch();
        Frames(passes);
        EXPECT_EQ(WatchedPass(), passes);
        return GameStateDigest();
    }

    static inline std::string directory;
    static inline fs::path previous;
    static inline ReplayFile replay;
};

struct SpeedCase {
    const char* name;
    int32_t fasterPresses;
    int32_t passesPerFrame;
};

class GameWatchSpeed : public GameWatch, public testing::WithParamInterface<SpeedCase> {};

TEST_P(GameWatchSpeed, EachFrameRunsTheSpeedsPassesAndReachesTheSameState) {
    StartWatch();
    for (int32_t press = 0; press < GetParam().fasterPresses; ++press)
        CommandWatch(WatchCommand::Faster);
    EXPECT_EQ(WatchSpeed(), GetParam().passesPerFrame);
    Frames(3);
    EXPECT_EQ(WatchedPass(), 3 * GetParam().passesPerFrame);
    const uint64_t watched = GameStateDigest();
    EXPECT_EQ(FreshDigestAt(3 * GetParam().passesPerFrame), watched);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameWatchSpeed,
                         testing::Values(SpeedCase{"Once", 0, 1}, SpeedCase{"Twice", 1, 2},
                                         SpeedCase{"FourTimes", 2, 4},
                                         SpeedCase{"EightTimes", 3, 8},
                                         SpeedCase{"RoundToOnce", 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWatch, PausedFramesRunNothingAndAStepRunsOnePass) {
    StartWatch();
    Frames(10);
    CommandWatch(WatchCommand::Pause);
    EXPECT_FALSE(WatchFrameRunsPasses());
    Frames(5);
    EXPECT_EQ(WatchedPass(), 10);
    CommandWatch(WatchCommand::Step);
    EXPECT_TRUE(WatchFrameRunsPasses());
    Frames(3);
    EXPECT_EQ(WatchedPass(), 11);
    for (int32_t step = 0; step < 3; ++step) CommandWatch(WatchCommand::Step);
    Frames(2);
    EXPECT_EQ(WatchedPass(), 13);  // one a frame
    Frames(2);
    EXPECT_EQ(WatchedPass(), 14);
    CommandWatch(WatchCommand::Faster);  // the speed waits for the pause to end
    Frames(2);
    EXPECT_EQ(WatchedPass(), 14);
    CommandWatch(WatchCommand::Pause);
    Frames(1);
    EXPECT_EQ(WatchedPass(), 16);
    CommandWatch(WatchCommand::Step);  // not paused: no step is kept for later
    CommandWatch(WatchCommand::Pause);
    Frames(1);
    EXPECT_EQ(WatchedPass(), 16);
}

// The watcher's keys, as a front end hands them over, become the commands; Close stops.
TEST_F(GameWatch, KeysPressedBecomeCommandsAndTheMarksFollow) {
    StartWatch();
    Frames(10);
    for (WatchKey key : {WatchKey::Faster, WatchKey::Faster, WatchKey::Pause, WatchKey::Step})
        PressWatchKey(key);
    EXPECT_TRUE(CommandWatchKeysPressed());
    EXPECT_EQ(WatchSpeed(), 4);
    EXPECT_TRUE(WatchPaused());
    ShowWatchMarks(WatchedPass());
    const WatchMarks& marks = CurrentWatchMarks();
    EXPECT_TRUE(marks.shown);
    EXPECT_EQ(marks.pass, 10);
    EXPECT_EQ(marks.total, replay.passes);
    EXPECT_EQ(marks.speed, 4);
    EXPECT_TRUE(marks.paused);
    Frames(2);
    EXPECT_EQ(WatchedPass(), 11);  // the step
    PressWatchKey(WatchKey::Close);
    PressWatchKey(WatchKey::Pause);  // after Close: left for whoever asks next
    EXPECT_FALSE(CommandWatchKeysPressed());
    EXPECT_TRUE(WatchPaused());
    EXPECT_TRUE(CommandWatchKeysPressed());
    EXPECT_FALSE(WatchPaused());
    SetWatchMarks(WatchMarks{});
}

struct BackCase {
    const char* name;
    int32_t from;
    int32_t landsOn;
};

class GameWatchBack : public GameWatch, public testing::WithParamInterface<BackCase> {};

TEST_P(GameWatchBack, GoingBackLandsOnTheStateOfAFreshWatch) {
    StartWatch();
    Frames(GetParam().from);
    CommandWatch(WatchCommand::Pause);
    CommandWatch(WatchCommand::Back);
    Frames(1);
    EXPECT_EQ(WatchedPass(), GetParam().landsOn);
    EXPECT_TRUE(WatchPaused());
    const uint64_t watched = GameStateDigest();
    const int32_t scene = game.scene;
    EXPECT_EQ(FreshDigestAt(GetParam().landsOn), watched);
    EXPECT_EQ(game.scene, scene);
}

// From the ranking back to the ranking after it placed the score: the table it reads again is the
// replay's, not the one it wrote. 150 goes back to the first pass.
INSTANTIATE_TEST_SUITE_P(Passes, GameWatchBack,
                         testing::Values(BackCase{"FromPlay", 700, 500},
                                         BackCase{"WithinTheRanking", 1500, 1300},
                                         BackCase{"ToTheFirstPass", 150, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWatch, BackBeforeAnyPassDoesNothing) {
    StartWatch();
    CommandWatch(WatchCommand::Back);
    EXPECT_TRUE(WatchFrame(RunHeadlessWatchPass));
    EXPECT_EQ(WatchedPass(), 1);
}

TEST_F(GameWatch, EndsAsRecordedAgainstTheReplaysTableAndWritesNothing) {
    StartWatch();
    CommandWatch(WatchCommand::Faster);
    CommandWatch(WatchCommand::Faster);
    int32_t frames = 0;
    int32_t rankingScore = -1;
    while (WatchFrame(RunHeadlessWatchPass)) {
        if (game.scene == SceneRanking) rankingScore = game.score;
        ASSERT_LT(++frames, replay.passes);
    }
    EXPECT_EQ(WatchedPass(), replay.passes);
    EXPECT_DOUBLE_EQ(WatchProgress(), 1.0);
    EXPECT_EQ(rankingScore, kRecordedScore);
    EXPECT_EQ(PlaybackScore(), replay.score);
    EXPECT_EQ(GameStateDigest(), replay.finalDigest);
    int32_t table[3];
    ASSERT_EQ(ReadHighScoreFile("hs.dat", table), HighScoreLoaded);  // read through memory
    EXPECT_EQ(table[1], kRecordedScore);
    HoldPlayerFilesInMemory(false);
    ASSERT_EQ(ReadHighScoreFile("hs.dat", table), HighScoreLoaded);  // the disk
    EXPECT_EQ(std::vector<int32_t>(table, table + 3),
              std::vector<int32_t>(kPlayersTable, kPlayersTable + 3));
}

TEST_F(GameWatch, AReplayThisGameCannotReproduceIsRefused) {
    ReplayFile otherStartup = replay;
    otherStartup.startupDigest += 1;
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    HeadlessConfigure(HeadlessSetup{});
    HoldPlayerFilesInMemory(true);
    ASSERT_EQ(GameStart(), 0);
    EXPECT_EQ(StartWatching(otherStartup), ReplayOtherStartup);
}

}  // namespace
