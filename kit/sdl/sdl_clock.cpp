// The SDL backend's clocks: the monotonic microsecond clock of the waits, the sleeps to a point
// on it, and the seed. The waits sleep on the same clock they measure with, to an absolute
// point, so a late wake-up is never added to the next sleep.
#include <time.h>

#include <cerrno>
#include <chrono>

#include "kit/sdl/sdl_parts.h"

namespace {

// clock_nanosleep wakes a few tens of microseconds late (the timer slack, then the scheduler);
// the last stretch of a wait that must end on time is spent reading the clock instead.
constexpr uint64_t kSpinMicros = 100;

timespec ToTimespec(uint64_t micros) {
    timespec point{};
    point.tv_sec = static_cast<time_t>(micros / 1000000);
    point.tv_nsec = static_cast<long>(micros % 1000000 * 1000);
    return point;
}

}  // namespace

uint64_t BackendMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

void BackendSleepUntil(uint64_t micros) {
    const timespec point = ToTimespec(micros);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &point, nullptr) == EINTR) {}
}

void BackendWaitUntil(uint64_t micros) {
    if (micros > kSpinMicros) BackendSleepUntil(micros - kSpinMicros);
    while (BackendMicros() < micros) {}
}

// The system's millisecond clock since boot, masked to 31 bits: each run starts elsewhere.
uint32_t BackendStartSeed() {
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(ms) & 0x7FFFFFFFu;
}
