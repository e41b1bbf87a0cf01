// Keyboard state for the game: a key code (DirectInput scan code) held down or not.
#include "kit/backend.h"
#include "kit/kit.h"

// The state as of the last event pump; no memory of presses in between, no repeat.
int32_t KeyHeld(int32_t key) {
    if (key < 0 || key > 0xFF) return 0;
    return BackendKeyHeld(key) ? 1 : 0;
}
