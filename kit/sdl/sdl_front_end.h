// What the desktop front end asks of the SDL backend beyond the kit: the player's settings
// (sound levels, window, key bindings) acted on, changes made in the pause panel handed back to
// be saved, and a start with the sound muted. None of it reaches the game.
#pragma once

#include <cstdint>
#include <string>

#include "kit/settings_panel.h"  // the player's settings, which the panel changes

// Whether SDL knows a key by this name (a key's position, as "W" or "Keypad Enter", or the
// symbol it types); the settings file asks before it takes a name.
bool IsKeyName(const char* name);

// The settings to play with: before the start they set how the window opens and the levels the
// sound opens at; afterwards they apply at once. Key names SDL does not know are passed over.
void UsePlayerSettings(const PlayerSettings& settings);
const PlayerSettings& PlayerSettingsInUse();

// Called on the game's thread after each change the player makes in the pause panel, once the
// change is applied; `before` and `after` differ only in what the player changed.
using SettingsChanged = void (*)(const PlayerSettings& before, const PlayerSettings& after);
void WhenSettingsChanged(SettingsChanged changed);

// The sound starts muted (M unmutes); from before the start.
void SetMutedAtStart(bool muted);

// The generator's seed at the start (the daily game's), instead of one from the clock; 0 lets
// the clock pick. From before the start.
void UseStartSeed(uint32_t seed);

// A short line (capitals, digits and signs, such as "SENT: #12 TODAY") shown in a small panel
// at the top of the picture for two seconds from the next picture on. Called on the game's
// thread; the game's own picture is not touched.
void ShowNoteMark(const std::string& text);
