// The high-score files' format: the checked read of the first 12 bytes and the little-endian
// encoding of a table; the file work itself is the player-file layer's.
#include "screens/high_score_file.h"

#include "base/player_file.h"

namespace {

// Converts a table of three scores to and from its 12 bytes, with one validity check on the way
// in. The read decodes into a local array and copies it to the caller only after the check passes,
// so every failure leaves the caller's table alone. Writing does not run the check.
constexpr size_t FileBytes = 4 * HighScoreEntries;

}  // namespace

bool HighScoreTableValid(const int32_t table[HighScoreEntries]) {
    for (int32_t i = 0; i < HighScoreEntries; ++i) {
        if (table[i] < 0 || table[i] > HighScoreLimit) return false;
        if (i > 0 && table[i] > table[i - 1]) return false;
    }
    return true;
}

HighScoreRead ReadHighScoreFile(const char* path, int32_t table[HighScoreEntries]) {
    uint8_t bytes[FileBytes];
    size_t got = 0;
    PlayerFileRead file = ReadPlayerFile(path, bytes, FileBytes, got);
    if (file == PlayerFileRead::Missing) return HighScoreMissing;
    if (file == PlayerFileRead::Unreadable) return HighScoreUnreadable;
    if (got < FileBytes) return HighScoreDamaged;
    int32_t read[HighScoreEntries];
    for (int32_t i = 0; i < HighScoreEntries; ++i) {
        uint32_t value = 0;
        // The highest byte goes in first: 16, 39, 0, 0 gives 39 * 256 + 16 = 10000. A set top bit
        // comes out negative, which the check below refuses.
        for (int32_t b = 3; b >= 0; --b) value = (value << 8) | bytes[4 * i + b];
        read[i] = static_cast<int32_t>(value);
    }
    if (!HighScoreTableValid(read)) return HighScoreDamaged;
    for (int32_t i = 0; i < HighScoreEntries; ++i) table[i] = read[i];
    return HighScoreLoaded;
}

bool WriteHighScoreFile(const char* path, const int32_t table[HighScoreEntries]) {
    uint8_t bytes[FileBytes];
    for (size_t i = 0; i < FileBytes; ++i) {
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(table[i / 4]) >> (8 * (i % 4)));
    }
    return WritePlayerFile(path, bytes, FileBytes);
}

bool PutHighScoreTable(const char* path, bool present, const int32_t table[HighScoreEntries]) {
    if (present) return WriteHighScoreFile(path, table);
    RemovePlayerFile(path);
    // The outcome is judged by a one-byte probe, not by the removal call, so a file that was never
    // there also counts as success.
    uint8_t byte = 0;
    size_t got = 0;
    return ReadPlayerFile(path, &byte, 1, got) == PlayerFileRead::Missing;
}
