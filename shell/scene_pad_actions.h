// What a pad's action buttons mean in each scene, told to the kit by every front end before
// each frame (the game's own checks never decide it):
//
//   SetPadActionsForScene();
//   RunFrame();
#pragma once

#include <cstdint>

#include "kit/pad_keys.h"

// Bite where the player bites (play) and on the title menu, which takes Space as well as Enter;
// confirm (Enter) on the screens that read Enter only.
PadActions PadActionsForScene(int32_t scene);

// Sets the kit's pad meaning from the game's scene as it stands before the frame.
void SetPadActionsForScene();
