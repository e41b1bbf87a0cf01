// The high-score files: three signed 32-bit little-endian scores, best first, 12 bytes with no
// header. Reading takes the first 12 bytes; writing replaces the whole file atomically.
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

// Writes table to path: a temporary file beside the file is written, flushed to disk and
// renamed over the old file, so a write that fails or is cut short never costs the old table.
// A symbolic link is written through: the temporary file goes beside the link's final target
// and replaces that. A file that exists but may not be written is left alone, as is everything
// else on failure (no temporary file remains). True when the new table is in place; on false,
// errno says why.
bool WriteHighScoreFile(const char* path, const int32_t table[HighScoreEntries]);

// Keeps a damaged file under a second name of its own beside it (beside a link's final target;
// a copy where the file system has no hard links), path.damaged (or .damaged.2, .3, ... when that is taken; an earlier copy is never
// replaced), so that writing a fresh table loses nothing. True when the copy is in place, its name in keptAs; on false, errno says why.
bool KeepDamagedHighScoreFile(const char* path, std::string& keptAs);

// Removes what a write cut short by a crash leaves behind: regular files named path.XXXXXX
// (six letters or digits, as the writer makes them) in the working directory. path is a plain
// file name there.
void RemoveStaleHighScoreTemps(const char* path);

// The steps of a write that can fail on their own, replaceable so that tests can make them
// fail. createTemp behaves as mkstemp (a descriptor, or -1), write as POSIX write (the bytes
// written, or -1).
struct HighScoreFileSteps {
    int (*createTemp)(char* pathTemplate);
    long (*write)(int fd, const void* bytes, unsigned long count);
};
// Replaces the steps; SetHighScoreFileSteps(RealHighScoreFileSteps()) puts the real ones back.
void SetHighScoreFileSteps(const HighScoreFileSteps& steps);
HighScoreFileSteps RealHighScoreFileSteps();
