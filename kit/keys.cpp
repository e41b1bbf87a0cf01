// Keyboard state for the game: a key code (DirectInput scan code) held down or not.
#include <bitset>

#include "kit/backend.h"
#include "kit/key_answers.h"
#include "kit/key_latch.h"
#include "kit/kit.h"
#include "kit/pad_keys.h"

namespace {
std::bitset<0x100> latched;  // pressed since the last present
}

void LatchKeyPress(int32_t key) {
    if (key >= 0 && key <= 0xFF) latched.set(static_cast<size_t>(key));
}

void ForgetLatchedPresses() { latched.reset(); }

// The state as of the last event pump, or a press since the last present, however short: a
// tap between two frames counts as held for exactly the next frame. No key repeat. A key and a
// pad button standing for it, held together, are one held key.
int32_t KeyHeld(int32_t key) {
    if (key < 0 || key > 0xFF) return 0;
    const bool padHolds = PadKeyHeld(key);
    const bool held = BackendKeyHeld(key) || padHolds || latched.test(static_cast<size_t>(key));
    return AnswerKey(key, held ? 1 : 0);  // a replay records or replaces the answer
}
