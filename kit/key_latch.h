// Presses latched between frames: a key pressed and released again between two frames would
// never be seen held, so the backend reports each press and the key reads as held for the next
// frame. The present ends a frame and forgets what it latched.
#pragma once

#include <cstdint>

// A key (kit key code) went down; it reads as held until the next present.
void LatchKeyPress(int32_t key);
void ForgetLatchedPresses();
