// settings.ini read with inih, line by line through our own reader so that every complaint can
// name its line, and written back whole through the player-file layer.
#include "desktop/settings_file.h"

#include <ini.h>
#include <strings.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/player_file.h"
#include "desktop/player_directory.h"

namespace {

// A settings file is a few hundred bytes; anything much larger is not one, and is not read.
constexpr size_t kLargestFile = 64 * 1024;

constexpr const char* kSections[] = {"sound", "window", "keys", "leaderboard"};

// What the reader and the handler share while inih goes through one text.
struct Reading {
    const std::string& text;
    const std::string& fileName;
    bool (*isKeyName)(const char*);
    std::vector<std::string>& complaints;
    PlayerSettings settings = DefaultPlayerSettings();
    size_t at = 0;
    int line = 0;
    bool entryLine = false;  // the line given to inih last should be NAME = VALUE
    bool entrySeen = false;  // and inih found it so
    bool sectionKnown = true;

    void Complain(const std::string& what) {
        complaints.push_back(fileName + ":" + std::to_string(line) + ": " + what);
    }
};

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A value ends where a comment starts: ';' (inih's own) or '#' after a space.
std::string_view WithoutComment(std::string_view value) {
    const size_t hash = value.find(" #");
    const size_t tab = value.find("\t#");
    return Trimmed(value.substr(0, std::min(hash, tab)));
}

bool KnownSection(std::string_view name) {
    for (const char* section : kSections)
        if (name == section) return true;
    return false;
}

// A section line: complains about one that is not closed or not ours, whose entries are then
// passed over without a complaint each.
void TakeSectionLine(Reading& reading, std::string_view line) {
    const size_t close = line.find(']');
    if (close == std::string_view::npos) {
        reading.Complain("a section name needs its closing ]");
        reading.sectionKnown = false;
        return;
    }
    const std::string_view name = Trimmed(line.substr(1, close - 1));
    reading.sectionKnown = KnownSection(name);
    if (!reading.sectionKnown) reading.Complain("unknown section [" + std::string(name) + "]");
}

// The line inih had last, once it is done with it: one it found no entry in is no setting.
void FinishLine(Reading& reading) {
    if (reading.entryLine && !reading.entrySeen) reading.Complain("not a setting: NAME = VALUE");
    reading.entryLine = false;
}

// inih's reader, as fgets: the text's next line, its leading blanks taken off (inih would take
// an indented line for the previous value's continuation), or an empty one for a line too long.
char* ReadLine(char* buffer, int size, void* stream) {
    Reading& reading = *static_cast<Reading*>(stream);
    FinishLine(reading);
    if (reading.at >= reading.text.size()) return nullptr;
    size_t end = reading.text.find('\n', reading.at);
    if (end == std::string::npos) end = reading.text.size();
    std::string_view line(reading.text.data() + reading.at, end - reading.at);
    reading.at = end + 1;
    ++reading.line;
    line = Trimmed(line);
    if (line.size() + 2 > static_cast<size_t>(size)) {
        reading.Complain("line too long");
        line = {};
    } else if (!line.empty() && line[0] == '[') {
        TakeSectionLine(reading, line);
    } else if (!line.empty() && line[0] != ';' && line[0] != '#') {
        reading.entryLine = true;
        reading.entrySeen = false;
    }
    if (!line.empty()) std::memcpy(buffer, line.data(), line.size());  // an empty view may be null
    buffer[line.size()] = '\n';
    buffer[line.size() + 1] = '\0';
    return buffer;
}

bool ReadNumber(std::string_view text, int lowest, int highest, int& number) {
    int read = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (fault != std::errc() || end != text.data() + text.size() || read < lowest || read > highest)
        return false;
    number = read;
    return true;
}

bool ReadYesNo(std::string_view text, bool& value) {
    for (const char* yes : {"yes", "true", "on", "1"})
        if (strncasecmp(text.data(), yes, text.size()) == 0 && std::strlen(yes) == text.size())
            return value = true;
    for (const char* no : {"no", "false", "off", "0"})
        if (strncasecmp(text.data(), no, text.size()) == 0 && std::strlen(no) == text.size()) {
            value = false;
            return true;
        }
    return false;
}

// Comma-separated key names, each one the kit knows; the complaint names the first that is not.
bool ReadKeyNames(Reading& reading, std::string_view text, std::vector<std::string>& names) {
    std::vector<std::string> read;
    for (size_t start = 0; start <= text.size();) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string name(Trimmed(text.substr(start, comma - start)));
        if (name.empty() || !reading.isKeyName(name.c_str())) {
            reading.Complain(name.empty() ? "a key name is missing"
                                          : "no key is named \"" + name + "\"");
            return false;
        }
        read.push_back(name);
        start = comma + 1;
    }
    names = read;
    return true;
}

int KeyIdNamed(std::string_view name) {
    for (int id = 0; id < kGameKeyCount; ++id)
        if (name == GameKeyName(id)) return id;
    return -1;
}

// One entry of a known section; false for a name that section does not have.
bool TakeEntry(Reading& reading, std::string_view section, std::string_view name,
               std::string_view value) {
    PlayerSettings& settings = reading.settings;
    const auto level = [&](int& into) {
        if (!ReadNumber(value, 0, kLevelMax, into))
            reading.Complain(std::string(name) + " takes 0 to 10");
    };
    if (section == "sound" && (name == "music" || name == "effects")) {
        level(name == "music" ? settings.music : settings.effects);
    } else if (section == "window" && name == "fullscreen") {
        if (!ReadYesNo(value, settings.fullscreen)) reading.Complain("fullscreen takes yes or no");
    } else if (section == "window" && name == "scale") {
        if (!ReadNumber(value, 0, kWindowScaleMax, settings.scale))
            reading.Complain("scale takes 0 to 8");
    } else if (section == "keys" && KeyIdNamed(name) >= 0) {
        ReadKeyNames(reading, value, settings.keys[KeyIdNamed(name)]);
    } else if (section == "leaderboard" && (name == "server" || name == "name")) {
        (name == "server" ? settings.leaderboardServer : settings.leaderboardName) = value;
    } else {
        return false;
    }
    return true;
}

int HandleEntry(void* user, const char* section, const char* name, const char* value) {
    Reading& reading = *static_cast<Reading*>(user);
    reading.entrySeen = true;
    if (!reading.sectionKnown) return 1;
    if (*section == '\0') {
        reading.Complain(std::string(name) + " is in no section");
    } else if (!TakeEntry(reading, section, name, WithoutComment(value))) {
        reading.Complain("unknown setting " + std::string(name) + " in [" + section + "]");
    }
    return 1;
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// The directory part of a path, "" for a bare file name.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string SettingsFileFor(const char* xdgConfigHome, const char* home, bool installed) {
    if (!installed) return "settings.ini";
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/brumblox/settings.ini";
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config/brumblox/settings.ini";
    return "";
}

PlayerSettings ParseSettings(const std::string& text, const std::string& fileName,
                             bool (*isKeyName)(const char*), std::vector<std::string>& complaints) {
    Reading reading{text, fileName, isKeyName, complaints};
    ini_parse_stream(ReadLine, &reading, HandleEntry, &reading);
    FinishLine(reading);
    return reading.settings;
}

std::string SettingsText(const PlayerSettings& settings) {
    const auto line = [](std::string_view name, const std::string& value) {
        return std::string(name) + " =" + (value.empty() ? "" : " " + value) + "\n";
    };
    std::string text = "[sound]\n";
    text += line("music", std::to_string(settings.music));
    text += line("effects", std::to_string(settings.effects));
    text += "[window]\n";
    text += line("fullscreen", settings.fullscreen ? "yes" : "no");
    text += line("scale", std::to_string(settings.scale));
    text += "[keys]\n";
    for (int id = 0; id < kGameKeyCount; ++id)
        text += line(GameKeyName(id), JoinedNames(settings.keys[id]));
    text += "[leaderboard]\n";
    text += line("server", settings.leaderboardServer);
    text += line("name", settings.leaderboardName);
    return text;
}

PlayerSettings ReadSettingsFile(const std::string& path, bool (*isKeyName)(const char*)) {
    RemoveStalePlayerFileTemps(path.c_str());
    std::vector<uint8_t> bytes(kLargestFile + 1);
    size_t got = 0;
    const PlayerFileRead read = ReadPlayerFile(path.c_str(), bytes.data(), bytes.size(), got);
    if (read == PlayerFileRead::Missing) return DefaultPlayerSettings();
    if (read == PlayerFileRead::Unreadable || got > kLargestFile) {
        std::fprintf(
            stderr, "brumblox: %s: %s, every setting at its default\n", path.c_str(),
            read == PlayerFileRead::Unreadable ? "cannot be read" : "too large to be settings");
        return DefaultPlayerSettings();
    }
    std::vector<std::string> complaints;
    PlayerSettings settings = ParseSettings(
        std::string(reinterpret_cast<const char*>(bytes.data()), got), path, isKeyName, complaints);
    for (const std::string& complaint : complaints)
        std::fprintf(stderr, "brumblox: %s\n", complaint.c_str());
    return settings;
}

bool SaveSettingsFile(const std::string& path, const PlayerSettings& settings) {
    const std::string directory = DirectoryOf(path);
    std::string error;
    if (!directory.empty() && !MakePrivateDirectories(directory, error)) {
        std::fprintf(stderr, "brumblox: cannot save the settings in %s (%s)\n", path.c_str(),
                     error.c_str());
        return false;
    }
    const std::string text = SettingsText(settings);
    if (!WritePlayerFile(path.c_str(), text.data(), text.size())) {
        std::fprintf(stderr, "brumblox: cannot save the settings in %s (%s)\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

PlayerSettings WithChanges(PlayerSettings saved, const PlayerSettings& before,
                           const PlayerSettings& after) {
    if (before.music != after.music) saved.music = after.music;
    if (before.effects != after.effects) saved.effects = after.effects;
    if (before.fullscreen != after.fullscreen) saved.fullscreen = after.fullscreen;
    if (before.scale != after.scale) saved.scale = after.scale;
    if (before.keys != after.keys) saved.keys = after.keys;
    return saved;
}
