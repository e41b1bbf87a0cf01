// Many games, both modes, played one after another in one process through the desktop's
// recorder and keeper, by a player who decides each pass's keys from what the game shows (and
// with taps between frames and a pad now and then). Whatever one game leaves behind in the
// process must either be in the next game's replay or not matter: each kept replay plays back
// to its ranking's score in a fresh brumblox-replay.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "kit/headless/headless.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "kit/kit.h"
#include "screens/high_score_file.h"
#include "screens/kept_replays.h"
#include "screens/screens.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/kept_games.h"
#include "shell/scene_pad_actions.h"
#include "tests/shell/session_player.h"
#include "tests/shell/shell_fixture.h"
#include "tools/replay/replay_verify.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kGames = 12;           // within the twenty kept: every game stays
constexpr int32_t kMostPasses = 200000;  // far more than the games take

// What the player saw and heard: a digest of each pass's picture (by pass number, from 1) and
// the sound calls with their passes.
struct Seen {
    std::vector<uint64_t> pictures;
    std::vector<HeadlessCall> calls;
};

void WatchPictures(Seen& seen) {
    HeadlessOnPresent([&seen](int32_t pass, const uint16_t* pixels, int width, int height) {
        seen.pictures.resize(static_cast<size_t>(pass) + 1);
        seen.pictures[pass] =
            ReplayDigest(pixels, static_cast<size_t>(width) * height * sizeof *pixels);
    });
}

// A kept game as the watcher would play it: from a fresh start, drawing every pass.
Seen PlayBack(const ReplayFile& replay) {
    Seen seen;
    EXPECT_TRUE(PrepareHighScoreFile(replay));
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    HeadlessConfigure(HeadlessSetup{});
    WatchPictures(seen);
    if (GameStart() != 0) return seen;
    EXPECT_EQ(StartGamePlayback(replay), ReplayAccepted);
    while (PlaybackBeforePass() && HeadlessBeginPass() && RunFrame()) PlaybackAfterPass();
    seen.calls = HeadlessCalls();
    GameStop();
    StopKeyAnswers();
    return seen;
}

// The sound calls of passes [from, from + passes), their passes counted from 1 at from.
std::vector<HeadlessCall> CallsFrom(const std::vector<HeadlessCall>& calls, int32_t from,
                                    int32_t passes) {
    std::vector<HeadlessCall> within;
    for (HeadlessCall call : calls) {
        if (call.pass < from || call.pass >= from + passes) continue;
        call.pass -= from - 1;
        within.push_back(call);
    }
    return within;
}

bool SameCalls(const std::vector<HeadlessCall>& a, const std::vector<HeadlessCall>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.pass == y.pass && x.kind == y.kind && x.sound == y.sound && x.path == y.path;
    });
}

class ManyGames : public testing::Test {
protected:
    // Plays as the desktop's loop does, drawing every pass, until kGames games have left their
    // ranking; the ranking's score of each, in order.
    std::vector<int32_t> Play() {
        const fs::path previous = fs::current_path();
        fs::current_path(dir_);
        std::memset(&game, 0, sizeof game);
        RestartImageHandles();
        HeadlessConfigure(ScatteredTapsAndPads(kMostPasses));
        WatchPictures(seen_);
        const PlayedSession played = PlayKeptSession(kGames, kMostPasses);
        seen_.calls = HeadlessCalls();
        chosenAt_ = played.chosenAt;
        StopKeyAnswers();
        fs::current_path(previous);
        std::vector<int32_t> scores;
        for (const PlayedSession::Ranked& ranked : played.games) scores.push_back(ranked.score);
        return scores;
    }

    LinkedGameDirectory scratch_{"brumblox-many-"};
    const fs::path dir_ = scratch_.Path();
    Seen seen_;                      // the whole session
    std::vector<int32_t> chosenAt_;  // the pass on which each game was chosen
};

// brumblox-replay --verify in a process of its own: the line it prints.
std::string VerifyInFreshProcess(const fs::path& replay) {
    const std::string command = std::string("'") + BRUMBLOX_BINARY_DIR +
                                "/brumblox-replay' --dir '" + BRUMBLOX_GAME_DIR + "' --verify '" +
                                replay.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run brumblox-replay";
    char line[256] = {};
    if (std::fgets(line, sizeof line, pipe) == nullptr) line[0] = 0;
    pclose(pipe);
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The kept replays in the order the games were played.
std::vector<fs::path> KeptInOrder(const fs::path& dir) {
    std::vector<std::pair<KeptReplayFacts, fs::path>> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / KeptReplayDirectory)) {
        KeptReplayFacts facts;
        EXPECT_TRUE(ReadKeptReplayName(entry.path().filename().string(), facts)) << entry.path();
        kept.push_back({facts, entry.path()});
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return a.first.minute != b.first.minute ? a.first.minute < b.first.minute
                                                : a.first.turn < b.first.turn;
    });
    std::vector<fs::path> paths;
    for (const auto& [facts, path] : kept) paths.push_back(path);
    return paths;
}

ReplayFile ReadKept(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ReplayFile replay;
    EXPECT_EQ(DecodeReplay(bytes.data(), bytes.size(), replay), ReplayAccepted) << path;
    return replay;
}

// Each kept game verifies in a fresh process to the score its ranking showed, and watching it
// shows every picture and makes every sound call the session did.
TEST_F(ManyGames, EveryGameOfASessionPlaysBackAsPlayed) {
    // tables of zeros, so that every game that scores at all takes a line and is saved
    const int32_t zeros[HighScoreEntries] = {0, 0, 0};
    ASSERT_TRUE(WriteHighScoreFile((dir_ / HighScoreFileName(ModeNormal)).c_str(), zeros));
    ASSERT_TRUE(WriteHighScoreFile((dir_ / HighScoreFileName(ModeLong)).c_str(), zeros));
    const std::vector<int32_t> scores = Play();
    ASSERT_EQ(static_cast<int32_t>(scores.size()), kGames);
    const std::vector<fs::path> kept = KeptInOrder(dir_);
    ASSERT_EQ(static_cast<int32_t>(kept.size()), kGames);
    ASSERT_EQ(chosenAt_.size(), kept.size());
    int32_t longGames = 0;
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    for (size_t played = 0; played < kept.size(); ++played) {
        const ReplayFile replay = ReadKept(kept[played]);
        const std::string mode = replay.mode == ModeLong ? "long " : "normal ";
        EXPECT_EQ(VerifyInFreshProcess(kept[played]),
                  "verified " + mode + std::to_string(scores[played]))
            << kept[played];
        longGames += replay.mode == ModeLong;
        const Seen watched = PlayBack(replay);
        const int32_t from = chosenAt_[played];
        ASSERT_EQ(static_cast<int32_t>(watched.pictures.size()), replay.passes + 1);
        for (int32_t pass = 1; pass <= replay.passes; ++pass) {
            ASSERT_EQ(watched.pictures[pass], seen_.pictures[from + pass - 1])
                << kept[played] << " pass " << pass << " of " << replay.passes;
        }
        EXPECT_TRUE(SameCalls(CallsFrom(watched.calls, 1, replay.passes),
                              CallsFrom(seen_.calls, from, replay.passes)))
            << kept[played];
    }
    fs::current_path(previous);
    EXPECT_EQ(longGames, kGames / 2);
}

}  // namespace
