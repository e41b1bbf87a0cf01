// Watching a replay: the keys a backend takes for the watching instead of for the game, and the
// marks it lays over the picture (a progress bar and the speed), set by the front end that
// watches. The game's own keys come from the replay meanwhile.
#pragma once

#include <cstdint>

enum class WatchKey : int32_t {
    Pause,   // Space, P, Pause; a pad's Start or Back
    Faster,  // Right; a pad's right shoulder: 1x, 2x, 4x, 8x, 1x, ...
    Step,    // . (full stop): one pass while paused
    Back,    // Left; a pad's left shoulder: five seconds back
    Close,   // Escape, Q
};

// While taken, a backend hands those keys here and not to the game or its own pause.
void TakeWatchKeys(bool taken);
bool WatchKeysTaken();
void PressWatchKey(WatchKey key);
// The next key pressed, oldest first; false when none is waiting.
bool NextWatchKey(WatchKey& key);

// What the marks show: how far the watching has come and at what speed.
struct WatchMarks {
    bool shown = false;
    int32_t pass = 0;   // passes run
    int32_t total = 0;  // passes recorded
    int32_t speed = 1;  // 1, 2, 4 or 8
    bool paused = false;
};
void SetWatchMarks(const WatchMarks& marks);
const WatchMarks& CurrentWatchMarks();
