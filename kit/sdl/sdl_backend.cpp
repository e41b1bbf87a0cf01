// The SDL backend's start and shut-down: the window first (no display is a failure), then the
// audio (no device only makes the game silent), then the gamepads.
#include "kit/sdl/sdl_parts.h"

int BackendStart(const BackendConfig& config) {
    if (!OpenVideo(config)) return -1;
    UseTightTimers();
    ResetEventState();
    OpenAudio();
    ResetPauseAndMute();
    OpenGamepads();
    return 0;
}

void BackendShutdown() {
    CloseGamepads();
    CloseAudio();
    CloseVideo();
    SDL_Quit();
}
