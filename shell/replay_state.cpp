// The start state of a replay: GameState taken as an array of 32-bit words.
#include "shell/replay_state.h"

#include <cstring>

namespace {
// Treats GameState as a flat run of 32-bit words, read and written with memcpy, to list where two
// states differ and to write such a list back.
int32_t Word(const GameState& state, size_t index) {
    int32_t word;
    std::memcpy(&word, reinterpret_cast<const char*>(&state) + index * sizeof word, sizeof word);
    return word;
}
}  // namespace

std::vector<ReplayStateWord> StateWordsBetween(const GameState& from, const GameState& to) {
    std::vector<ReplayStateWord> words;
    for (size_t index = 0; index < kGameStateWords; ++index) {
        const int32_t value = Word(to, index);
        // The value stored is the one from `to`, never the difference.
        if (value != Word(from, index)) words.push_back({static_cast<uint16_t>(index), value});
    }
    return words;
}

bool PutStateWords(const std::vector<ReplayStateWord>& words, GameState& state) {
    // The indices get a pass of their own, so a bad one late in the list cannot leave state half
    // written.
    for (const ReplayStateWord& word : words) {
        if (word.index >= kGameStateWords) return false;
    }
    for (const ReplayStateWord& word : words) {
        std::memcpy(reinterpret_cast<char*>(&state) + word.index * sizeof word.value, &word.value,
                    sizeof word.value);
    }
    return true;
}
