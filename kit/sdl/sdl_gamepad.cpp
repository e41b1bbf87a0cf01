// Gamepads through SDL's game controller API: SDL's own mapping database (and any mappings a
// player gives in SDL_GAMECONTROLLERCONFIG) turns each make of pad into one layout. Pads come
// and go at any moment; every connected pad drives the game, their buttons added up.
#include <cstdio>
#include <vector>

#include "kit/pad_keys.h"
#include "kit/sdl/sdl_parts.h"
#include "kit/watch_controls.h"

namespace {

struct ConnectedPad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    uint32_t stickHeld;  // the directions its left stick holds
};

struct ButtonPair {
    SDL_GameControllerButton button;
    uint32_t padButton;
};

constexpr ButtonPair kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadSouth},        {SDL_CONTROLLER_BUTTON_B, PadEast},
    {SDL_CONTROLLER_BUTTON_X, PadWest},         {SDL_CONTROLLER_BUTTON_Y, PadNorth},
    {SDL_CONTROLLER_BUTTON_START, PadStart},    {SDL_CONTROLLER_BUTTON_BACK, PadBack},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight},
};

bool subsystemUp = false;
std::vector<ConnectedPad> pads;
// Buttons pressed for the pause panel: not the game's until they are let go, so that the A
// that chose Resume is no bite.
uint32_t panelButtons = 0;

uint32_t PadButtonOf(Uint8 button) {
    for (const ButtonPair& pair : kButtons)
        if (pair.button == button) return pair.padButton;
    return 0;
}

bool Connected(SDL_JoystickID id) {
    for (const ConnectedPad& pad : pads)
        if (pad.id == id) return true;
    return false;
}

// SDL announces the pads present at the start as added too; each is opened once.
void AddPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || Connected(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller != nullptr) pads.push_back({id, controller, 0});
}

void RemovePad(SDL_JoystickID id) {
    for (auto pad = pads.begin(); pad != pads.end(); ++pad) {
        if (pad->id != id) continue;
        SDL_GameControllerClose(pad->controller);
        pads.erase(pad);
        return;
    }
}

uint32_t ReadPad(ConnectedPad& pad) {
    uint32_t held = 0;
    for (const ButtonPair& pair : kButtons)
        if (SDL_GameControllerGetButton(pad.controller, pair.button) != 0) held |= pair.padButton;
    int x = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
    pad.stickHeld = StickDirections(pad.stickHeld, x, y);
    return held | pad.stickHeld;
}

}  // namespace

// Without the controller subsystem the game is played on the keyboard alone.
void OpenGamepads() {
    subsystemUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemUp) {
        std::fprintf(stderr, "brumblox: gamepads cannot be used (%s)\n", SDL_GetError());
        return;
    }
    AttachTestPad();
    for (int device = 0; device < SDL_NumJoysticks(); ++device) AddPad(device);
}

void CloseGamepads() {
    for (const ConnectedPad& pad : pads) SDL_GameControllerClose(pad.controller);
    pads.clear();
    panelButtons = 0;
    DetachTestPad();
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystemUp = false;
}

int ConnectedGamepads() { return static_cast<int>(pads.size()); }

namespace {

// Watching a replay: Start or Back pauses, the right shoulder speeds up, the left goes back.
void PressWatchButton(uint8_t button) {
    if (button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK)
        PressWatchKey(WatchKey::Pause);
    else if (button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
        PressWatchKey(WatchKey::Faster);
    else if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
        PressWatchKey(WatchKey::Back);
}

}  // namespace

// Pads plugged in or pulled out, and the Back (Select) button, which pauses; while paused the
// buttons work the settings panel (or the watching buttons, while a replay is watched).
bool HandleGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: AddPad(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (WatchKeysTaken()) {
                PressWatchButton(event.cbutton.button);
            } else if (GamePaused()) {
                panelButtons |= PadButtonOf(event.cbutton.button);
                HandlePanelButton(event.cbutton.button);
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
                TogglePause();
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
            panelButtons &= ~PadButtonOf(event.cbutton.button);
            return true;
        default: return false;
    }
}

uint32_t BackendPadButtons() {
    uint32_t held = 0;
    for (ConnectedPad& pad : pads) held |= ReadPad(pad);
    return held & ~panelButtons;
}
