// The headless backend: no window, a virtual microsecond clock that only the waits move, keys
// from a script, and the pass and present bookkeeping that tests and the replay tool steer by.
// The driver of the loop says where each pass begins (HeadlessBeginPass).
#include <cstdio>
#include <utility>

#include "kit/back_buffer.h"
#include "kit/backend.h"
#include "kit/headless/headless.h"
#include "kit/headless/headless_internal.h"
#include "kit/key_latch.h"
#include "kit/pad_keys.h"

namespace {

struct HeadlessRun {
    HeadlessSetup setup;
    uint64_t micros = 0;
    int32_t passes = 0;    // passes begun
    int32_t presents = 0;  // pictures presented
    int32_t pumps = 0;     // PumpEvents calls
    int32_t sleeps = 0;    // 1 ms sleeps
    bool closedByHand = false;
    bool startupReported = false;
    uint32_t padButtons = 0;  // the pad's buttons in the current pass
    uint32_t stickHeld = 0;   // the directions its stick holds
    std::vector<uint16_t> picture;
    int width = 0;
    int height = 0;
    std::vector<int32_t> heldKeys;  // chosen by a driver, on top of the script
    std::function<void()> onStartupDone;
    std::function<void(int32_t)> onPassStart;
    std::function<void(int32_t, const uint16_t*, int, int)> onPresent;
};

HeadlessRun run;

// The pad script's buttons for the pass that begins, the stick read as the SDL backend reads it.
void ReadPadScript() {
    uint32_t buttons = 0;
    int stickX = 0;
    int stickY = 0;
    for (const HeadlessPadSpan& span : run.setup.pads) {
        if (run.passes < span.from || run.passes > span.to) continue;
        buttons |= span.buttons;
        stickX = span.stickX;
        stickY = span.stickY;
    }
    run.stickHeld = StickDirections(run.stickHeld, stickX, stickY);
    run.padButtons = buttons | run.stickHeld;
}

bool WindowClosed() {
    if (run.closedByHand) return true;
    if (run.setup.frames >= 0 && run.presents >= run.setup.frames) return true;
    return run.setup.closeAt > 0 && run.presents >= run.setup.closeAt;
}

}  // namespace

void HeadlessConfigure(const HeadlessSetup& setup) {
    run = HeadlessRun{};
    run.setup = setup;
    ResetHeadlessAudio();
}

// Start-up ends where the first pass begins or the first events are pumped, whichever is first.
void ReportStartupOnce() {
    if (run.startupReported) return;
    run.startupReported = true;
    if (run.onStartupDone) run.onStartupDone();
}

// The taps scripted for the pass that begins now reach the kit as presses.
void ReportTaps(int32_t pass) {
    for (const HeadlessKeyTap& tap : run.setup.taps)
        if (tap.pass == pass) LatchKeyPress(tap.key);
}

bool HeadlessBeginPass() {
    ReportStartupOnce();
    if (WindowClosed()) return false;
    run.passes += 1;
    ReadPadScript();
    ReportTaps(run.passes);
    if (run.onPassStart) run.onPassStart(run.passes);
    return !WindowClosed();
}

int32_t HeadlessPassNumber() { return run.passes; }
int32_t HeadlessPresentCount() { return run.presents; }
int32_t HeadlessPumpCount() { return run.pumps; }
int32_t HeadlessOneMsSleepCount() { return run.sleeps; }
void HeadlessHoldKeys(const std::vector<int32_t>& keys) { run.heldKeys = keys; }
void HeadlessCloseWindow() { run.closedByHand = true; }
bool HeadlessWindowClosed() { return WindowClosed(); }

void HeadlessOnStartupDone(std::function<void()> hook) { run.onStartupDone = std::move(hook); }
void HeadlessOnPassStart(std::function<void(int32_t)> hook) { run.onPassStart = std::move(hook); }
void HeadlessOnPresent(std::function<void(int32_t, const uint16_t*, int, int)> hook) {
    run.onPresent = std::move(hook);
}

const std::vector<uint16_t>& HeadlessLastPicture() { return run.picture; }
int HeadlessPictureWidth() { return run.width; }
int HeadlessPictureHeight() { return run.height; }

int BackendStart(const BackendConfig&) {
    if (run.setup.failStart) {
        std::fputs("headless kit: this run was set up to refuse the start\n", stderr);
        return -1;
    }
    return 0;
}

// The records stay readable after the shut-down; HeadlessConfigure clears them.
void BackendShutdown() {}

int BackendPumpEvents() {
    run.pumps += 1;
    ReportStartupOnce();
    return WindowClosed() ? -1 : 0;
}

// Without drawing there is no new picture to keep (and copying one every pass would cost a
// verifier more than the game does).
int BackendPresent(const uint16_t* pixels, int width, int height) {
    if (!DrawingSkipped()) run.picture.assign(pixels, pixels + static_cast<size_t>(width) * height);
    run.width = width;
    run.height = height;
    run.presents += 1;
    if (run.onPresent) run.onPresent(run.passes, pixels, width, height);
    return 0;
}

uint64_t BackendMicros() { return run.micros; }
void BackendSleepUntil(uint64_t micros) {
    if (micros > run.micros) run.micros = micros;
    run.sleeps += 1;
}

void BackendSleepUntilInput(uint64_t micros, uint64_t) { BackendSleepUntil(micros); }

void BackendWaitUntil(uint64_t micros) {
    if (micros > run.micros) run.micros = micros;
}

uint32_t BackendStartSeed() { return run.setup.seed; }

// The keys a driver holds and those of every span that covers the current pass; none during
// start-up.
int BackendKeyHeld(int keyCode) {
    if (run.passes == 0) return 0;
    for (int32_t key : run.heldKeys)
        if (key == keyCode) return 1;
    for (const HeadlessKeySpan& span : run.setup.keys) {
        if (run.passes < span.from || run.passes > span.to) continue;
        for (int32_t key : span.keys)
            if (key == keyCode) return 1;
    }
    return 0;
}

uint32_t BackendPadButtons() { return run.passes == 0 ? 0 : run.padButtons; }
