// What a replay must match to be played: the game logic's identity and the state's digest.
#include <cstring>

#include "game/game_state.h"
#include "game/game_state_fields.h"
#include "shell/game_replay.h"

#ifndef BRUMBLOX_LOGIC_EXPECTATIONS
#define BRUMBLOX_LOGIC_EXPECTATIONS "unknown"
#endif

uint64_t GameLogicDigest() {
    const char* expectations = BRUMBLOX_LOGIC_EXPECTATIONS;
    uint64_t digest = ReplayDigest(expectations, std::strlen(expectations));
    for (const GameStateField& field : GameStateFields()) {
        digest = ReplayDigest(field.name, std::strlen(field.name) + 1, digest);
        digest = ReplayDigest(&field.count, sizeof field.count, digest);
    }
    return digest;
}

uint64_t GameStateDigest() { return ReplayDigest(&game, sizeof game); }
