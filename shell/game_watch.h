// Watching a recorded game, for any front end: the replay played back pass by pass at the pace
// the watcher chooses (paused, stepped, 1x to 8x, five seconds back), through the game's own
// passes and its own result and ranking screens. The front end reads the watcher's keys, runs
// each pass it is handed and draws the marks; nothing here knows a window.
//
//   HoldPlayerFilesInMemory(true);   // before GameStart: nothing the game writes reaches the disk
//   GameStart();  StartWatching(replay) == ReplayAccepted;
//   while (WatchFrame(RunOnePass)) { ...keys: CommandWatch(...); ...marks: WatchedPass() ... }
//   StopWatching();  GameStop();
#pragma once

#include <cstdint>

#include "kit/replay_file.h"

// Passes go at 40 a second (each waits 25 ms); going back takes five seconds of them.
constexpr int32_t kWatchBackPasses = 200;
constexpr int32_t kWatchTopSpeed = 8;

// Runs one pass of the game (RunFrame, and whatever the front end does around it). A pass that
// is not shown draws, presents and waits for nothing (kit/watch_passes.h: a quick pass); false
// when the loop is to end (the window closed).
using WatchPassRunner = bool (*)(bool shown);

enum class WatchCommand {
    Pause,   // pauses, or goes on
    Faster,  // 1x, 2x, 4x, 8x, then 1x again
    Step,    // one pass, while paused; steps asked for faster than frames run one a frame
    Back,    // five seconds back, never before the first pass; paused stays paused
};

// After GameStart, which must have left the state it left when the replay was recorded: checks
// the replay can be played (the refusal, if not), puts the replay's high-score table where the
// ranking reads it and starts at 1x, before the first pass.
ReplayRefusal StartWatching(const ReplayFile& replay);
// One frame of the watching: 0 passes (paused), 1 (a step), or the speed's number of passes,
// the last of them shown. A going back asked for is made first: the game is played again from
// the replay's start up to the pass aimed at, unseen and silent, and that pass is shown. False
// when the watching is over: every recorded pass has run (the game has left its ranking), or the
// runner said the loop is to end.
bool WatchFrame(WatchPassRunner run);
// Whether the next WatchFrame runs a pass at all; when not (paused), the front end shows the
// picture again itself.
bool WatchFrameRunsPasses();
void CommandWatch(WatchCommand command);

int32_t WatchedPass();       // passes run so far
int32_t WatchedPassTotal();  // passes the replay recorded
int32_t WatchSpeed();        // 1, 2, 4 or 8
bool WatchPaused();
double WatchProgress();  // WatchedPass / WatchedPassTotal, 0 to 1
// Ends the watching: the live keys answer again.
void StopWatching();

// For the front end that watches: the marks (kit/watch_controls.h) as the watching stands at
// `pass`, laid over the picture by the backend, and the watcher's keys pressed since last asked,
// made commands; false when Escape or Q asks to stop.
void ShowWatchMarks(int32_t pass);
bool CommandWatchKeysPressed();
