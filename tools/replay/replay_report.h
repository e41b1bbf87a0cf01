// What the replay tool writes after a run: the game state dump and the trace of sound and
// music calls.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "kit/headless/headless.h"

// "passes N", then one line "name value" per field, arrays as "name[i] value".
std::string FormatGameState(const GameState& state, int32_t passes);

// One line per call: "N PlaySoundEffect sndClear", "N StartMusic bgm\bgm2.mid", "N HaltMusic",
// N the pass (0 during start-up). A sound is named by the snd field that holds its handle, or
// by its number when no field or more than one does.
std::string FormatCallTrace(const std::vector<HeadlessCall>& calls, const GameState& state);
