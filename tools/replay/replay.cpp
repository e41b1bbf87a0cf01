// brumblox-replay's run (to be built).
#include "tools/replay/replay.h"

int RunReplay(int, char**) { return 0; }
