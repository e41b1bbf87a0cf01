// Verifying a replay on the headless kit: the game played again from the file, in a working
// directory of its own, and its score and final state held against the file's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/replay_file.h"

enum class VerifyVerdict { Verified, Mismatch, Refused };

struct VerifyOutcome {
    VerifyVerdict verdict = VerifyVerdict::Refused;
    int32_t score = 0;         // the score the game gave
    uint64_t finalDigest = 0;  // the game's final state
    std::string line;          // "verified normal 12340", "mismatch: ...", "refused: ..."
};

// Plays the replay with the assets of gameDir, drawing every picture or none. Leaves the
// current directory and gameDir as they were.
VerifyOutcome VerifyReplay(const ReplayFile& replay, const std::string& gameDir, bool draw);
// Decodes the bytes first; a file that does not decode is refused with its reason.
VerifyOutcome VerifyReplayBytes(const std::vector<uint8_t>& bytes, const std::string& gameDir,
                                bool draw);
// The exit status of brumblox-replay --verify: 0 verified, 1 mismatch, 2 refused.
int VerifyExitStatus(VerifyVerdict verdict);
