// The pad buttons mapped onto the keyboard keys the game reads, and the left stick's dead zone.
#include "kit/pad_keys.h"

#include <cstdlib>

#include "kit/backend.h"
#include "kit/kit.h"

namespace {

constexpr int kStickPress = 16384;    // half the stick's travel
constexpr int kStickRelease = 10923;  // a third of it
// tan(22.5 degrees) in thousandths: a direction belongs to the stick's sector while the stick
// leans toward it at least this much of the way it leans across it.
constexpr int kSectorPerMille = 414;

PadActions actionMeaning = PadActions::Bite;

bool Leans(bool heldBefore, int along, int across) {
    if (along < (heldBefore ? kStickRelease : kStickPress)) return false;
    return static_cast<int64_t>(along) * 1000 >= static_cast<int64_t>(across) * kSectorPerMille;
}

}  // namespace

uint32_t StickDirections(uint32_t heldBefore, int x, int y) {
    const int ax = std::abs(x);
    const int ay = std::abs(y);
    uint32_t held = 0;
    if (x < 0 && Leans(heldBefore & PadLeft, ax, ay)) held |= PadLeft;
    if (x > 0 && Leans(heldBefore & PadRight, ax, ay)) held |= PadRight;
    if (y < 0 && Leans(heldBefore & PadUp, ay, ax)) held |= PadUp;
    if (y > 0 && Leans(heldBefore & PadDown, ay, ax)) held |= PadDown;
    return held;
}

// South (and west) bite in play and confirm on screens; east, north and Start are Enter:
// they discard the stock in play and confirm on every screen.
bool PadButtonsHoldKey(uint32_t buttons, int32_t key, PadActions actions) {
    const bool action = (buttons & (PadSouth | PadWest)) != 0;
    switch (key) {
        case KeyUp: return (buttons & PadUp) != 0;
        case KeyDown: return (buttons & PadDown) != 0;
        case KeyLeft: return (buttons & PadLeft) != 0;
        case KeyRight: return (buttons & PadRight) != 0;
        case KeySpace: return action && actions == PadActions::Bite;
        case KeyEnter:
            return (buttons & (PadEast | PadNorth | PadStart)) != 0 ||
                   (action && actions == PadActions::Confirm);
        default: return false;
    }
}

void SetPadActions(PadActions actions) { actionMeaning = actions; }

bool PadKeyHeld(int32_t key) {
    const uint32_t buttons = BackendPadButtons();
    return buttons != 0 && PadButtonsHoldKey(buttons, key, actionMeaning);
}

void ResetPadKeys() { actionMeaning = PadActions::Bite; }
