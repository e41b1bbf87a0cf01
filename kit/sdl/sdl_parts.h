// How the SDL backend's files reach each other: video, events, audio and music each keep
// their own state and offer these calls to the rest of the backend.
#pragma once

#include <SDL.h>

#include "kit/backend.h"

// Video (sdl_video.cpp): the window, its renderer and the streaming texture.
bool OpenVideo(const BackendConfig& config);  // false with one line on stderr
void CloseVideo();
bool VideoOpen();
void ToggleFullscreen();

// Icon (sdl_icon.cpp): the embedded icon resource, when the program has one of that id.
void SetIconFromResource(SDL_Window* window, int id);

// Events (sdl_events.cpp): focus and close state, reset at each start.
void ResetEventState();

// Audio (sdl_audio.cpp): the mixer and the music in it; silent without a device.
void OpenAudio();
void CloseAudio();
bool AudioOpen();

// Music (sdl_music.cpp): the synthesizer and its soundfont, once the mixer is open; a missing
// soundfont is said once on stderr and leaves the music off.
void OpenMusic();
void CloseMusic();
