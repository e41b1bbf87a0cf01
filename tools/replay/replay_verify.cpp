// brumblox-replay --verify: the replay's game played headless, by default without drawing
// (the game logic never reads a pixel), in a scratch directory that sees the game's assets
// and holds the high-score table the replay's ranking read.
#include "tools/replay/replay_verify.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "game/game_state.h"
#include "kit/back_buffer.h"
#include "kit/headless/headless.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"

namespace fs = std::filesystem;

namespace {

// Files the game writes in its working directory: the high-score tables and their temporaries.
bool WrittenByGame(const fs::path& name) { return name.string().rfind("hs", 0) == 0; }

// A fresh directory under the system's temporary one that links to every asset of gameDir;
// empty on failure. Removed by the destructor, and the previous current directory restored.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& gameDir) {
        std::error_code error;
        previous_ = fs::current_path(error);
        const fs::path source = fs::absolute(gameDir, error);
        char pattern[] = "brumblox-verify-XXXXXX";
        const fs::path temp = fs::temp_directory_path(error) / pattern;
        std::string name = temp.string();
        if (error || mkdtemp(name.data()) == nullptr) return;
        path_ = name;
        for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
            if (WrittenByGame(entry.path().filename())) continue;
            fs::create_symlink(entry.path(), path_ / entry.path().filename(), error);
        }
        fs::current_path(path_, error);
        if (error) path_.clear();
    }
    ~ScratchDirectory() {
        std::error_code error;
        fs::current_path(previous_, error);
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    bool Ready() const { return !path_.empty(); }

private:
    fs::path previous_;
    fs::path path_;
};

VerifyOutcome Refused(const std::string& why) {
    VerifyOutcome outcome;
    outcome.verdict = VerifyVerdict::Refused;
    outcome.line = "refused: " + why;
    return outcome;
}

// From program load: every field 0, the kit configured afresh with the replay's seed.
bool StartFreshGame(uint32_t seed, bool draw) {
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    HeadlessSetup setup;
    setup.seed = seed;
    HeadlessConfigure(setup);
    SkipDrawing(!draw);
    return GameStart() == 0;
}

void StopGame() {
    GameStop();
    StopKeyAnswers();
    SkipDrawing(false);
}

VerifyOutcome Judge(const ReplayFile& replay, int32_t score, uint64_t digest) {
    VerifyOutcome outcome;
    outcome.score = score;
    outcome.finalDigest = digest;
    const std::string said = std::to_string(replay.score);
    const std::string given = std::to_string(score);
    if (score != replay.score) {
        outcome.verdict = VerifyVerdict::Mismatch;
        outcome.line = "mismatch: the file says " + said + ", the game gives " + given;
    } else if (digest != replay.finalDigest) {
        outcome.verdict = VerifyVerdict::Mismatch;
        outcome.line =
            "mismatch: the score is " + given + " as the file says, the final state differs";
    } else {
        outcome.verdict = VerifyVerdict::Verified;
        outcome.line =
            std::string("verified ") + (replay.mode == ModeLong ? "long " : "normal ") + given;
    }
    return outcome;
}

}  // namespace

VerifyOutcome VerifyReplay(const ReplayFile& replay, const std::string& gameDir, bool draw) {
    if (!replay.finished) return Refused(ReplayRefusalMessage(ReplayUnfinished));
    ScratchDirectory scratch(gameDir);
    if (!scratch.Ready()) return Refused("cannot make a working directory for the game");
    if (!PrepareHighScoreFile(replay)) return Refused("cannot set up the high-score table");
    if (!StartFreshGame(replay.seed, draw)) return Refused("the game cannot start");
    const ReplayRefusal refusal = StartGamePlayback(replay);
    if (refusal != ReplayAccepted) {
        StopGame();
        return Refused(ReplayRefusalMessage(refusal));
    }
    while (PlaybackBeforePass() && HeadlessBeginPass() && RunFrame()) PlaybackAfterPass();
    const int32_t score = PlaybackScore();
    const uint64_t digest = GameStateDigest();
    StopGame();
    return Judge(replay, score, digest);
}

VerifyOutcome VerifyReplayBytes(const std::vector<uint8_t>& bytes, const std::string& gameDir,
                                bool draw) {
    ReplayFile replay;
    const ReplayRefusal refusal = DecodeReplay(bytes.data(), bytes.size(), replay);
    if (refusal != ReplayAccepted) return Refused(ReplayRefusalMessage(refusal));
    return VerifyReplay(replay, gameDir, draw);
}

int VerifyExitStatus(VerifyVerdict verdict) {
    switch (verdict) {
        case VerifyVerdict::Verified: return 0;
        case VerifyVerdict::Mismatch: return 1;
        case VerifyVerdict::Refused: return 2;
    }
    return 2;
}
