// UpdateResult (to be built).
#include "screens/screens.h"
#include "shell/game_state.h"

void UpdateResult() {}
