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

// Clocks
void UseTightTimers();  // the calling thread's sleeps wake without timer slack

// Window input (sdl_window_input.cpp): sleeps that end when the X server sends something, so
// a pump after a quiet one can pass over SDL's full round of event sources.
void WatchWindowInput(SDL_Window* window);  // after the window opens; other systems: nothing
void ForgetWindowInput();
bool SleepWatchingWindow(uint64_t micros, uint64_t now);  // false: not slept, the caller sleeps
bool PumpMayRest(uint64_t now);                           // true: this pump has nothing to do

// Audio (sdl_audio.cpp): the mixer and the music in it; silent without a device.
void OpenAudio();
void CloseAudio();
bool AudioOpen();

// Music (sdl_music.cpp): the synthesizer and its soundfont, once the mixer is open; a missing
// soundfont is said once on stderr and leaves the music off.
void OpenMusic();
void CloseMusic();

// Gamepads (sdl_gamepad.cpp): opened as they are plugged in, closed as they are pulled out.
void OpenGamepads();
void CloseGamepads();
int ConnectedGamepads();
bool HandleGamepadEvent(const SDL_Event& event);  // true for a pad's event

// The tests' pad (sdl_test_pad.cpp): a virtual controller driven through the pipe that
// BRUMBLOX_TEST_PAD names; nothing at all without that variable.
void AttachTestPad();
void FeedTestPad();  // before each event pump
void DetachTestPad();

// Pause and mute (sdl_pause_mute.cpp): the player's switches and the marks they show.
void ResetPauseAndMute();
bool HandlePauseMuteKey(const SDL_KeyboardEvent& key);  // true for a pause or mute key
void TogglePause();
bool GamePaused();
void ToggleMute();
bool SoundMuted();
// The picture to show for the game's picture, marks laid over it; from BackendPresent.
const uint16_t* DecoratePicture(const uint16_t* pixels, int width, int height);
void ShowHeldPicture();  // the last picture again, as the held game shows it

// Sound output (sdl_audio_gate.cpp): silence while muted or held, with the mixer paused; the
// mix's last stage asks OutputSilenced, the synthesizer OutputHeld.
void SetOutputMuted(bool muted);
bool OutputMuted();
bool OutputHeld();
bool OutputSilenced();
void HoldAudio(bool held);
