// The page's sessions: starting the game afresh in a directory, the recorder around the player's
// passes, the replay's playback around the watched ones.
#include "web/web_session.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/player_file.h"
#include "game/game_state.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/kept_games.h"
#include "shell/scene_pad_actions.h"

namespace {

enum class Session { None, Playing, Watching };

Session session = Session::None;
ReplayFile watched;

bool EndsWith(const std::string& text, const char* tail) {
    const size_t length = std::strlen(tail);
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

// The watch directory sees the archives of the player directory and nothing of the player's.
bool MakeWatchDirectory() {
    if (mkdir(kWatchDirectory, 0700) != 0 && errno != EEXIST) return false;
    DIR* directory = opendir(kPlayerDirectory);
    if (directory == nullptr) return false;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (!EndsWith(name, ".dfs")) continue;
        const std::string link = std::string(kWatchDirectory) + "/" + name;
        symlink((std::string(kPlayerDirectory) + "/" + name).c_str(), link.c_str());
    }
    closedir(directory);
    return chdir(kWatchDirectory) == 0;
}

// From a page's first start: every field 0, image handles from the first.
bool StartFreshGame() {
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    return GameStart() == 0;
}

}  // namespace

void EndSession() {
    if (session == Session::None) return;
    KeepSessionGame();
    GameStop();
    StopKeyAnswers();
    session = Session::None;
}

bool StartPlayingSession() {
    EndSession();
    SetPlayerFilesKept(true);
    if (chdir(kPlayerDirectory) != 0 || !StartFreshGame()) return false;
    StartKeepingGames();
    session = Session::Playing;
    return true;
}

const char* StartWatchingSession(const uint8_t* bytes, size_t size) {
    ReplayRefusal refusal = DecodeReplay(bytes, size, watched);
    // Refused while the player's game still runs, where the game can tell.
    if (refusal == ReplayAccepted && session != Session::None)
        refusal = ReplayPlayableHere(watched);
    if (refusal != ReplayAccepted) return ReplayRefusalMessage(refusal);
    EndSession();
    // The table goes into the watch directory before writes go off; the page's storage keeps
    // only what is written in the player directory.
    if (!MakeWatchDirectory() || !PrepareHighScoreFile(watched)) {
        StartPlayingSession();
        return "the page cannot set up the replay's high-score table";
    }
    SetPlayerFilesKept(false);
    if (!StartFreshGame()) return "the game cannot start";
    session = Session::Watching;
    refusal = StartGamePlayback(watched);
    if (refusal == ReplayAccepted) return nullptr;
    StartPlayingSession();
    return ReplayRefusalMessage(refusal);
}

bool RunSessionFrame() {
    SetPadActionsForScene();
    if (session == Session::Playing) return RunKeptFrame();
    if (session != Session::Watching || !PlaybackBeforePass() || !RunFrame()) return false;
    PlaybackAfterPass();
    return true;
}

bool SessionUnderWay() { return session != Session::None; }

bool WatchingSession() { return session == Session::Watching; }

int32_t WatchedScore() { return PlaybackScore(); }

int32_t WatchedMode() { return watched.mode; }

void KeepSessionGame() {
    if (session == Session::Playing) KeepGameUnderWay();
}
