// The player's settings acted on in the SDL backend: the game's six keys bound by position
// (scancodes), pause and mute by the symbol on the key, the music and effects levels set in the
// mix, the window's size and fullscreen.
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_front_end.h"
#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"

namespace {

constexpr int kGameKeyCodes[] = {KeyUp, KeyDown, KeyLeft, KeyRight, KeySpace, KeyEnter};

PlayerSettings inUse = DefaultPlayerSettings();
SettingsChanged whenChanged = nullptr;
std::vector<SDL_Keycode> pauseSymbols{SDLK_p, SDLK_PAUSE};
std::vector<SDL_Keycode> muteSymbols{SDLK_m};

// A key of the game by its position: the scancode of that name, or where the name is a
// symbol's, the position that types it.
SDL_Scancode ScancodeNamed(const std::string& name) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    if (scancode != SDL_SCANCODE_UNKNOWN) return scancode;
    return SDL_GetScancodeFromKey(SDL_GetKeyFromName(name.c_str()));
}

std::vector<SDL_Keycode> SymbolsNamed(const std::vector<std::string>& names) {
    std::vector<SDL_Keycode> symbols;
    for (const std::string& name : names) {
        const SDL_Keycode symbol = SDL_GetKeyFromName(name.c_str());
        if (symbol != SDLK_UNKNOWN) symbols.push_back(symbol);
    }
    return symbols;
}

void BindKeys(const PlayerSettings& settings) {
    for (int id = GameKeyUp; id <= GameKeyEnter; ++id) {
        std::vector<int> scancodes;
        for (const std::string& name : settings.keys[id]) {
            const SDL_Scancode scancode = ScancodeNamed(name);
            if (scancode != SDL_SCANCODE_UNKNOWN) scancodes.push_back(scancode);
        }
        BindKey(kGameKeyCodes[id], scancodes);
    }
    pauseSymbols = SymbolsNamed(settings.keys[GameKeyPause]);
    muteSymbols = SymbolsNamed(settings.keys[GameKeyMute]);
}

bool Holds(const std::vector<SDL_Keycode>& symbols, SDL_Keycode symbol) {
    for (SDL_Keycode held : symbols)
        if (held == symbol) return true;
    return false;
}

}  // namespace

bool IsKeyName(const char* name) {
    return SDL_GetScancodeFromName(name) != SDL_SCANCODE_UNKNOWN ||
           SDL_GetKeyFromName(name) != SDLK_UNKNOWN;
}

void UsePlayerSettings(const PlayerSettings& settings) {
    const PlayerSettings before = inUse;
    inUse = settings;
    BindKeys(settings);
    SetMusicLevel(settings.music);
    SetEffectsLevel(settings.effects);
    if (settings.fullscreen != before.fullscreen && WindowFullscreen() != settings.fullscreen)
        ToggleFullscreen();
    if (settings.scale != before.scale) ResizeWindowTo(settings.scale);
}

const PlayerSettings& PlayerSettingsInUse() { return inUse; }

void WhenSettingsChanged(SettingsChanged changed) { whenChanged = changed; }

void ChangeSettingsFromPanel(const PlayerSettings& settings) {
    const PlayerSettings before = inUse;
    UsePlayerSettings(settings);
    if (whenChanged != nullptr) whenChanged(before, inUse);
}

void NoteFullscreen(bool fullscreen) { inUse.fullscreen = fullscreen; }

bool IsPauseKey(const SDL_Keysym& key) { return Holds(pauseSymbols, key.sym); }
bool IsMuteKey(const SDL_Keysym& key) { return Holds(muteSymbols, key.sym); }

// The name the panel binds for a key pressed while it waits: pause and mute go by the symbol,
// the game's keys by the position.
std::string NameForBinding(const SDL_Keysym& key, int id) {
    if (id == GameKeyPause || id == GameKeyMute) return SDL_GetKeyName(key.sym);
    return SDL_GetScancodeName(key.scancode);
}
