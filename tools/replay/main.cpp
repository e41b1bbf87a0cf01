// brumblox-replay: the game's own code on the headless kit, at full speed.
#include "tools/replay/replay.h"

int main(int argc, char** argv) { return RunReplay(argc, argv); }
