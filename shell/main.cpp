// The game binary: the game on the SDL kit. It reads no command line.
#include "shell/game_main.h"

int main() { return GameMain(); }
