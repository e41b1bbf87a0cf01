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

// The best kept game of the mode (BestKeptReplay) in replays/ of the game directory
// `directory`, as a path; empty when there is none.
std::string BestKeptReplayIn(const std::string& directory, int32_t mode);
// The kept replay behind the top score of the mode's table (hs.dat or hs2.dat), as a path under
// replays/; empty, with one line on stderr saying why, when there is none.
std::string KeptReplayOfTopScore(int32_t mode);
