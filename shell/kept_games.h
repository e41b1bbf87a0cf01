// Every game played recorded and kept for the player (screens/replay_keeper.h), around the
// passes of a front end's own loop:
//   GameStart();  StartKeepingGames();
//   while (RunKeptFrame()) {}
//   KeepGameUnderWay();  GameStop();
#pragma once

#include <cstdint>
#include <string>

#include "kit/replay_file.h"

// After GameStart: the next game chosen on the title is recorded.
void StartKeepingGames();
// One pass of the game (RunFrame) with the recorder around it; a game that has left its
// ranking is kept. False, as RunFrame, when the loop is to end.
bool RunKeptFrame();
// When the loop has ended mid-game: what was played is kept, marked unfinished.
void KeepGameUnderWay();

// The best kept game of the mode in the game directory `directory`, as a path; empty when there
// is none (screens/replay_keeper.h).
std::string BestKeptGame(const std::string& directory, int32_t mode);

// Called with each game that left its ranking, once it is kept, for a front end that sends the
// games played on (an unfinished game is never handed on). nullptr: none.
using GameFinished = void (*)(const ReplayFile& replay);
void WhenGameFinished(GameFinished finished);
