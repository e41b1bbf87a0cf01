// The game's entry point, shared by the real game and the replay tool: configures and starts
// the kit, loads every asset, runs the main loop and shuts down. 0 after a normal end, -1 when
// the kit cannot start.
#pragma once

int GameMain();

// One pass of the main loop: false when the loop is to end (window closed or quit chosen).
bool RunFrame();
