// The settings file, settings.ini: read at the start with inih, written back whole (atomically,
// through the player-file layer) when the player changes something in the pause panel. Nothing
// here knows SDL: whether a key name is one the kit knows is asked of the caller.
//
//   [sound]        music = 0..10, effects = 0..10
//   [window]       fullscreen = yes | no, scale = 0..8 (0: the largest whole factor that fits)
//   [keys]         up, down, left, right, space, enter, pause, mute = key names, comma-separated
//   [leaderboard]  server = URL, name = the player's name (empty: off)
#pragma once

#include <string>
#include <vector>

#include "base/player_settings.h"

// Where the settings live: $XDG_CONFIG_HOME/brumblox/settings.ini, or
// ~/.config/brumblox/settings.ini when that is unset, empty or relative; for a game run from its
// build tree (not installed), settings.ini in the working directory. Empty when an installed
// game has neither an absolute XDG_CONFIG_HOME nor an absolute HOME.
std::string SettingsFileFor(const char* xdgConfigHome, const char* home, bool installed);

// The settings a text gives, each entry that is wrong left at its default with one complaint,
// "FILE:LINE: what was wrong", in `complaints` (FILE is `fileName`). `isKeyName` says whether the
// kit knows a key name.
PlayerSettings ParseSettings(const std::string& text, const std::string& fileName,
                             bool (*isKeyName)(const char*), std::vector<std::string>& complaints);

// The text SaveSettings writes: every setting, in the sections above.
std::string SettingsText(const PlayerSettings& settings);

// Reads the file at `path`: a missing file gives the defaults quietly; one that cannot be read
// (a directory, a pipe, no permission, larger than any settings file) gives them with one line
// on stderr; each wrong entry costs a line on stderr and stays at its default.
PlayerSettings ReadSettingsFile(const std::string& path, bool (*isKeyName)(const char*));

// Writes the settings over the file in one atomic replace, making its directory (mode 0700)
// first when it is missing. False, with one line on stderr, when they could not be saved.
bool SaveSettingsFile(const std::string& path, const PlayerSettings& settings);

// What to save when the player changed `before` into `after` in the panel: `saved` (what the
// file said) with those changes and no others, so that an option given for one run only (a
// --window-scale, say) is not written into the file.
PlayerSettings WithChanges(PlayerSettings saved, const PlayerSettings& before,
                           const PlayerSettings& after);
