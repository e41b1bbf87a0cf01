// The high-score files: three signed 32-bit little-endian scores, best first, 12 bytes with no
// header. Reading takes the first 12 bytes; writing replaces the whole file atomically through
// the player-file calls (base/player_file.h).
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t HighScoreEntries = 3;
constexpr int32_t HighScoreLimit = 999999;  // the score counter never goes beyond it

enum HighScoreRead : int32_t {
    HighScoreLoaded,      // the file holds a table the game could have written
    HighScoreMissing,     // there is no such file
    HighScoreUnreadable,  // something is there, but it cannot be opened or read
    HighScoreDamaged,     // shorter than 12 bytes, or its scores are not 0..999999 best first
};

// Reads the first 12 bytes of path into table, little-endian; bytes behind them are ignored.
// On any result but HighScoreLoaded the table is untouched.
HighScoreRead ReadHighScoreFile(const char* path, int32_t table[HighScoreEntries]);

// True when the three scores could have come from the game: each in 0..999999, none above the
// one before it.
bool HighScoreTableValid(const int32_t table[HighScoreEntries]);

// Writes table to path as WritePlayerFile replaces a file: the old table stays unless the new
// one is in place. True when it is; on false, errno says why.
bool WriteHighScoreFile(const char* path, const int32_t table[HighScoreEntries]);

// Puts a table the ranking will read (present) or leaves none there (not present), as a replay
// recorded it. True when the file is as asked.
bool PutHighScoreTable(const char* path, bool present, const int32_t table[HighScoreEntries]);
