// A window onto the kit's sound and music calls, for the replay tool's trace. Nothing is
// recorded unless an observer is set.
#pragma once

#include <cstdint>

struct KitCallObserver {
    void (*playSound)(int32_t sound) = nullptr;
    void (*startMusic)(const char* path) = nullptr;
    void (*haltMusic)() = nullptr;
};

void SetKitCallObserver(const KitCallObserver& observer);
const KitCallObserver& KitObserver();
