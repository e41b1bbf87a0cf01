// The game state a replay starts from, as the words that differ from start-up's.
#pragma once

#include <vector>

#include "game/game_state.h"
#include "kit/replay_file.h"

constexpr size_t kGameStateWords = sizeof(GameState) / sizeof(int32_t);

std::vector<ReplayStateWord> StateWordsBetween(const GameState& from, const GameState& to);
// Puts the words into state; false, changing nothing, when one lies beyond the record.
bool PutStateWords(const std::vector<ReplayStateWord>& words, GameState& state);
