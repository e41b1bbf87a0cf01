// Watching a replay in the desktop window (brumblox --watch FILE, --watch-best MODE): the
// watching core (shell/game_watch.h) in a loop of its own, the window's watching keys steering
// it and its marks laid over the picture. Refusals go to stderr as one line and exit 1.
#pragma once

#include <string>

#include "kit/replay_file.h"

// Reads and decodes the file and checks it could be watched at all (finished, this game's
// logic), before any window opens. False, with one line on stderr, when it cannot.
bool LoadReplayToWatch(const std::string& path, ReplayFile& replay);
// The kept replay behind the top score of "normal" or "long", from the working directory's
// tables and replays/. False, with one line on stderr, when there is none or it cannot be read.
bool LoadBestReplay(const std::string& mode, ReplayFile& replay);
// Opens the window and watches: 0 when the watching is over or closed, 1 when the replay is
// refused (or not a picture could be loaded), -1 when the window cannot open.
int WatchInWindow(const ReplayFile& replay);
