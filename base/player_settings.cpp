// The player's settings at their defaults, and a rebinding that swaps rather than duplicates.
#include "base/player_settings.h"

#include <strings.h>

#include <algorithm>

namespace {

// Name tables for the bindable keys and the routine that changes a binding. The table here and the
// defaults below are both indexed by GameKeyId, so their rows must keep that enum's order.
// RebindKey edits the settings in place and compares names through SameName and Holds, so "w" and
// "W" count as one.
constexpr const char* kKeyNames[kGameKeyCount] = {"up",    "down",  "left",  "right",
                                                  "space", "enter", "pause", "mute"};

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& held) { return SameName(held, name); });
}

}  // namespace

const char* GameKeyName(int id) { return id >= 0 && id < kGameKeyCount ? kKeyNames[id] : nullptr; }

std::array<std::vector<std::string>, kGameKeyCount> DefaultKeyNames() {
    return {{{"Up", "W"},
             {"Down", "S"},
             {"Left", "A"},
             {"Right", "D"},
             {"Space"},
             {"Return", "Keypad Enter"},
             {"P", "Pause"},
             {"M"}}};
}

PlayerSettings DefaultPlayerSettings() {
    PlayerSettings settings;
    settings.keys = DefaultKeyNames();
    return settings;
}

void RebindKey(PlayerSettings& settings, int id, const std::string& name) {
    if (id < 0 || id >= kGameKeyCount) return;
    // Copied before the overwrite, since these names go to the key that loses `name`. From the
    // defaults, giving "W" to Down leaves Down with "W" and Up with "Up", "Down", "S". When no
    // other key holds `name`, the old names are dropped.
    const std::vector<std::string> old = settings.keys[id];
    settings.keys[id] = {name};
    for (int other = 0; other < kGameKeyCount; ++other) {
        std::vector<std::string>& names = settings.keys[other];
        if (other == id || !Holds(names, name)) continue;
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& held) { return SameName(held, name); }),
                    names.end());
        // `name` itself must not come back here, nor a name this key already has.
        for (const std::string& given : old)
            if (!SameName(given, name) && !Holds(names, given)) names.push_back(given);
    }
}
