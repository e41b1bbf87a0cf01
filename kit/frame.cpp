// The frame operations: the event pump, the present of the back buffer and the paced wait.
#include "kit/back_buffer.h"
#include "kit/backend.h"
#include "kit/key_latch.h"
#include "kit/kit.h"
#include "kit/watch_passes.h"

namespace {
// The events are pumped once a millisecond until the last 4 ms of a wait, which only wait; a
// backend that wakes for input pumps only when it arrives and once as the last 4 ms begin.
constexpr uint64_t kPumpStepMicros = 1000;
constexpr uint64_t kQuietTailMicros = 4000;
}  // namespace

int32_t PumpEvents() { return BackendPumpEvents() == 0 ? 0 : -1; }

// A press latched for this frame has now been seen by it. A quick pass shows nothing.
int32_t PresentBackBuffer() {
    ForgetLatchedPresses();
    if (QuickPasses()) return 0;
    const uint16_t* pixels = BackBufferPixels();
    if (pixels == nullptr) return -1;
    return BackendPresent(pixels, BackBufferWidth(), BackBufferHeight()) == 0 ? 0 : -1;
}

// Returns ms milliseconds after the call on the microsecond clock (at once in a quick pass). Above 4 ms it pumps the
// events once, then sleeps to the next whole millisecond since the call and pumps again while
// more than 4 ms remain and the window is open; then it waits for the end. Every sleep aims at
// a fixed point counted from the call, so one late wake-up does not push the later ones back.
int32_t SleepMs(int32_t ms) {
    if (ms <= 0 || QuickPasses()) return 0;
    const uint64_t start = BackendMicros();
    const uint64_t total = static_cast<uint64_t>(ms) * 1000;
    auto elapsed = [&] { return BackendMicros() - start; };
    if (ms > 4) {
        bool closed = PumpEvents() != 0;
        for (uint64_t now = elapsed(); !closed && now < total && total - now > kQuietTailMicros;
             now = elapsed()) {
            BackendSleepUntilInput(start + (now / kPumpStepMicros + 1) * kPumpStepMicros,
                                   start + total - kQuietTailMicros);
            closed = PumpEvents() != 0;
        }
    }
    BackendWaitUntil(start + total);
    return 0;
}
