// The SDL backend's clocks: the monotonic microsecond clock of the waits, the sleeps to a point
// on it, and the seed. The waits sleep on the same clock they measure with, to an absolute
// point, so a late wake-up is never added to the next sleep.
#include <time.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include "kit/sdl/sdl_parts.h"

namespace {

// A sleep wakes late by the timer slack plus the scheduler's delay: tens of microseconds on a
// bare machine, up to a millisecond under a hypervisor. A wait that must end on time sleeps
// until the latest of the last 64 wake-ups (the last few frames) before its end, then reads the
// clock for the rest; a longer stall than a millisecond is not worth a core.
constexpr uint64_t kLeastSpinMicros = 30;
constexpr uint64_t kMostSpinMicros = 1000;
constexpr size_t kWakeSamples = 64;

struct WakeLateness {
    std::array<uint32_t, kWakeSamples> samples{};
    size_t next = 0;
    size_t count = 0;
};
WakeLateness wakes;

timespec ToTimespec(uint64_t micros) {
    timespec point{};
    point.tv_sec = static_cast<time_t>(micros / 1000000);
    point.tv_nsec = static_cast<long>(micros % 1000000 * 1000);
    return point;
}

void NoteWake(uint64_t late) {
    wakes.samples[wakes.next] = static_cast<uint32_t>(std::min<uint64_t>(late, kMostSpinMicros));
    wakes.next = (wakes.next + 1) % kWakeSamples;
    wakes.count = std::min(wakes.count + 1, kWakeSamples);
}

// How long before a deadline to stop sleeping: the latest of the last wake-ups.
uint64_t SpinMicros() {
    if (wakes.count < kWakeSamples) return kMostSpinMicros / 2;
    const uint64_t latest = *std::max_element(wakes.samples.begin(), wakes.samples.end());
    return std::min(latest + kLeastSpinMicros, kMostSpinMicros);
}

void SleepOnClock(uint64_t micros) {
    const timespec point = ToTimespec(micros);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &point, nullptr) == EINTR) {}
}

// Only a sleep that really waited tells how late wake-ups come.
void NoteWakeAfter(uint64_t micros) {
    const uint64_t now = BackendMicros();
    NoteWake(now > micros ? now - micros : 0);
}

}  // namespace

// The thread that paces the frames asks for wake-ups without the default 50 µs of slack.
void UseTightTimers() {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

uint64_t BackendMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

// The sleeps between the pumps of a wait also end when the window has input, so the pump after
// them knows whether it has anything to handle.
void BackendSleepUntil(uint64_t micros) {
    const uint64_t now = BackendMicros();
    if (now >= micros) return;
    if (!SleepWatchingWindow(micros, now)) SleepOnClock(micros);
    NoteWakeAfter(micros);
}

// The end of a wait sleeps on the clock alone: input now would only make it spin longer.
void BackendWaitUntil(uint64_t micros) {
    const uint64_t spin = SpinMicros();
    if (micros > spin && BackendMicros() < micros - spin) {
        SleepOnClock(micros - spin);
        NoteWakeAfter(micros - spin);
    }
    while (BackendMicros() < micros) {}
}

// The system's millisecond clock since boot, masked to 31 bits: each run starts elsewhere.
uint32_t BackendStartSeed() {
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(ms) & 0x7FFFFFFFu;
}
