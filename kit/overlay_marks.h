// The marks a kit lays over a presented picture, outside the game's own drawing: the pause mark
// over a dimmed picture, the focus mark (the browser page waits for a click) likewise, and the
// sound mark shown for a moment when the sound is switched off or on. They work on RGB565 pictures, row after row.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/pixel_font.h"

// A dark box with rounded corners and a light border, w x h with its top-left at (left, top).
void DrawRoundedPanel(const PixelCanvas& canvas, int left, int top, int w, int h);

// Every pixel at two fifths of its brightness: the picture stays readable behind the mark.
void DimPicture(uint16_t* pixels, int width, int height);

// A dark rounded panel in the middle with two upright bars and the word PAUSED.
void DrawPauseMark(uint16_t* pixels, int width, int height);

// The same panel with a mouse pointer and the word CLICK.
void DrawFocusMark(uint16_t* pixels, int width, int height);

// A small panel in the top-right corner: a loudspeaker with sound waves (sound on) or with a
// cross (muted).
void DrawSoundMark(uint16_t* pixels, int width, int height, bool muted);

// While a replay is watched: a thin progress bar along the bottom edge, the part watched lit, and
// unless it plays at 1x a small panel in the top-left corner with the speed ("2X") or "PAUSED".
// Glyphs are twice their size there, to keep out of the game's way.
struct WatchMarks;
void DrawWatchMarks(uint16_t* pixels, int width, int height, const WatchMarks& marks);
constexpr int kWatchBarHeight = 3;

// A short line of text in a small panel at the top of the picture, in the middle (such as
// "SENT: #12 TODAY"), its glyphs twice their size like the watching marks.
void DrawNoteMark(uint16_t* pixels, int width, int height, std::string_view text);

// What a held game shows over its dimmed picture.
enum class HoldMark { None, Pause, Focus };

// Lays the due marks over the picture: dimmed with the hold mark when the game is held, then the
// sound mark when it is due.
void LayMarks(uint16_t* pixels, int width, int height, HoldMark hold, bool soundMark, bool muted);
