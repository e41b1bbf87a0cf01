// Keyboard state for the game: a key code (DirectInput scan code) held down or not.
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/pad_keys.h"

// The state as of the last event pump; no memory of presses in between, no repeat. A key and a
// pad button standing for it, held together, are one held key.
int32_t KeyHeld(int32_t key) {
    if (key < 0 || key > 0xFF) return 0;
    const bool padHolds = PadKeyHeld(key);
    return BackendKeyHeld(key) || padHolds ? 1 : 0;
}
