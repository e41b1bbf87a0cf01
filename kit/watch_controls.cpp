// The watching keys, queued in the order they were pressed, and the marks to show.
#include "kit/watch_controls.h"

#include <cstddef>
#include <deque>

namespace {

// A few presses a frame at most; more than this are a stuck key, and the oldest are dropped.
constexpr size_t kMostWaiting = 16;

bool taken = false;
std::deque<WatchKey> waiting;
WatchMarks marks;

}  // namespace

void TakeWatchKeys(bool take) {
    taken = take;
    waiting.clear();
}

bool WatchKeysTaken() { return taken; }

void PressWatchKey(WatchKey key) {
    if (waiting.size() == kMostWaiting) waiting.pop_front();
    waiting.push_back(key);
}

bool NextWatchKey(WatchKey& key) {
    if (waiting.empty()) return false;
    key = waiting.front();
    waiting.pop_front();
    return true;
}

void SetWatchMarks(const WatchMarks& shown) { marks = shown; }

const WatchMarks& CurrentWatchMarks() { return marks; }
