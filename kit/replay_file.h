// A recorded game (.bxr, docs/replay-format.md): what it takes to play one game again, with
// its encoder and a decoder for bytes from anywhere, which checks every length before it reads
// and refuses a file with one numbered reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint16_t kReplayVersion = 1;
constexpr int32_t kReplayKeyBits = 6;  // enter, space, up, down, left, right
// The most generator draws a replay may say were taken before its game. Only play draws: at
// most two a cell in a spawn pass (one every 8 play passes, 100 cells) and one a pass for the
// bitten block's jitter, so at most 26 a pass on average; a pass lasts at least 25 ms. 2^28
// draws are over 71 hours of unbroken play in one run of the program, and skipping them takes
// about a tenth of a second.
constexpr uint64_t kReplayMostRandomDraws = 1ull << 28;

// Passes in a row whose key answers were the same: bit k set when the game asked about key k
// (KeyAnswerBit) and the kit said it was held.
struct KeyAnswerRun {
    uint8_t keys = 0;
    int32_t passes = 0;
};

// One 32-bit word of the game's state record that differs from the state start-up leaves.
struct ReplayStateWord {
    uint16_t index = 0;
    int32_t value = 0;
};

struct ReplayFile {
    bool finished = false;         // false: the window closed before the ranking was left
    uint64_t gameDigest = 0;       // the game logic's identity (GameLogicDigest)
    uint64_t assetDigest = 0;      // the sound lengths the game's questions depend on
    uint64_t startupDigest = 0;    // the state start-up leaves (image and sound handles)
    int64_t date = 0;              // when the game began, seconds since 1970 UTC
    uint32_t seed = 0;             // the generator's seed
    uint64_t randomPosition = 0;   // raw draws taken since seeding, before the game
    int32_t mode = 0;              // 0 normal, 1 long
    bool tableRead = false;        // the ranking read a table; otherwise it took the defaults
    int32_t table[3] = {0, 0, 0};  // the table it read, best first
    int32_t score = 0;             // the score the game reached
    uint64_t finalDigest = 0;      // the state after the last pass
    int32_t passes = 0;            // passes recorded, from the choosing pass on
    std::vector<ReplayStateWord> startState;  // by rising index
    std::vector<KeyAnswerRun> keyRuns;        // adding up to passes
};

// Why a replay is not played. The first group is the decoder's; the second comes from the
// game when the file is sound but this build cannot reproduce it.
enum ReplayRefusal : int32_t {
    ReplayAccepted = 0,
    ReplayTooShort = 1,         // fewer bytes than the fixed header and checksum
    ReplayNotAReplay = 2,       // the magic number is not "BXR" 0x1A
    ReplayNewerVersion = 3,     // written by a later format version
    ReplayUnknownVersion = 4,   // version 0, which was never written
    ReplayDamaged = 5,          // the checksum does not match the bytes
    ReplayBadFlags = 6,         // flag bits this version does not define
    ReplayBadMode = 7,          // mode is neither normal nor long
    ReplayBadTable = 8,         // table flag not 0 or 1, or a table the game never writes
    ReplayBadPosition = 9,      // more generator draws than a session can take
    ReplayStateTruncated = 10,  // the start state's words run past the end
    ReplayStateOrder = 11,      // start-state indices not strictly rising
    ReplayRunsTruncated = 12,   // a key run runs past the end
    ReplayBadKeys = 13,         // key bits beyond the six keys
    ReplayRunLength = 14,       // a run of 0 passes, or a length coded in more than 5 bytes
    ReplayRunsOverflow = 15,    // the runs add up to more passes than recorded
    ReplayRunsShort = 16,       // the runs add up to fewer passes than recorded
    ReplayTrailingBytes = 17,   // bytes between the last run and the checksum
    ReplayUnfinished = 18,      // the game was never finished
    ReplayOtherGame = 19,       // recorded with another version of the game's logic
    ReplayOtherAssets = 20,     // recorded with other sounds
    ReplayOtherStartup = 21,    // this game's start-up leaves another state
    ReplayStateIndex = 22,      // a start-state word beyond the game's state record
    ReplayNoTable = 23,         // the table the ranking read cannot be put where it reads it
};

// One line, no full stop.
const char* ReplayRefusalMessage(ReplayRefusal reason);

std::vector<uint8_t> EncodeReplay(const ReplayFile& replay);

// Reads size bytes; on anything but ReplayAccepted the replay is unspecified. Never reads
// outside the bytes, and allocates only for counts the remaining bytes can hold.
ReplayRefusal DecodeReplay(const uint8_t* bytes, size_t size, ReplayFile& replay);

// The digest every replay field uses: FNV-1a, 64 bits, over bytes.
uint64_t ReplayDigest(const void* bytes, size_t size, uint64_t digest = 14695981039346656037ull);
