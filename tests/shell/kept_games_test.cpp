// Games played one after another through the desktop's recorder and keeper: replays/ holds the
// last twenty and the games behind the standing scores, and every kept file plays back; only
// finished games are handed on to be sent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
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
#include "screens/kept_replays.h"
#include "screens/screens.h"
#include "shell/game_main.h"
#include "shell/kept_games.h"
#include "tests/shell/session_player.h"
#include "tests/shell/shell_fixture.h"
#include "tools/replay/replay_verify.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kGames = 25;
constexpr int32_t kMostPasses = 400000;  // far more than the games take

using Ranked = PlayedSession::Ranked;

// The games the keeper hands on to a front end that sends them (a leaderboard).
std::vector<ReplayFile> handedOn;
void HandOn(const ReplayFile& replay) { handedOn.push_back(replay); }

class KeptGames : public testing::Test {
protected:
    // Plays as the desktop's loop does until kGames games have left their ranking; the score of
    // each as its ranking showed it.
    std::vector<Ranked> Play(const HeadlessSetup& setup, int32_t count = kGames) {
        const fs::path previous = fs::current_path();
        fs::current_path(dir_);
        std::memset(&game, 0, sizeof game);
        RestartImageHandles();
        HeadlessConfigure(setup);
        SkipDrawing(true);
        handedOn.clear();
        WhenGameFinished(HandOn);
        const std::vector<Ranked> games = PlayKeptSession(count, kMostPasses).games;
        WhenGameFinished(nullptr);
        StopKeyAnswers();
        SkipDrawing(false);
        fs::current_path(previous);
        return games;
    }

    LinkedGameDirectory scratch_{"brumblox-kept-"};
    const fs::path dir_ = scratch_.Path();
};

// The games kept by the rule: the last twenty, and for each line of each mode's table the
// oldest game of that mode with its score.
std::vector<std::pair<int32_t, int32_t>> StayingGames(const std::vector<Ranked>& games,
                                                      const fs::path& dir) {
    std::vector<bool> stays(games.size(), false);
    std::fill(stays.end() - KeptRecentGames, stays.end(), true);
    std::vector<bool> behindALine(games.size(), false);
    for (int32_t mode : {ModeNormal, ModeLong}) {
        int32_t table[HighScoreEntries];
        EXPECT_EQ(ReadHighScoreFile((dir / HighScoreFileName(mode)).c_str(), table),
                  HighScoreLoaded);
        for (int32_t line : table) {
            for (size_t played = 0; played < games.size(); ++played) {
                const Ranked& ranked = games[played];
                if (behindALine[played] || ranked.mode != mode || ranked.score != line) continue;
                behindALine[played] = stays[played] = true;
                break;
            }
        }
    }
    std::vector<std::pair<int32_t, int32_t>> staying;
    for (size_t played = 0; played < games.size(); ++played)
        if (stays[played]) staying.push_back({games[played].mode, games[played].score});
    std::sort(staying.begin(), staying.end());
    return staying;
}

TEST_F(KeptGames, TheLastTwentyAndTheGamesBehindTheThreeBestOfEachModeStayAndEachPlaysBack) {
    // tables of zeros, so that every game that scores at all takes a line
    const int32_t zeros[HighScoreEntries] = {0, 0, 0};
    for (int32_t mode : {ModeNormal, ModeLong})
        ASSERT_TRUE(WriteHighScoreFile((dir_ / HighScoreFileName(mode)).c_str(), zeros));
    HeadlessSetup setup;
    setup.seed = 1;  // a session in which an early game holds a standing score
    const std::vector<Ranked> games = Play(setup);
    ASSERT_EQ(static_cast<int32_t>(games.size()), kGames);
    std::vector<std::pair<int32_t, int32_t>> kept;  // (mode, score)
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / KeptReplayDirectory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const VerifyOutcome outcome = VerifyReplayBytes(bytes, dir_.string(), false);
        EXPECT_EQ(outcome.verdict, VerifyVerdict::Verified) << entry.path() << outcome.line;
        KeptReplayFacts facts;
        ASSERT_TRUE(ReadKeptReplayName(entry.path().filename().string(), facts));
        kept.push_back({facts.mode, outcome.score});
    }
    std::sort(kept.begin(), kept.end());
    const std::vector<std::pair<int32_t, int32_t>> expected = StayingGames(games, dir_);
    EXPECT_EQ(kept, expected);
    EXPECT_GT(expected.size(), static_cast<size_t>(KeptRecentGames));  // an old game stays too
    // each game was handed on once, finished, with the mode and score its ranking showed
    ASSERT_EQ(handedOn.size(), games.size());
    for (size_t played = 0; played < games.size(); ++played) {
        EXPECT_TRUE(handedOn[played].finished);
        EXPECT_EQ(handedOn[played].mode, games[played].mode);
        EXPECT_EQ(handedOn[played].score, games[played].score);
    }
}

// With replays/ impossible to make (a file has its name), every game costs one line on stderr
// and nothing else: each score still takes its line in its mode's table.
TEST_F(KeptGames, AGameThatCannotBeKeptCostsOneLineAndNoScore) {
    const int32_t zeros[HighScoreEntries] = {0, 0, 0};
    for (int32_t mode : {ModeNormal, ModeLong})
        ASSERT_TRUE(WriteHighScoreFile((dir_ / HighScoreFileName(mode)).c_str(), zeros));
    std::ofstream(dir_ / KeptReplayDirectory) << "not a directory";
    HeadlessSetup setup;
    setup.seed = 1;
    testing::internal::CaptureStderr();
    const std::vector<Ranked> games = Play(setup, 4);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 4) << said;
    for (int32_t mode : {ModeNormal, ModeLong}) {
        std::vector<int32_t> best;
        for (const Ranked& ranked : games)
            if (ranked.mode == mode) best.push_back(ranked.score);
        std::sort(best.rbegin(), best.rend());
        best.resize(HighScoreEntries, 0);
        int32_t table[HighScoreEntries];
        ASSERT_EQ(ReadHighScoreFile((dir_ / HighScoreFileName(mode)).c_str(), table),
                  HighScoreLoaded);
        EXPECT_EQ(std::vector<int32_t>(table, table + HighScoreEntries), best) << mode;
        EXPECT_GT(best[0], 0) << mode;  // a score was at stake
    }
}

TEST_F(KeptGames, AGameTheWindowClosedOnIsKeptMarkedUnfinished) {
    HeadlessSetup setup;
    setup.closeAt = 300;  // in the middle of the first game
    EXPECT_TRUE(Play(setup).empty());
    EXPECT_TRUE(handedOn.empty());  // an unfinished game is never sent anywhere
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / KeptReplayDirectory))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    KeptReplayFacts facts;
    ASSERT_TRUE(ReadKeptReplayName(kept[0].filename().string(), facts));
    EXPECT_FALSE(facts.finished);
    std::ifstream in(kept[0], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(VerifyReplayBytes(bytes, dir_.string(), false).line,
              "refused: " + std::string(ReplayRefusalMessage(ReplayUnfinished)));
}

}  // namespace
