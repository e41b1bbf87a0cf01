// brumblox-replay --record: the run's first chosen game kept as a replay.
#pragma once

#include <string>
#include <vector>

#include "kit/replay_file.h"
#include "tools/replay/replay_options.h"

// After HeadlessConfigure: the game's start-up, the field assignments and passes until the loop
// ends, as a plain run; the first game chosen in it goes into replay (unfinished when the run
// ends before its ranking is left) and recorded says whether there was one. The exit code.
int RunRecordedGame(const std::vector<FieldAssignment>& assignments, ReplayFile& replay,
                    bool& recorded);

// As RunRecordedGame, but every game of the run goes through the desktop game's recorder and
// keeper: replays/ of the working directory ends as the player's would. The exit code.
int RunKeptGames(const std::vector<FieldAssignment>& assignments);

// Writes the replay's bytes; false when the file cannot be written.
bool WriteReplayFile(const std::string& path, const ReplayFile& replay);
// Reads a whole file; false when it cannot be read.
bool ReadReplayBytes(const std::string& path, std::vector<uint8_t>& bytes);
