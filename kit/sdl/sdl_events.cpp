// The SDL backend's event pump: the close request (sticky), focus and pause (the game stands
// still while the window is not active or the player paused it), the fullscreen, pause and
// mute keys, the presses the kit latches, gamepads coming and going, and, while a replay is
// watched, the watching keys in place of the game's and the pause key.
#include "kit/key_latch.h"
#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"
#include "kit/watch_controls.h"

namespace {

constexpr Uint32 kInactiveWaitMs = 24;

bool closed = false;
bool focused = true;

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return false;
    if (key.keysym.scancode == SDL_SCANCODE_F11) return true;
    return IsEnterScancode(key.keysym.scancode) && (key.keysym.mod & KMOD_ALT) != 0;
}

// Every press reaches the kit as the keys it is bound to, however soon the key is let go again;
// Enter with Alt is the fullscreen key and not the game's.
void LatchPress(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0 || IsFullscreenKey(key)) return;
    for (int code : KitKeysForScancode(key.keysym.scancode)) LatchKeyPress(code);
}

// While a replay is watched: Space, P or Pause pauses, Right speeds up, . steps (held, it steps
// on), Left goes back, Escape or Q closes; true for such a key. P is taken by its letter, as for
// the game's own pause.
bool HandleWatchKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode symbol = key.keysym.sym;
    const SDL_Scancode code = key.keysym.scancode;
    WatchKey pressed = WatchKey::Pause;
    if (code == SDL_SCANCODE_SPACE || symbol == SDLK_p || code == SDL_SCANCODE_PAUSE)
        pressed = WatchKey::Pause;
    else if (code == SDL_SCANCODE_RIGHT)
        pressed = WatchKey::Faster;
    else if (symbol == SDLK_PERIOD || code == SDL_SCANCODE_KP_PERIOD)
        pressed = WatchKey::Step;
    else if (code == SDL_SCANCODE_LEFT)
        pressed = WatchKey::Back;
    else if (code == SDL_SCANCODE_ESCAPE || symbol == SDLK_q)
        pressed = WatchKey::Close;
    else
        return false;
    if (key.repeat == 0 || pressed == WatchKey::Step) PressWatchKey(pressed);
    return true;
}

// While held (focus lost, paused) the game takes no presses: what counts when it goes on is
// only what is held then.
bool Held() { return !focused || GamePaused(); }

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: closed = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        default: break;
    }
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closed = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event.window);
    } else if (event.type == SDL_KEYDOWN) {
        if (IsFullscreenKey(event.key))
            ToggleFullscreen();
        else if (WatchKeysTaken() && HandleWatchKey(event.key))
            return;  // a key of the watching controls
        else if (!HandlePauseMuteKey(event.key) && !Held() && !WatchKeysTaken())
            LatchPress(event.key);
    } else if (event.type == SDL_KEYUP) {
        ReleasePanelKey(event.key);
    } else {
        HandleGamepadEvent(event);
    }
}

void DrainEvents() {
    FeedTestPad();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Nothing of the game runs while it is held: events are still handled (the window moves,
// resizes, goes fullscreen, closes), a paused picture is shown again each turn, and the sound
// waits with the game. A press latched before it was held is forgotten with the rest.
void HoldGame() {
    ForgetLatchedPresses();
    HoldAudio(true);
    while (!closed && Held()) {
        if (GamePaused()) ShowHeldPicture();
        SDL_Delay(kInactiveWaitMs);
        DrainEvents();
    }
    HoldAudio(false);
}

// A watched replay that is paused holds its sound as a paused game does; going on lets it go.
void HoldSoundOfPausedWatching() {
    const bool paused = WatchKeysTaken() && CurrentWatchMarks().paused;
    if (paused != OutputHeld()) HoldAudio(paused);
}

}  // namespace

void RequestClose() { closed = true; }

void ResetEventState() {
    closed = false;
    focused = true;
}

// 0, or -1 once the window was closed (and from then on). While the window is not active or
// the game is paused it keeps handling events, waiting about 24 ms between checks, until the
// game may go on or the window is closed.
int BackendPumpEvents() {
    if (!VideoOpen() || closed) return -1;
    if (PumpMayRest(BackendMicros())) return 0;
    DrainEvents();
    if (!closed && Held()) HoldGame();
    HoldSoundOfPausedWatching();
    return closed ? -1 : 0;
}
