// The SDL backend's clocks: the microsecond clock of the waits, the 1 ms sleep and the seed.
#include <chrono>

#include "kit/sdl/sdl_parts.h"

uint64_t BackendMicros() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t counter = SDL_GetPerformanceCounter();
    // split so that counter * 1000000 cannot overflow
    return counter / frequency * 1000000 + counter % frequency * 1000000 / frequency;
}

void BackendSleepOneMs() { SDL_Delay(1); }

// The busy part of a wait only reads the clock again.
void BackendSpinOnce() {}

// The system's millisecond clock since boot, masked to 31 bits: each run starts elsewhere.
uint32_t BackendStartSeed() {
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<uint32_t>(ms) & 0x7FFFFFFFu;
}
