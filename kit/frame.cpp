// The frame operations: the event pump, the present of the back buffer and the paced wait.
#include "kit/back_buffer.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/pad_keys.h"

namespace {
// The last part of every wait is a busy loop, since a 1 ms sleep may oversleep by far more.
constexpr uint64_t kBusyWaitMicros = 4000;
}

int32_t PumpEvents() { return BackendPumpEvents() == 0 ? 0 : -1; }

int32_t PresentBackBuffer() {
    const uint16_t* pixels = BackBufferPixels();
    if (pixels == nullptr) return -1;
    NotePadFrame();
    return BackendPresent(pixels, BackBufferWidth(), BackBufferHeight()) == 0 ? 0 : -1;
}

// Returns ms milliseconds after the call on the microsecond clock. Above 4 ms it pumps the
// events once, then sleeps 1 ms and pumps again while more than 4 ms remain and the window is
// open; the rest it spends spinning.
int32_t SleepMs(int32_t ms) {
    if (ms <= 0) return 0;
    const uint64_t start = BackendMicros();
    const uint64_t total = static_cast<uint64_t>(ms) * 1000;
    auto remaining = [&] {
        uint64_t elapsed = BackendMicros() - start;
        return elapsed >= total ? 0 : total - elapsed;
    };
    if (ms > 4) {
        bool closed = PumpEvents() != 0;
        while (!closed && remaining() > kBusyWaitMicros) {
            BackendSleepOneMs();
            closed = PumpEvents() != 0;
        }
    }
    while (remaining() > 0) BackendSpinOnce();
    return 0;
}
