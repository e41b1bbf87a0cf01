// The high-score files: three signed 32-bit little-endian scores, best first, 12 bytes with no
// header. Reading takes the first 12 bytes; writing replaces the whole file atomically.
#pragma once

#include <cstdint>

constexpr int32_t HighScoreEntries = 3;

enum HighScoreRead : int32_t {
    HighScoreLoaded,      // the file was read; a short one fills only the bytes it reaches
    HighScoreMissing,     // there is no such file
    HighScoreUnreadable,  // something is there, but it cannot be opened or read
};

// Reads up to the first 12 bytes of path into table, byte by byte in order, little-endian;
// bytes the file does not reach keep what the table held. On any result but HighScoreLoaded
// the table is untouched.
HighScoreRead ReadHighScoreFile(const char* path, int32_t table[HighScoreEntries]);

// Writes table to path: a temporary file in the same directory is written, flushed to disk
// and renamed over the old file, so a write that fails or is cut short never costs the old
// table. A file that exists but may not be written is left alone, as is everything else on
// failure (no temporary file remains). True when the new table is in place.
bool WriteHighScoreFile(const char* path, const int32_t table[HighScoreEntries]);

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
