// The SDL backend's pure helpers, with no SDL type in them so tests can call them directly:
// the key map, the soundfont look-up, the voice gain and the window's picture placement.
#pragma once

#include <string>
#include <vector>

// The DirectInput key code of an SDL scancode; 0 for a key that has none.
int DirectInputKeyForScancode(int scancode);
// The arrow key's code that a key walks like (W, A, S, D); 0 for any other key.
int ArrowKeyForScancode(int scancode);

// True when the file starts like a soundfont: "RIFF", a 32-bit size, then "sfbk".
bool IsSoundFontFile(const std::string& path);
// The first candidate that is a real soundfont, or "" when none is.
std::string FirstSoundFont(const std::vector<std::string>& candidates);
// The kit's own look-up order of General MIDI soundfonts on the system.
const std::vector<std::string>& SystemSoundFontCandidates();

// Mixer volume 0..128 for an attenuation in hundredths of a decibel: 128 * 10^(att / 2000).
int AttenuationToMixVolume(int attenuation);

// Where the picture goes in a window of outWidth x outHeight: scaled by the largest whole
// factor that fits (at least 1) and centred; the rest of the window is black.
struct PictureRect {
    int x, y, width, height;
};
PictureRect PlacePicture(int outWidth, int outHeight, int width, int height);

// How many times a song was started from its beginning since the program began, the restarts
// of a looping song included.
int SongStartsSoFar();
