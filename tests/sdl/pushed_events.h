// Events put on SDL's queue as the window system would deliver them, for the event pump's tests.
#pragma once

#include <SDL.h>

// A key pressed (SDL_KEYDOWN) or let go (SDL_KEYUP): its scancode, the key it means on the
// default layout, the modifiers held, and whether it is an auto-repeat.
inline void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event key{};
    key.type = type;
    key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    key.key.repeat = repeat;
    key.key.keysym.scancode = scancode;
    key.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    key.key.keysym.mod = mod;
    SDL_PushEvent(&key);
}

inline void PushKeyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    PushKey(SDL_KEYDOWN, scancode, mod, repeat);
}

// Something that happened to the game's window (the first window SDL made has id 1).
inline void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = id;
    window.window.windowID = 1;
    SDL_PushEvent(&window);
}
