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
#include "shell/game_main.h"
#include "shell/kept_games.h"
#include "tests/support/games_in_a_row.h"
#include "tools/replay/replay_verify.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kGames = 25;

HeadlessSetup ManyNormalGames() { return NormalGamesInARow(kGames, 3); }

// The games the keeper hands on to a front end that sends them (a leaderboard).
std::vector<ReplayFile> handedOn;
void HandOn(const ReplayFile& replay) { handedOn.push_back(replay); }

class KeptGames : public testing::Test {
protected:
    KeptGames() {
        std::string pattern = (fs::temp_directory_path() / "brumblox-kept-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        LinkGameFiles(dir_);
    }
    ~KeptGames() override { fs::remove_all(dir_); }

    // Plays as the desktop's loop does until kGames games have left their ranking; the score of
    // each as its ranking showed it.
    std::vector<int32_t> Play(const HeadlessSetup& setup) {
        std::vector<int32_t> scores;
        const fs::path previous = fs::current_path();
        fs::current_path(dir_);
        std::memset(&game, 0, sizeof game);
        RestartImageHandles();
        HeadlessConfigure(setup);
        SkipDrawing(true);
        handedOn.clear();
        WhenGameFinished(HandOn);
        if (GameStart() == 0) {
            StartKeepingGames();
            int32_t scene = game.scene;
            // the games run short of the keys' timing; the first kGames of them count
            while (HeadlessBeginPass() && RunKeptFrame()) {
                if (game.scene == SceneRanking && scene != SceneRanking)
                    scores.push_back(game.score);
                bool leftRanking = scene == SceneRanking && game.scene != SceneRanking;
                scene = game.scene;
                if (leftRanking && static_cast<int32_t>(scores.size()) == kGames) break;
            }
            KeepGameUnderWay();
            GameStop();
        }
        WhenGameFinished(nullptr);
        StopKeyAnswers();
        SkipDrawing(false);
        fs::current_path(previous);
        return scores;
    }

    fs::path dir_;
};

TEST_F(KeptGames, TheLastTwentyAndTheGamesBehindTheThreeBestStayAndEachPlaysBack) {
    // a table of zeros, so that every game that scores at all takes a line
    const int32_t zeros[HighScoreEntries] = {0, 0, 0};
    ASSERT_TRUE(WriteHighScoreFile((dir_ / "hs.dat").c_str(), zeros));
    const std::vector<int32_t> scores = Play(ManyNormalGames());
    ASSERT_EQ(static_cast<int32_t>(scores.size()), kGames);
    int32_t table[HighScoreEntries];
    ASSERT_EQ(ReadHighScoreFile((dir_ / "hs.dat").c_str(), table), HighScoreLoaded);
    // the last twenty, and for each line of the table the oldest game with its score
    std::vector<bool> stays(scores.size(), false);
    std::fill(stays.end() - KeptRecentGames, stays.end(), true);
    std::vector<bool> behindALine(scores.size(), false);
    for (int32_t line : table) {
        for (size_t game = 0; game < scores.size(); ++game) {
            if (behindALine[game] || scores[game] != line) continue;
            behindALine[game] = stays[game] = true;
            break;
        }
    }
    std::vector<int32_t> expected;
    for (size_t game = 0; game < scores.size(); ++game)
        if (stays[game]) expected.push_back(scores[game]);
    std::vector<int32_t> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / KeptReplayDirectory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const VerifyOutcome outcome = VerifyReplayBytes(bytes, dir_.string(), false);
        EXPECT_EQ(outcome.verdict, VerifyVerdict::Verified) << entry.path() << outcome.line;
        kept.push_back(outcome.score);
    }
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    // each game was handed on once, finished, with the score its ranking showed
    ASSERT_EQ(handedOn.size(), scores.size());
    for (size_t game = 0; game < scores.size(); ++game) {
        EXPECT_TRUE(handedOn[game].finished);
        EXPECT_EQ(handedOn[game].score, scores[game]);
    }
}

TEST_F(KeptGames, AGameTheWindowClosedOnIsKeptMarkedUnfinished) {
    HeadlessSetup setup = ManyNormalGames();
    setup.closeAt = 1000;  // in the middle of the first game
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
