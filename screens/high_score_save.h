// Loading and saving the high-score table for the ranking screen, with a line on stderr for
// every file that is not as the game wrote it, and the memory of a score that could not be
// saved, so that the screen can tell the player.
#pragma once

#include "screens/high_score_file.h"

// Reads the table as ReadHighScoreFile does; a damaged or unreadable file is named on stderr.
HighScoreRead LoadHighScoreTable(const char* path, int32_t table[HighScoreEntries]);

// Saves the table after a score placed, given how the file was read: a damaged file is kept
// aside first, a file that could not be read is left alone. A score that cannot be saved is
// reported on stderr with the reason, and HighScoreSaveLost() says so until the next save.
void SaveHighScoreTable(const char* path, const int32_t table[HighScoreEntries],
                        HighScoreRead read);
// True when the last table given to SaveHighScoreTable is not on disk.
bool HighScoreSaveLost();
// Forgets the last save's outcome, as at the start of a ranking visit.
void ForgetHighScoreSave();
