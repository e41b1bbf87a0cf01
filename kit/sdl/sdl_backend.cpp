// The SDL backend's start and shut-down: the window first (no display is a failure), then the
// audio (no device only makes the game silent).
#include "kit/sdl/sdl_parts.h"

int BackendStart(const BackendConfig& config) {
    if (!OpenVideo(config)) return -1;
    ResetEventState();
    OpenAudio();
    return 0;
}

void BackendShutdown() {
    CloseAudio();
    CloseVideo();
    SDL_Quit();
}
