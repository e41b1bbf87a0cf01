// Sleeps that watch the window system's connection. A wait sleeps until the X server sends
// something or its quiet tail begins; when a sleep saw nothing arrive, the pump after it has
// nothing of the window to handle, and SDL's full round (six system calls into the X
// connection, the gamepads, the sensors) is left to the pumps of the frame itself. On other
// window systems the waits pump every millisecond, and every pump is full.
#include <SDL_syswm.h>
#include <poll.h>
#include <time.h>

#include "kit/sdl/sdl_parts.h"

namespace {

// A pump that passes over SDL's round still makes the full one this often: the frame's own
// pumps come more often than this, so the gamepads and SDL's housekeeping are seen every frame.
constexpr uint64_t kLongestQuietMicros = 25000;

Display* display = nullptr;
int connection = -1;
bool quietSleep = false;  // the last sleep ended on its time with nothing from the X server
uint64_t lastFullPump = 0;

}  // namespace

void WatchWindowInput(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    display = nullptr;
    connection = -1;
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    connection = ConnectionNumber(display);
}

void ForgetWindowInput() {
    display = nullptr;
    connection = -1;
    quietSleep = false;
}

// Sleeps until `micros` or until the X server sends something, with a relative timeout: false
// when nothing is watched, or when Xlib already holds an event read with an earlier reply (the
// connection would stay quiet over it), and the caller sleeps as it would.
bool SleepWatchingWindow(uint64_t micros, uint64_t now) {
    quietSleep = false;
    if (connection < 0 || XEventsQueued(display, QueuedAlready) != 0) return false;
    const uint64_t left = micros > now ? micros - now : 0;
    const timespec timeout{static_cast<time_t>(left / 1000000),
                           static_cast<long>(left % 1000000 * 1000)};
    pollfd watch{connection, POLLIN, 0};
    const int ready = ppoll(&watch, 1, &timeout, nullptr);
    quietSleep = ready == 0;  // input, a signal or an error: the next pump looks
    return true;
}

// True when the pump may pass over SDL's round: the sleep before it was quiet, Xlib holds no
// event already read, and a full round came recently. Each quiet sleep excuses one pump.
bool PumpMayRest(uint64_t now) {
    const bool rest = quietSleep && display != nullptr &&
                      XEventsQueued(display, QueuedAlready) == 0 &&
                      now - lastFullPump < kLongestQuietMicros;
    quietSleep = false;
    if (!rest) lastFullPump = now;
    return rest;
}
