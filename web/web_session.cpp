// The page's sessions: starting the game afresh, the recorder around the player's passes, the
// watching core (shell/game_watch.h) around the watched ones, with the player's files held in
// memory so that nothing the page keeps changes.
#include "web/web_session.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstring>

#include "base/player_file.h"
#include "game/game_state.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "kit/kit.h"
#include "kit/watch_controls.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/game_watch.h"
#include "shell/kept_games.h"
#include "shell/scene_pad_actions.h"

namespace {

enum class Session { None, Playing, Watching };

Session session = Session::None;
ReplayFile watched;
bool watchingClosed = false;  // Escape or Q ended the watching before the replay did

// The page's Pause button says what the watching's pause is.
EM_JS(void, ShowWatchPaused, (int paused), {
    if (Module.showPaused) Module.showPaused(paused != 0);
});

// From a page's first start: every field 0, image handles from the first.
bool StartFreshGame() {
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    return GameStart() == 0;
}

// The pass about to run is the one the marks speak of when it is shown.
bool RunWatchedPass(bool shown) {
    if (shown) ShowWatchMarks(WatchedPass() + 1);
    SetPadActionsForScene();
    return RunFrame();
}

// False when Escape or Q asks to stop; the Pause button follows the watching's pause.
bool TakeWatchKeysPressed() {
    const bool wasPaused = WatchPaused();
    if (!CommandWatchKeysPressed()) return false;
    if (WatchPaused() != wasPaused) ShowWatchPaused(WatchPaused() ? 1 : 0);
    return true;
}

// Nothing runs: the picture is shown again with the marks as they stand.
bool ShowStillFrame() {
    ShowWatchMarks(WatchedPass());
    PresentBackBuffer();
    return true;
}

bool RunWatchedFrame() {
    if (!TakeWatchKeysPressed()) {
        watchingClosed = true;
        return false;
    }
    return WatchFrameRunsPasses() ? WatchFrame(RunWatchedPass) : ShowStillFrame();
}

void StopWatchingSession() {
    StopWatching();
    TakeWatchKeys(false);
    SetWatchMarks(WatchMarks{});
    ShowWatchPaused(0);
}

}  // namespace

void EndSession() {
    if (session == Session::None) return;
    KeepSessionGame();
    if (session == Session::Watching) StopWatchingSession();
    GameStop();
    StopKeyAnswers();
    HoldPlayerFilesInMemory(false);
    session = Session::None;
}

bool StartPlayingSession() {
    EndSession();
    if (chdir(kPlayerDirectory) != 0 || !StartFreshGame()) return false;
    StartKeepingGames();
    session = Session::Playing;
    return true;
}

const char* StartWatchingSession(const uint8_t* bytes, size_t size) {
    ReplayFile replay;
    ReplayRefusal refusal = DecodeReplay(bytes, size, replay);
    // Refused while the game under way still runs, where the game can tell.
    if (refusal == ReplayAccepted && session != Session::None) refusal = ReplayPlayableHere(replay);
    if (refusal != ReplayAccepted) return ReplayRefusalMessage(refusal);
    EndSession();
    watched = replay;
    HoldPlayerFilesInMemory(true);  // the ranking reads the replay's table; nothing is stored
    if (!StartFreshGame()) {
        HoldPlayerFilesInMemory(false);
        return "the game cannot start";
    }
    session = Session::Watching;
    watchingClosed = false;
    refusal = StartWatching(watched);
    if (refusal != ReplayAccepted) {
        StartPlayingSession();
        return ReplayRefusalMessage(refusal);
    }
    TakeWatchKeys(true);
    ShowWatchMarks(0);
    return nullptr;
}

bool RunSessionFrame() {
    if (session == Session::Watching) return RunWatchedFrame();
    if (session != Session::Playing) return false;
    SetPadActionsForScene();
    return RunKeptFrame();
}

bool SessionUnderWay() { return session != Session::None; }

bool WatchingSession() { return session == Session::Watching; }

bool WatchingClosed() { return watchingClosed; }

int32_t WatchedScore() { return PlaybackScore(); }

int32_t WatchedMode() { return watched.mode; }

void KeepSessionGame() {
    if (session == Session::Playing) KeepGameUnderWay();
}
