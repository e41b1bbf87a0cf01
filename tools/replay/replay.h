// The replay tool's run: parses its options, runs the game on the headless kit, writes the
// shots, state and trace it was asked for. Returns the exit status.
#pragma once

int RunReplay(int argc, char** argv);
