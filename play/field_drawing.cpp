// DrawField (to be built).
#include "play/play.h"
#include "shell/game_state.h"

void DrawField() {}
