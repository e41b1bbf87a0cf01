// What KeyHeld answered, pass by pass: recorded for a replay, or played back from one in place
// of the keyboard. The front end that owns the loop says when each pass begins.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/replay_file.h"

// The answer KeyHeld gives: `live` (what the keyboard and pads say) while nothing is recorded
// or played; noted while recording; the replay's answer while playing (0 for any other key).
int32_t AnswerKey(int32_t key, int32_t live);

// The bit a key has in KeyAnswerRun::keys, or -1 for a key the game never asks about.
int32_t KeyAnswerBit(int32_t key);

// Records from the pass that runs now, forgetting any earlier record.
void StartKeyAnswerLog();
// The front end begins the next pass: the answers of the one before are kept (recording) or
// the next pass's answers come into force (playing).
void BeginKeyAnswerPass();
// The passes recorded so far, the current one included.
std::vector<KeyAnswerRun> KeyAnswerLog();

// Answers from these runs, the first pass's from now; after the last pass every key is up.
void PlayKeyAnswers(const std::vector<KeyAnswerRun>& runs);
// Back to the live keys, nothing recorded or played.
void StopKeyAnswers();
