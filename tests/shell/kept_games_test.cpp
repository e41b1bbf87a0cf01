// Games played one after another through the desktop's recorder and keeper: replays/ holds the
// last twenty and the games behind the standing scores, and every kept file plays back.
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
#include "tests/shell/shell_fixture.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay_verify.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kGames = 25;
constexpr int32_t kPassesPerGame = 9000;  // the normal test game, its result and ranking

// The normal test game's keys, once for each game, each game's from its own first pass on.
HeadlessSetup ManyNormalGames() {
    std::ifstream file(std::string(BRUMBLOX_SOURCE_DIR) + "/tests/replays/normal_game.keys");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::vector<HeadlessKeySpan> one;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, one, error)) << error;
    HeadlessSetup setup;
    setup.seed = 3;
    setup.frames = kGames * kPassesPerGame;
    for (int32_t start = 0; start < setup.frames; start += kPassesPerGame) {
        for (HeadlessKeySpan span : one) {
            span.from += start;
            span.to += start;
            setup.keys.push_back(span);
        }
        for (int32_t pass = start + 6500; pass + 5 <= start + kPassesPerGame; pass += 100)
            setup.keys.push_back({pass, pass + 5, {KeyEnter}});
    }
    return setup;
}

class KeptGames : public testing::Test {
protected:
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
        StopKeyAnswers();
        SkipDrawing(false);
        fs::current_path(previous);
        return scores;
    }

    LinkedGameDirectory scratch_{"brumblox-kept-"};
    const fs::path dir_ = scratch_.Path();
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
}

TEST_F(KeptGames, AGameTheWindowClosedOnIsKeptMarkedUnfinished) {
    HeadlessSetup setup = ManyNormalGames();
    setup.closeAt = 1000;  // in the middle of the first game
    EXPECT_TRUE(Play(setup).empty());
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
