// The General MIDI soundfont the MIDI player needs: the first real soundfont in the player's own
// SDL_SOUNDFONTS list, else in the kit's own list of system places.
#include <cstring>
#include <fstream>

#include "kit/sdl/sdl_helpers.h"

bool IsSoundFontFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[12] = {};
    if (!file.read(header, sizeof header)) return false;
    return std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "sfbk", 4) == 0;
}

std::string FirstSoundFont(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates)
        if (IsSoundFontFile(candidate)) return candidate;
    return "";
}

// The small TimGM6mb first: it loads in a fraction of the time and memory of the big fonts.
const std::vector<std::string>& SystemSoundFontCandidates() {
    static const std::vector<std::string> candidates = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",
    };
    return candidates;
}

std::vector<std::string> SoundFontCandidates(const char* listFromEnvironment) {
    std::vector<std::string> candidates;
    std::string entry;
    for (const char* c = listFromEnvironment; c != nullptr && *c != '\0'; ++c) {
        if (*c != ':' && *c != ';') {
            entry += *c;
            continue;
        }
        if (!entry.empty()) candidates.push_back(entry);
        entry.clear();
    }
    if (!entry.empty()) candidates.push_back(entry);
    const std::vector<std::string>& system = SystemSoundFontCandidates();
    candidates.insert(candidates.end(), system.begin(), system.end());
    return candidates;
}
