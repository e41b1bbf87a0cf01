// The replay tool's state dump and call trace, as text.
#include "tools/replay/replay_report.h"

#include <string_view>

#include "game/game_state_fields.h"

namespace {

// The snd field that holds the handle; its number when no field or several hold it (sounds
// that failed to load all hold -1).
std::string SoundName(int32_t handle, const GameState& state) {
    const char* name = nullptr;
    int holders = 0;
    for (const GameStateField& field : GameStateFields()) {
        if (std::string_view(field.name).substr(0, 3) != "snd") continue;
        if (GameStateValue(state, field, 0) != handle) continue;
        name = field.name;
        holders += 1;
    }
    return holders == 1 ? name : std::to_string(handle);
}

std::string FormatCall(const HeadlessCall& call, const GameState& state) {
    std::string line = std::to_string(call.pass);
    switch (call.kind) {
        case HeadlessCallKind::PlaySound:
            return line + " PlaySoundEffect " + SoundName(call.sound, state);
        case HeadlessCallKind::StartMusic: return line + " StartMusic " + call.path;
        case HeadlessCallKind::HaltMusic: return line + " HaltMusic";
    }
    return line;
}

}  // namespace

std::string FormatGameState(const GameState& state, int32_t passes) {
    std::string text = "passes " + std::to_string(passes) + "\n";
    for (const GameStateField& field : GameStateFields()) {
        for (int32_t index = 0; index < field.count; ++index) {
            text += field.name;
            if (field.count > 1) text += "[" + std::to_string(index) + "]";
            text += " " + std::to_string(GameStateValue(state, field, index)) + "\n";
        }
    }
    return text;
}

std::string FormatCallTrace(const std::vector<HeadlessCall>& calls, const GameState& state) {
    std::string text;
    for (const HeadlessCall& call : calls) text += FormatCall(call, state) + "\n";
    return text;
}
