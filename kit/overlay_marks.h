// The marks the desktop kit lays over a presented picture, outside the game's own drawing: the
// pause mark over a dimmed picture, and the sound mark shown for a moment when the sound is
// switched off or on. They work on RGB565 pictures, row after row.
#pragma once

#include <cstdint>

// Every pixel at two fifths of its brightness: the picture stays readable behind the mark.
void DimPicture(uint16_t* pixels, int width, int height);

// A dark rounded panel in the middle with two upright bars and the word PAUSED.
void DrawPauseMark(uint16_t* pixels, int width, int height);

// A small panel in the top-right corner: a loudspeaker with sound waves (sound on) or with a
// cross (muted).
void DrawSoundMark(uint16_t* pixels, int width, int height, bool muted);
