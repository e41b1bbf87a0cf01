// Recording one game into a replay, and playing one back, around the game's own passes. The
// front end that owns the loop calls these around each RunFrame; the game never knows.
//
// Recording (a game runs from the pass on which NORMAL GAME or LONG GAME is chosen until the
// ranking is left):
//   GameStart();  StartGameRecording();
//   while (true) { RecordBeforePass(); if (!RunFrame()) break; RecordAfterPass();
//                  if (TakeRecordedGame(replay)) Save(replay); }
//   if (GameRecordUnderWay()) Save(UnfinishedGameRecord());   // the window closed mid-game
//
// Playing back (in a working directory of its own: the ranking reads and writes the table):
//   PrepareHighScoreFile(replay);  GameStart();  StartGamePlayback(replay);
//   while (PlaybackBeforePass() && RunFrame()) PlaybackAfterPass();
//   PlaybackScore(), GameStateDigest()
#pragma once

#include <cstdint>

#include "kit/replay_file.h"

// The game logic's identity: a digest of the recorded test games' expectations (bumped with
// every change of what the game does) and of the state record's layout.
uint64_t GameLogicDigest();
// A digest of the whole `game` record as it stands.
uint64_t GameStateDigest();

// After GameStart: notes the start-up state and watches the title for a choice.
void StartGameRecording();
void RecordBeforePass();
void RecordAfterPass();
// True, with the replay, once a recorded game has left the ranking; the next game on the title
// is then watched for.
bool TakeRecordedGame(ReplayFile& replay);
// A game was chosen and has not left the ranking yet.
bool GameRecordUnderWay();
// The game under way as it stands, marked unfinished.
ReplayFile UnfinishedGameRecord();

// Writes the table the replay's ranking read as its mode's file in the working directory, or
// removes that file when the ranking found none it could use. False when that fails.
bool PrepareHighScoreFile(const ReplayFile& replay);
// While the game's sounds are loaded: the checks that need no fresh start (a finished game,
// this game logic, these sound lengths), so that a front end can refuse a replay before it
// gives up the game under way.
ReplayRefusal ReplayPlayableHere(const ReplayFile& replay);
// After GameStart: checks this game can reproduce the replay, then puts the state, positions
// the generator and answers the keys from the replay.
ReplayRefusal StartGamePlayback(const ReplayFile& replay);
// False once every recorded pass has run.
bool PlaybackBeforePass();
void PlaybackAfterPass();
// The score the played game reached (as a recording notes it).
int32_t PlaybackScore();
