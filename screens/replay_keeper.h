// Keeping the games played for the player: each recorded game is written into replays/ of the
// working directory through the player-file calls, and the replays the keeping rule
// (screens/kept_replays.h) no longer keeps are removed. While player files are not kept nothing
// is written; a replay that cannot be saved costs one line on stderr and nothing else.
#pragma once

#include <cstdint>
#include <string>

#include "kit/replay_file.h"

// True when the replay is in place under replays/.
bool KeepRecordedGame(const ReplayFile& replay);

// The kept replay behind the top score of the mode in the game directory `directory` (its
// hs.dat or hs2.dat and replays/), as a path; empty when there is none.
std::string KeptReplayBehindTop(const std::string& directory, int32_t mode);
