// The replay tool's command line: brumblox-replay [--dir DIR] [--frames N] [--seed N]
// [--keys FILE] [--set FIELD=VALUE]... [--close-at N] [--shot N:FILE]... [--state FILE]
// [--trace FILE] [--record FILE | --keep] | brumblox-replay [--dir DIR] --verify FILE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state_fields.h"

// One --set: entry `index` of `field` (0 for a plain field) becomes value.
struct FieldAssignment {
    const GameStateField* field = nullptr;
    int32_t index = 0;
    int32_t value = 0;
};

struct ReplayShot {
    int32_t pass = 0;
    std::string file;
};

struct ReplayOptions {
    std::string dir;     // empty: the current directory
    int32_t frames = 1;  // passes to run; 0 runs only the start-up
    uint32_t seed = 1;
    std::string keysFile;  // empty: no key is ever held
    std::vector<FieldAssignment> assignments;
    int32_t closeAt = 0;  // 0: the window is never closed
    std::vector<ReplayShot> shots;
    std::string stateFile;
    std::string traceFile;
    std::string recordFile;  // the first game chosen in the run is written here as a replay
    bool keep = false;       // every game of the run kept in replays/ as the desktop game keeps it
    std::string verifyFile;  // plays this replay instead of a key script
};

// Reads the arguments after the program name. False, with a one-line message in error, for an
// unknown option, a missing value or a value that does not fit.
bool ParseReplayOptions(const std::vector<std::string>& args, ReplayOptions& options,
                        std::string& error);

// "name=value" or "name[index]=value" for a field of GameState; false with error when the
// field is unknown, the index missing or out of range, or the value not a 32-bit integer.
bool ParseFieldAssignment(std::string_view text, FieldAssignment& assignment, std::string& error);

void ApplyFieldAssignments(const std::vector<FieldAssignment>& assignments, GameState& state);
