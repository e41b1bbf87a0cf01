// How the browser backend's files reach each other.
#pragma once

// Audio (web_audio.cpp): one Web Audio context for the effects and the songs.
void OpenWebAudio();
void CloseWebAudio();
void SetWebAudioRunning(bool running);  // suspends the whole output while the game is held
void ToggleWebMute();
