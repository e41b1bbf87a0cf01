// What the page runs: the player's own games, each recorded and kept in the player directory,
// or a replay watched (shell/game_watch.h) with the player's files held in memory, so that the
// ranking reads the replay's table and nothing reaches the page's storage. Switching starts the
// game afresh, as a new page would; a game under way is kept, marked unfinished.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kPlayerDirectory = "/game";  // the archives and the player's files

// A fresh title in the player directory, recording the games chosen. False when the game
// cannot start.
bool StartPlayingSession();
// Plays the replay's bytes from the start; nullptr when watching has begun, else why the replay
// is refused (the game under way goes on unless the refusal came after it was given up).
const char* StartWatchingSession(const uint8_t* bytes, size_t size);
// One frame of whatever runs: a pass of the player's game, or the passes the watching asks for
// (none while paused, up to 8 at 8x); false once the game was quit or the watching is over.
bool RunSessionFrame();
// The session has ended: what was under way is kept and the game stopped.
void EndSession();
bool SessionUnderWay();
bool WatchingSession();
// The watching was stopped with Escape or Q before the replay ran out.
bool WatchingClosed();
// The watched game's score and mode, once its ranking was shown.
int32_t WatchedScore();
int32_t WatchedMode();
// The page is going away: a game under way is kept, marked unfinished.
void KeepSessionGame();
