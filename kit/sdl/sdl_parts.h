// How the SDL backend's files reach each other: video, events, audio and music each keep
// their own state and offer these calls to the rest of the backend.
#pragma once

#include <SDL.h>

#include <string>

#include "kit/backend.h"
#include "kit/settings_panel.h"  // the player's settings, which the panel changes

// Video (sdl_video.cpp): the window, its renderer and the streaming texture.
bool OpenVideo(const BackendConfig& config);  // false with one line on stderr
void CloseVideo();
bool VideoOpen();
void ToggleFullscreen();
bool WindowFullscreen();
void ResizeWindowTo(int scale);  // 0: the largest whole factor that fits; nothing while fullscreen

// Icon (sdl_icon.cpp): the embedded icon resource, when the program has one of that id.
void SetIconFromResource(SDL_Window* window, int id);

// Events (sdl_events.cpp): focus and close state, reset at each start.
void ResetEventState();
void RequestClose();  // as when the window is closed: the game ends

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
void SetEffectsLevel(int level);  // 0..10, at any time
void CloseAudio();
bool AudioOpen();

// Music (sdl_music.cpp): the synthesizer and its soundfont, once the mixer is open; a missing
// soundfont is said once on stderr and leaves the music off.
void OpenMusic();
void SetMusicLevel(int level);  // 0..10, at any time
void CloseMusic();

// Gamepads (sdl_gamepad.cpp): opened as they are plugged in, closed as they are pulled out.
void OpenGamepads();
void CloseGamepads();
int ConnectedGamepads();
bool HandleGamepadEvent(const SDL_Event& event);  // true for a pad's event

// The player's settings (sdl_settings.cpp, sdl_front_end.h for the front end's side).
void ChangeSettingsFromPanel(const PlayerSettings& settings);  // applied, then handed back
void NoteFullscreen(bool fullscreen);  // F11 changed it: shown in the panel, not saved
bool IsPauseKey(const SDL_Keysym& key);
bool IsMuteKey(const SDL_Keysym& key);
std::string NameForBinding(const SDL_Keysym& key, int id);

// The tests' pad (sdl_test_pad.cpp): a virtual controller driven through the pipe that
// BRUMBLOX_TEST_PAD names; nothing at all without that variable.
void AttachTestPad();
void FeedTestPad();  // before each event pump
void DetachTestPad();

// Pause and mute (sdl_pause_mute.cpp): the player's switches and the marks they show.
void ResetPauseAndMute();
// True for a key taken by pause, mute or the open panel: the game does not see that press.
bool HandlePauseMuteKey(const SDL_KeyboardEvent& key);
void ReleasePanelKey(const SDL_KeyboardEvent& key);  // a key let go: the game's again
bool PanelTookKey(int scancode);                     // pressed for the panel, not yet let go
void HandlePanelButton(Uint8 button);                // a pad's button while paused
void TogglePause();
bool GamePaused();
void ToggleMute();
bool SoundMuted();
// The picture to show for the game's picture, marks laid over it; from BackendPresent.
const uint16_t* DecoratePicture(const uint16_t* pixels, int width, int height);
void ShowHeldPicture();  // the last picture again, as the held game shows it

// The front end's note (sdl_note_mark.cpp): the text while it is due, empty once shown for its
// two seconds.
std::string DueNoteMark();

// Sound output (sdl_audio_gate.cpp): silence while muted or held, with the mixer paused; the
// mix's last stage asks OutputSilenced, the synthesizer OutputHeld.
void SetOutputMuted(bool muted);
bool OutputMuted();
bool OutputHeld();
bool OutputSilenced();
void HoldAudio(bool held);
