// The one part of the soak run that knows how the game's loop is driven: today HeadlessGame,
// which runs the game's start, one pass at a time and stop on the caller's thread. Everything
// else of the soak run sees only start, one pass and stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts the game on the headless kit with the seed in workingDir (the current directory
// meanwhile); false when it ended during start-up.
bool StartSoakGame(uint32_t seed, const std::string& workingDir);
// Runs one pass of the main loop with keys held; false once the game has ended.
bool RunSoakPass(const std::vector<int32_t>& keys);
// Ends the game if it still runs; its exit code.
int StopSoakGame();
