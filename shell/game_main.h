// The game's three entry points. Each front end owns the loop and calls them on one thread:
// the desktop game (shell/main.cpp) in a plain loop, the replay tool and the tests pass by pass.
//
//   if (GameStart() != 0) return -1;
//   while (RunFrame()) {}
//   GameStop();
#pragma once

// Configures and starts the kit, loads every asset and starts the title song. 0, or -1 when
// the kit cannot start (then nothing is to be stopped).
int GameStart();

// One pass of the main loop: false when the loop is to end (window closed or quit chosen).
bool RunFrame();

// Releases the sounds and shuts the kit down; after a GameStart that returned 0.
void GameStop();
