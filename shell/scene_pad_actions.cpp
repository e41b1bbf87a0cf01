// The pad's meaning from the game's scene: the front ends' call before each frame.
#include "shell/scene_pad_actions.h"

#include "game/game_state.h"

// The briefing bites too: it hands over to play within a frame, whose bites must be the pad's.
// A scene switched to within a frame takes its own meaning from the next frame on.
PadActions PadActionsForScene(int32_t scene) {
    switch (scene) {
        case SceneTitle:
        case SceneBriefing:
        case ScenePlay: return PadActions::Bite;
        default: return PadActions::Confirm;
    }
}

void SetPadActionsForScene() { SetPadActions(PadActionsForScene(game.scene)); }
