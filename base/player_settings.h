// The settings a player keeps between runs: sound levels, the window and the keys. Plain data,
// shared by the settings file (desktop/settings_file.h) and the kits that act on it; nothing
// here changes the game, only how it is heard, shown and played.
#pragma once

#include <array>
#include <string>
#include <vector>

// The keys a player can bind: the six the game reads, then the kit's own pause and mute.
enum GameKeyId {
    GameKeyUp,
    GameKeyDown,
    GameKeyLeft,
    GameKeyRight,
    GameKeySpace,
    GameKeyEnter,
    GameKeyPause,
    GameKeyMute,
    kGameKeyCount
};

constexpr int kLevelMax = 10;       // music and effects: 0 is silent, 10 the full level
constexpr int kWindowScaleMax = 8;  // 0 picks the largest whole factor that fits

// The keys as a new player finds them: arrows and W A S D, Space, Return and the keypad's
// Enter, P and Pause, M.
std::array<std::vector<std::string>, kGameKeyCount> DefaultKeyNames();

struct PlayerSettings {
    int music = kLevelMax;
    int effects = kLevelMax;
    bool fullscreen = false;
    int scale = 0;
    // Key names (SDL's), several per key; the first is the one the panel shows first.
    std::array<std::vector<std::string>, kGameKeyCount> keys = DefaultKeyNames();
    std::string leaderboardServer;  // empty: no leaderboard
    std::string leaderboardName;

    bool operator==(const PlayerSettings&) const = default;
};

// The name of a key in the settings file ("up", ..., "mute"); null past the last.
const char* GameKeyName(int id);
// Every setting at its default.
PlayerSettings DefaultPlayerSettings();

// Binds `name` to the key `id` alone, as the panel does when the player presses a new key: a key
// that already held that name takes the key's old names in its place, so no name is bound twice.
// Names compare without regard to case.
void RebindKey(PlayerSettings& settings, int id, const std::string& name);
