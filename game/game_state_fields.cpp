// Look-ups in the table of GameState fields.
#include "game/game_state_fields.h"

#include <cassert>

std::span<const GameStateField> GameStateFields() { return kGameStateFields; }

const GameStateField* FindGameStateField(std::string_view name) {
    for (const GameStateField& field : kGameStateFields)
        if (name == field.name) return &field;
    return nullptr;
}

int32_t& GameStateEntry(GameState& state, const GameStateField& field, int32_t index) {
    // The fields lie without gaps, so an index at or past count would reach into the next field.
    assert(index >= 0 && index < field.count);
    // The offset counts bytes and is added before the cast; index then counts entries, so stock[2]
    // lies 8 bytes past stock's offset.
    auto* base = reinterpret_cast<unsigned char*>(&state) + field.offset;
    return reinterpret_cast<int32_t*>(base)[index];
}

int32_t GameStateValue(const GameState& state, const GameStateField& field, int32_t index) {
    return GameStateEntry(const_cast<GameState&>(state), field, index);  // only read here
}
