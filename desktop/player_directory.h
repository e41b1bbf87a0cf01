// Start-up of the installed game: each player's own working directory, with the installed
// archives visible in it. A run from the build tree finds no installed data and changes nothing.
#pragma once

#include <string>

// $XDG_DATA_HOME/brumblox, or ~/.local/share/brumblox when it is unset, empty or relative
// (XDG says a relative one is to be ignored). Empty when neither gives an absolute path.
std::string PlayerDirectoryFor(const char* xdgDataHome, const char* home);

// Creates every missing directory of the absolute `path` (mode 0700). False, with why in
// `error`, when one cannot be made or a part of the path is no directory.
bool MakePrivateDirectories(const std::string& path, std::string& error);

// Makes `playerDir` (mode 0700, parents as needed) the working directory, with a link to every
// archive of `dataDir` in it, refreshed when the installed archives moved. When that cannot be
// done it writes one line on stderr and works in `dataDir` instead, so the game still plays, with
// every player-file write switched off (SetPlayerFilesKept) so that nothing lands in `dataDir`;
// a player directory it cannot write to is used all the same, with one line on stderr.
// Returns the directory it entered, empty when it could enter none.
std::string EnterPlayerDirectory(const std::string& dataDir, const std::string& playerDir);

// The archives of an installed game: the data directory beside the running program when it holds
// them (empty otherwise, as in the build tree).
std::string InstalledDataDirectory();

// All of it for the desktop game, from the environment: nothing when the game is not installed.
void StartInPlayerDirectory();

// The same for watching a replay: the player's directory, where the tables and kept replays are
// read, with every player file held in memory (base/player_file.h) first, so that nothing the
// watched game writes or tidies reaches the disk.
void StartWatchingInPlayerDirectory();
