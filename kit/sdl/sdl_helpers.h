// The SDL backend's pure helpers, with no SDL type in them so tests can call them directly:
// the key map, the soundfont look-up, the voice gain and the window's picture placement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The DirectInput key code of an SDL scancode; 0 for a key that has none.
int DirectInputKeyForScancode(int scancode);
// Return and the keypad's Enter, which with Alt toggle fullscreen instead.
bool IsEnterScancode(int scancode);

// The key bindings (sdl_key_bindings.cpp): each key the game reads (kit key code) and the SDL
// scancodes that stand for it. By default Up: Up, W; Down: Down, S; Left: Left, A; Right:
// Right, D; Space: Space; Enter: Return, keypad Enter.
// Binds the key to these scancodes instead of its present ones; false for a key the game does
// not read, which cannot be bound.
bool BindKey(int key, const std::vector<int>& scancodes);
void UseDefaultKeyBindings();
bool IsBoundKey(int key);
const std::vector<int>& ScancodesForKey(int key);  // empty for a key that is not bound
// The kit key codes a press of the scancode stands for: every key it is bound to, or for a key
// bound to none its own DirectInput code, unless that code is a bound key's; may be empty.
std::vector<int> KitKeysForScancode(int scancode);

// True when the file starts like a soundfont: "RIFF", a 32-bit size, then "sfbk".
bool IsSoundFontFile(const std::string& path);
// The first candidate that is a real soundfont, or "" when none is.
std::string FirstSoundFont(const std::vector<std::string>& candidates);
// The kit's own look-up order of General MIDI soundfonts on the system.
const std::vector<std::string>& SystemSoundFontCandidates();
// The places to look for a soundfont: the paths of an SDL_SOUNDFONTS list (separated by ':' or
// ';', empty entries skipped; null for none) first, then the system's.
std::vector<std::string> SoundFontCandidates(const char* listFromEnvironment);

// Linear up to `from`, then bending smoothly towards `ceiling`, which it never reaches.
float SoftLimit(float sample, float from, float ceiling);

// The gain of a music or effects level: 0 silent, 10 exactly 1, each step below 3 dB down.
float LevelGain(int level);

// Mixer volume 0..128 for an attenuation in hundredths of a decibel: 128 * 10^(att / 2000).
int AttenuationToMixVolume(int attenuation);

// Where the picture goes in a window of outWidth x outHeight: scaled by the largest whole
// factor that fits (at least 1) and centred; the rest of the window is black.
struct PictureRect {
    int x, y, width, height;
};
PictureRect PlacePicture(int outWidth, int outHeight, int width, int height);

// The RGB565 picture, channels widened by repeating their top bits, into 32-bit XRGB target
// pixels of targetWidth x targetHeight with rows `pitch` bytes apart: scaled and centred as
// PlacePicture says, black around it, cut at the edges of a target too small for it. Bytes past
// each row's last pixel are not touched.
void DrawScaledPicture(const uint16_t* pixels, int width, int height, uint8_t* target,
                       int targetWidth, int targetHeight, int pitch);

// The whole factor the window opens at: the largest that keeps it within nine tenths of the
// desktop's usable area both ways (2 on a 1080p screen), at least 1.
int WindowScale(int usableWidth, int usableHeight, int width, int height);

// True for the name of an OpenGL implementation that draws on the processor (llvmpipe, ...).
bool IsSoftwareOpenGlName(const std::string& rendererName);

// How many times a song was started from its beginning since the program began, the restarts
// of a looping song included.
int SongStartsSoFar();
// A song is set to play (a looping one always is; one played once until its end).
bool SongPlaying();
// The soundfont the synthesizer loads or loaded; "" while the music is off.
std::string LoadedSoundFont();
// Returns once the soundfont has loaded, or failed to (tests: the load runs beside the start).
void WaitForSoundFont();
