// The one GameState of the run; static storage, so every field is 0 at load.
#include "game/game_state.h"

GameState game;
