// The SDL backend's clocks: the monotonic microsecond clock of the waits, the sleeps to a point
// on it, and the seed. The waits sleep on the same clock they measure with, to an absolute
// point, so a late wake-up is never added to the next sleep.
#include <time.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <chrono>

#include "kit/sdl/sdl_front_end.h"
#include "kit/sdl/sdl_parts.h"

namespace {

uint32_t chosenSeed = 0;  // 0: none chosen, the clock picks

timespec ToTimespec(uint64_t micros) {
    timespec point{};
    point.tv_sec = static_cast<time_t>(micros / 1000000);
    point.tv_nsec = static_cast<long>(micros % 1000000 * 1000);
    return point;
}

void SleepOnClock(uint64_t micros) {
    const timespec point = ToTimespec(micros);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &point, nullptr) == EINTR) {}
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

void BackendSleepUntil(uint64_t micros) { SleepOnClock(micros); }

// Where the X server can be watched, a quiet wait sleeps through its pump steps to `latest`
// and wakes early only for input, and then not before `micros`: a stream of pointer motion
// costs at most a pump a millisecond. Elsewhere every step sleeps, and its pump looks.
void BackendSleepUntilInput(uint64_t micros, uint64_t latest) {
    const uint64_t now = BackendMicros();
    if (now >= micros) return;
    if (SleepWatchingWindow(latest > micros ? latest : micros, now)) {
        if (BackendMicros() < micros) SleepOnClock(micros);
        return;
    }
    SleepOnClock(micros);
}

// A plain sleep to the end: with tight timers a wake-up comes well within a millisecond, which
// no one sees in a 25 ms frame, and spinning for the rest would cost a core.
void BackendWaitUntil(uint64_t micros) { SleepOnClock(micros); }

void UseStartSeed(uint32_t seed) { chosenSeed = seed; }

// The seed the front end chose (the daily game's); otherwise the system's millisecond clock
// since boot, masked to 31 bits: each run starts elsewhere.
uint32_t BackendStartSeed() {
    if (chosenSeed != 0) return chosenSeed;
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(ms) & 0x7FFFFFFFu;
}
