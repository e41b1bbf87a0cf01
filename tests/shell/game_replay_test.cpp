// Replays of whole games: the recorded test games played to the end of their ranking, recorded,
// written, read back and verified headless give the recording run's own score and final state;
// a file this build cannot reproduce is refused, one that was tampered with does not verify.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "kit/back_buffer.h"
#include "kit/headless/headless.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "kit/kit.h"
#include "screens/high_score_file.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay_verify.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory that sees the game's assets through links, so the high-score files a
// recording writes stay in it.
class LinkedGameDirectory {
public:
    LinkedGameDirectory() {
        char pattern[] = "/tmp/brumblox-replay-test-XXXXXX";
        path_ = mkdtemp(pattern);
        for (const fs::directory_entry& entry : fs::directory_iterator(BRUMBLOX_GAME_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("hs", 0) != 0) fs::create_symlink(entry.path(), path_ / name);
        }
    }
    ~LinkedGameDirectory() { fs::remove_all(path_); }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

struct RecordedRun {
    bool recorded = false;
    ReplayFile replay;
    int32_t rankingScore = -1;  // the score on the ranking screen, as the run showed it
    uint64_t finalDigest = 0;   // the state as the ranking was left
};

std::vector<HeadlessKeySpan> ScriptSpans(const std::string& name) {
    std::ifstream file(std::string(BRUMBLOX_SOURCE_DIR) + "/tests/replays/" + name + ".keys");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::vector<HeadlessKeySpan> spans;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, spans, error)) << error;
    return spans;
}

// The script, then Enter tapped every 100 passes from pass `from` on, so the game runs out its
// time and the result and ranking are left.
HeadlessSetup SetupFor(const std::string& script, uint32_t seed, int32_t from, int32_t frames) {
    HeadlessSetup setup;
    setup.seed = seed;
    setup.frames = frames;
    setup.keys = ScriptSpans(script);
    for (int32_t pass = from; pass + 5 <= frames; pass += 100)
        setup.keys.push_back({pass, pass + 5, {KeyEnter}});
    return setup;
}

// Runs the game in dir with the recorder around each pass until it hands over the first game.
RecordedRun RecordRun(const HeadlessSetup& setup, const std::string& dir) {
    RecordedRun run;
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    HeadlessConfigure(setup);
    SkipDrawing(true);
    if (GameStart() == 0) {
        StartGameRecording();
        while (!run.recorded && HeadlessBeginPass()) {
            RecordBeforePass();
            if (!RunFrame()) break;
            RecordAfterPass();
            if (game.scene == SceneRanking) run.rankingScore = game.score;
            run.recorded = TakeRecordedGame(run.replay);
        }
        run.finalDigest = ReplayDigest(&game, sizeof game);
        if (!run.recorded && GameRecordUnderWay()) run.replay = UnfinishedGameRecord();
        GameStop();
    }
    StopKeyAnswers();
    SkipDrawing(false);
    fs::current_path(previous);
    return run;
}

// The replay through its file format.
ReplayFile ThroughTheFile(const ReplayFile& replay) {
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    ReplayFile read;
    EXPECT_EQ(DecodeReplay(bytes.data(), bytes.size(), read), ReplayAccepted);
    return read;
}

struct GameCase {
    std::string name;  // the key script of tests/replays/
    uint32_t seed;     // as games.txt gives it
    int32_t endFrom;   // Enter taps from this pass on
    int32_t frames;
    int32_t mode;
};

const GameCase kGameCases[] = {
    {"normal_game", 3, 6500, 9000, ModeNormal},
    {"long_game", 5, 41000, 44000, ModeLong},
    {"mash", 9, 6500, 48000, -1},                // whichever game the keys choose first
    {"help_pages", 1, 1000, 12000, ModeNormal},  // help first, then the normal game
};

// The menu entry the replay's start state has selected (start-up selects the first).
int32_t StartMenuIndex(const ReplayFile& replay) {
    const size_t word = offsetof(GameState, menuIndex) / sizeof(int32_t);
    for (const ReplayStateWord& entry : replay.startState)
        if (entry.index == word) return entry.value;
    return 0;
}

class RecordedGame : public testing::TestWithParam<GameCase> {};

TEST_P(RecordedGame, VerifiesWithTheRunsOwnScoreAndFinalState) {
    LinkedGameDirectory dir;
    const GameCase& c = GetParam();
    const RecordedRun run = RecordRun(SetupFor(c.name, c.seed, c.endFrom, c.frames), dir.Path());
    ASSERT_TRUE(run.recorded);
    ASSERT_TRUE(run.replay.finished);
    if (c.mode >= 0) {
        EXPECT_EQ(run.replay.mode, c.mode);
    }
    EXPECT_EQ(StartMenuIndex(run.replay), run.replay.mode);  // it starts where a game is chosen
    EXPECT_LT(EncodeReplay(run.replay).size(), 4096u);       // a game fits in a few kilobytes
    const VerifyOutcome outcome = VerifyReplay(ThroughTheFile(run.replay), dir.Path(), false);
    EXPECT_EQ(outcome.verdict, VerifyVerdict::Verified) << outcome.line;
    EXPECT_EQ(outcome.score, run.rankingScore);
    EXPECT_EQ(outcome.finalDigest, run.finalDigest);
    const std::string mode = run.replay.mode == ModeLong ? "long " : "normal ";
    EXPECT_EQ(outcome.line, "verified " + mode + std::to_string(run.rankingScore));
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordedGame, testing::ValuesIn(kGameCases),
                         [](const auto& info) { return info.param.name; });

class ReplayVerify : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new LinkedGameDirectory;
        run_ = new RecordedRun(RecordRun(SetupFor("normal_game", 3, 6500, 9000), dir_->Path()));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
    }
    static VerifyOutcome Verify(const ReplayFile& replay, bool draw = false) {
        return VerifyReplay(ThroughTheFile(replay), dir_->Path(), draw);
    }
    static LinkedGameDirectory* dir_;
    static RecordedRun* run_;
};
LinkedGameDirectory* ReplayVerify::dir_ = nullptr;
RecordedRun* ReplayVerify::run_ = nullptr;

TEST_F(ReplayVerify, DrawingOrNotGivesTheSameGame) {
    const VerifyOutcome drawn = Verify(run_->replay, true);
    EXPECT_EQ(drawn.verdict, VerifyVerdict::Verified) << drawn.line;
    EXPECT_EQ(drawn.finalDigest, Verify(run_->replay).finalDigest);
}

TEST_F(ReplayVerify, ADifferentScoreIsAMismatch) {
    ReplayFile claimed = run_->replay;
    claimed.score += 1000;
    const VerifyOutcome outcome = Verify(claimed);
    EXPECT_EQ(outcome.verdict, VerifyVerdict::Mismatch);
    EXPECT_EQ(outcome.line, "mismatch: the file says " + std::to_string(claimed.score) +
                                ", the game gives " + std::to_string(run_->rankingScore));
    EXPECT_EQ(VerifyExitStatus(outcome.verdict), 1);
}

// Down held on the choosing pass moves the cursor first: the long game is chosen instead.
TEST_F(ReplayVerify, OtherKeysAreAMismatch) {
    ReplayFile other = run_->replay;
    other.keyRuns.front().keys ^= static_cast<uint8_t>(1u << KeyAnswerBit(KeyDown));
    EXPECT_EQ(Verify(other).verdict, VerifyVerdict::Mismatch);
}

struct RefusalCase {
    std::string name;
    void (*edit)(ReplayFile&);
    ReplayRefusal expected;
};

const RefusalCase kRefusalCases[] = {
    {"Unfinished", [](ReplayFile& r) { r.finished = false; }, ReplayUnfinished},
    {"OtherGameLogic", [](ReplayFile& r) { r.gameDigest ^= 1; }, ReplayOtherGame},
    {"OtherSounds", [](ReplayFile& r) { r.assetDigest ^= 1; }, ReplayOtherAssets},
    {"OtherStartup", [](ReplayFile& r) { r.startupDigest ^= 1; }, ReplayOtherStartup},
    {"StateWordBeyondTheRecord",
     [](ReplayFile& r) {
         r.startState.push_back({60000, 1});
     },
     ReplayStateIndex},
};

class ReplayRefused : public ReplayVerify, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ReplayRefused, WithItsReason) {
    ReplayFile replay = run_->replay;
    GetParam().edit(replay);
    const VerifyOutcome outcome = Verify(replay);
    EXPECT_EQ(outcome.verdict, VerifyVerdict::Refused);
    EXPECT_EQ(outcome.line, std::string("refused: ") + ReplayRefusalMessage(GetParam().expected));
    EXPECT_EQ(VerifyExitStatus(outcome.verdict), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplayRefused, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return info.param.name; });

// The ranking compares the score with the table on disk when it is reached: the replay keeps
// that table, and verifying puts it back, whatever the verifying directory holds.
TEST(ReplayTable, TheTableTheRankingReadIsPlayedBack) {
    LinkedGameDirectory dir;
    const int32_t high[HighScoreEntries] = {900000, 800000, 700000};
    ASSERT_TRUE(WriteHighScoreFile((dir.Path() + "/hs.dat").c_str(), high));
    const RecordedRun run = RecordRun(SetupFor("normal_game", 3, 6500, 9000), dir.Path());
    ASSERT_TRUE(run.recorded);
    EXPECT_TRUE(run.replay.tableRead);
    EXPECT_EQ(run.replay.table[2], 700000);
    fs::remove(dir.Path() + "/hs.dat");
    const VerifyOutcome outcome = VerifyReplay(ThroughTheFile(run.replay), dir.Path(), false);
    EXPECT_EQ(outcome.verdict, VerifyVerdict::Verified) << outcome.line;
    EXPECT_EQ(outcome.finalDigest, run.finalDigest);
    EXPECT_FALSE(fs::exists(dir.Path() + "/hs.dat"));  // verifying writes nothing there
}

}  // namespace

namespace {

// A game recorded after other games and verifications in the same process is the game a fresh
// process records: nothing of an earlier run leaks into the next.
TEST(ReplayRecording, RepeatsAfterOtherRunsInTheProcess) {
    LinkedGameDirectory first;
    const RecordedRun fresh = RecordRun(SetupFor("long_game", 5, 41000, 44000), first.Path());
    LinkedGameDirectory other;
    const RecordedRun normal = RecordRun(SetupFor("normal_game", 3, 6500, 9000), other.Path());
    EXPECT_EQ(VerifyReplay(normal.replay, other.Path(), true).verdict, VerifyVerdict::Verified);
    LinkedGameDirectory second;
    RecordedRun again = RecordRun(SetupFor("long_game", 5, 41000, 44000), second.Path());
    again.replay.date = fresh.replay.date;
    EXPECT_EQ(EncodeReplay(again.replay), EncodeReplay(fresh.replay));
}

}  // namespace
