// The scene functions: each updates and draws one frame of its screen.
#pragma once

#include <cstdint>

void UpdateTitle();
void UpdateBriefing();
void UpdateResult();
void UpdateRanking();
void UpdateHelp();

// Loads the mode's high-score table, places the score in it and saves it when it placed; run
// by UpdateRanking on the ranking screen's first frame.
void RecordHighScore();

// Removes the temporary files of high-score writes that a crash cut short; run at start-up.
void RemoveHighScoreLeftovers();

// The high-score file of a mode: "hs2.dat" for the long game, "hs.dat" for the normal one.
const char* HighScoreFileName(int32_t mode);
