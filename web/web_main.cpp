// The game in the browser: the page's frame callback drives it. A frame runs at the first
// callback at least 25 ms after the previous one presented, so that, as on the desktop, each
// frame's picture is followed by its 25 ms wait and shown on the next vertical blank. The page
// asks for a replay to be watched, for the player's game back, for the best kept games, and
// says when it is going away (web/page.js).
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/player_file.h"
#include "kit/replay_file.h"
#include "kit/web/web_page.h"
#include "shell/kept_games.h"
#include "web/web_session.h"
#include "web/web_state_hooks.h"

namespace {

constexpr double kWaitMs = 25.0;
double lastFrameAt = -1e9;

EM_JS(void, TellGameEnded, (), {
    if (Module.gameEnded) Module.gameEnded();
});
EM_JS(void, TellWatchEnded, (int score, int mode, int closed), {
    if (Module.watchEnded) Module.watchEnded(score, mode == 1 ? 'long' : 'normal', closed != 0);
});

// A game that has left its ranking goes to the page as its replay's bytes, for the leaderboard
// (web/leaderboard.js); a watched one never does.
void HandFinishedGameToPage(const ReplayFile& played) {
    const std::vector<uint8_t> bytes = EncodeReplay(played);
    EM_ASM(
        {
            if (Module.gameFinished) Module.gameFinished(HEAPU8.slice($0, $0 + $1));
        },
        bytes.data(), bytes.size());
}

// The player quit on the title, or the replay has run its course: the page says what now.
void SessionEnded() {
    const bool watching = WatchingSession();
    const bool closed = WatchingClosed();
    const int32_t score = WatchedScore();
    const int32_t mode = WatchedMode();
    EndSession();
    if (watching)
        TellWatchEnded(score, mode, closed ? 1 : 0);
    else
        TellGameEnded();
}

void OnAnimationFrame() {
    if (!SessionUnderWay() || WebGameHeld()) return;
    const double now = emscripten_get_now();
    if (now - lastFrameAt < kWaitMs) return;
    lastFrameAt = now;
    for (int pass = PassesPerFrame(); pass > 0; --pass) {
        if (RunSessionFrame()) continue;
        SessionEnded();
        return;
    }
}

}  // namespace

// Nullptr when the replay's game has begun; otherwise why it is refused, in one line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebWatchReplay(const uint8_t* bytes, int size) {
    return StartWatchingSession(bytes, static_cast<size_t>(size));
}

// A fresh title for the player's own games; 0 when the game cannot start.
extern "C" EMSCRIPTEN_KEEPALIVE int WebPlay() { return StartPlayingSession() ? 1 : 0; }

// The page is going away (closed, reloaded, another address): a game under way is kept.
extern "C" EMSCRIPTEN_KEEPALIVE void WebLeavePage() { KeepSessionGame(); }

// The path of the best kept game of the mode (0 normal, 1 long); "" for none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebBestReplay(int mode) {
    static std::string path;
    path = BestKeptGame(kPlayerDirectory, mode);
    return path.c_str();
}

int main() {
    // The browser's file system starts with a umask of 0777, which would leave a new hs.dat
    // unreadable; a desktop's usual 022 keeps it readable and writable.
    umask(022);
    chdir(kPlayerDirectory);  // the archives were put here by the page's data package
    RestorePlayerFiles();     // what the page's storage keeps, before the game reads it
    WhenGameFinished(HandFinishedGameToPage);
    if (WebPlay() == 0) return 1;
    emscripten_set_main_loop(OnAnimationFrame, 0, 0);
    return 0;
}
