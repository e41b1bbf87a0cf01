// Watching a replay: the playback of game_playback.cpp driven at the watcher's pace. Going back
// starts the playback again from the state start-up left, which with the replay's start state,
// generator position and key answers fixes every pass after it.
#include "shell/game_watch.h"

#include <algorithm>

#include "game/game_state.h"
#include "kit/key_answers.h"
#include "kit/watch_controls.h"
#include "kit/watch_passes.h"
#include "shell/game_replay.h"

namespace {

ReplayFile watched;
GameState startup;      // the state GameStart left
SongRequest startSong;  // the song playing when the replay begins
int32_t pass = 0;
int32_t speed = 1;
bool paused = false;
int32_t stepsAsked = 0;  // steps asked for while paused, one a frame
bool backAsked = false;

// One recorded pass; false when none is left or the loop is to end.
bool RunPass(WatchPassRunner run, bool shown) {
    if (!PlaybackBeforePass()) return false;
    SetQuickPasses(!shown);
    const bool goOn = run(shown);
    SetQuickPasses(false);
    if (!goOn) return false;
    PlaybackAfterPass();
    pass += 1;
    return true;
}

// From the replay's start again. Cannot be refused: the same start was accepted before.
void Restart() {
    game = startup;
    PrepareHighScoreFile(watched);
    StartGamePlayback(watched);
    pass = 0;
}

// The pass aimed at five seconds back is played up to unseen and silent, then shown.
bool GoBack(WatchPassRunner run) {
    const int32_t aim = std::max(1, pass - kWatchBackPasses);
    Restart();
    BeginSilentPasses(startSong);
    bool goOn = true;
    while (goOn && pass < aim - 1) goOn = RunPass(run, false);
    EndSilentPasses();
    return goOn && RunPass(run, true);
}

int32_t PassesThisFrame() {
    if (!paused) return speed;
    if (stepsAsked == 0) return 0;
    stepsAsked -= 1;
    return 1;
}

}  // namespace

ReplayRefusal StartWatching(const ReplayFile& replay) {
    watched = replay;
    startup = game;
    startSong = SongAsked();
    speed = 1;
    paused = false;
    stepsAsked = 0;
    backAsked = false;
    if (!PrepareHighScoreFile(watched)) return ReplayNoTable;
    const ReplayRefusal refusal = StartGamePlayback(watched);
    pass = 0;
    return refusal;
}

bool WatchFrame(WatchPassRunner run) {
    if (backAsked) {
        backAsked = false;
        stepsAsked = 0;
        return GoBack(run);
    }
    const int32_t passes = PassesThisFrame();
    for (int32_t done = 1; done <= passes; ++done) {
        if (!RunPass(run, done == passes)) return false;
    }
    return pass < watched.passes;
}

bool WatchFrameRunsPasses() { return backAsked || !paused || stepsAsked > 0; }

void CommandWatch(WatchCommand command) {
    switch (command) {
        case WatchCommand::Pause:
            paused = !paused;
            stepsAsked = 0;
            break;
        case WatchCommand::Faster: speed = speed >= kWatchTopSpeed ? 1 : speed * 2; break;
        case WatchCommand::Step: stepsAsked += paused ? 1 : 0; break;
        case WatchCommand::Back: backAsked = pass > 1; break;
    }
}

int32_t WatchedPass() { return pass; }
int32_t WatchedPassTotal() { return watched.passes; }
int32_t WatchSpeed() { return speed; }
bool WatchPaused() { return paused; }

double WatchProgress() {
    return watched.passes > 0 ? static_cast<double>(pass) / watched.passes : 0.0;
}

void StopWatching() {
    StopKeyAnswers();
    SetQuickPasses(false);
}

void ShowWatchMarks(int32_t shownPass) {
    WatchMarks marks;
    marks.shown = true;
    marks.pass = shownPass;
    marks.total = WatchedPassTotal();
    marks.speed = WatchSpeed();
    marks.paused = WatchPaused();
    SetWatchMarks(marks);
}

bool CommandWatchKeysPressed() {
    WatchKey key;
    while (NextWatchKey(key)) {
        switch (key) {
            case WatchKey::Pause: CommandWatch(WatchCommand::Pause); break;
            case WatchKey::Faster: CommandWatch(WatchCommand::Faster); break;
            case WatchKey::Step: CommandWatch(WatchCommand::Step); break;
            case WatchKey::Back: CommandWatch(WatchCommand::Back); break;
            case WatchKey::Close: return false;
        }
    }
    return true;
}
