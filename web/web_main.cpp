// The game in the browser: the page's frame callback drives it. A frame runs at the first
// callback at least 25 ms after the previous one presented, so that, as on the desktop, each
// frame's picture is followed by its 25 ms wait and shown on the next vertical blank.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#include "base/player_file.h"
#include "kit/web/web_page.h"

#include "kit/replay_file.h"
#include "shell/game_main.h"  // GameStart, RunFrame, GameStop
#include "shell/game_replay.h"
#include "shell/scene_pad_actions.h"

namespace {

constexpr double kWaitMs = 25.0;
double lastFrameAt = -1e9;

// A game that has left its ranking goes to the page as its replay's bytes, for the leaderboard
// (web/leaderboard.js); the game itself never knows it was recorded.
void HandFinishedGameToPage() {
    ReplayFile played;
    if (!TakeRecordedGame(played) || !played.finished) return;
    const std::vector<uint8_t> bytes = EncodeReplay(played);
    EM_ASM(
        {
            if (Module.gameFinished) Module.gameFinished(HEAPU8.slice($0, $0 + $1));
        },
        bytes.data(), bytes.size());
}

void OnAnimationFrame() {
    if (WebGameHeld()) return;
    const double now = emscripten_get_now();
    if (now - lastFrameAt < kWaitMs) return;
    lastFrameAt = now;
    SetPadActionsForScene();
    RecordBeforePass();
    const bool goOn = RunFrame();
    if (goOn) {
        RecordAfterPass();
        HandFinishedGameToPage();
        return;
    }
    GameStop();
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.gameEnded) Module.gameEnded();
    });
}

}  // namespace

int main() {
    // The browser's file system starts with a umask of 0777, which would leave a new hs.dat
    // unreadable; a desktop's usual 022 keeps it readable and writable.
    umask(022);
    chdir("/game");        // the archives were put here by the page's data package
    RestorePlayerFiles();  // what the page's storage keeps, before the game reads it
    if (GameStart() != 0) return 1;
    StartGameRecording();
    emscripten_set_main_loop(OnAnimationFrame, 0, 0);
    return 0;
}
