// Gamepads as the game sees them: the buttons of every connected pad, whatever its make, folded
// into the six keys the game reads. The backends report the buttons; this file decides which
// key each one stands for.
#pragma once

#include <cstdint>

// One bit per button, by position on the pad (south is A on an Xbox pad, Cross on a
// PlayStation one). The four directions come from the d-pad and from the left stick alike.
enum PadButton : uint32_t {
    PadSouth = 1u << 0,
    PadEast = 1u << 1,
    PadWest = 1u << 2,
    PadNorth = 1u << 3,
    PadStart = 1u << 4,
    PadBack = 1u << 5,
    PadUp = 1u << 6,
    PadDown = 1u << 7,
    PadLeft = 1u << 8,
    PadRight = 1u << 9,
};
constexpr uint32_t kPadDirections = PadUp | PadDown | PadLeft | PadRight;

// The directions a left stick at (x, y) holds, each axis -32768..32767 with y growing
// downward, given the directions it held before. A direction takes hold once the stick leans
// half way toward it and lets go only below a third of the way, so a worn stick resting a
// little off centre never walks and a stick held near the threshold does not flicker. Within
// the eight 45-degree sectors around the four directions and the diagonals, a stick leaning
// mostly one way holds just that way.
uint32_t StickDirections(uint32_t heldBefore, int x, int y);

// What the action buttons (south and west) stand for: Space where the game bites (play, and
// the title menu, which takes Space as well as Enter), Enter on the screens that confirm with
// Enter only. East, north and Start are Enter everywhere.
enum class PadActions { Bite, Confirm };

// The front end names it from the game's scene before each frame; the game's own checks never
// change it. Bite from PlatformStart on, as the game starts on the title.
void SetPadActions(PadActions actions);

// Whether the buttons hold the key, the action buttons standing for what `actions` says.
bool PadButtonsHoldKey(uint32_t buttons, int32_t key, PadActions actions);

// KeyHeld's pad half: whether any pad holds the key, as of the last event pump.
bool PadKeyHeld(int32_t key);

// Back to the start's meaning; from PlatformStart.
void ResetPadKeys();
