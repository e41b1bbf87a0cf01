// Pieces more than one screen uses: the music switch, the field and title backgrounds, the
// headings, the pulsing Enter prompt and the black curtain that leads back to the title menu.
#pragma once

#include <cstdint>

#include "game/figures.h"
#include "game/sprites.h"

// Stops the song that plays and starts path, looping.
void SwitchMusic(const char* path);

// The empty playing field, drawn whole under the briefing, result and ranking screens.
void DrawFieldBackground();

// A screen's heading from the design sheet, red in the long game.
void DrawModeHeading(int32_t x, int32_t y, const SpriteRect& heading);

// The title menu's two background layers, the second at alpha 150 over the first.
void DrawTitleBackground();

// One step of an Enter prompt's pulse: up by 6 to 255, down by 8 to 81, and back.
void PulsePromptAlpha(int32_t& alpha, int32_t& step);

// Enter starts the curtain, with its sound, unless it is already coming down.
void StartCurtainOnEnter();
// One frame of the curtain: its lower edge comes down 6 pixels. In the frame it has passed
// the bottom (its 61st) it sounds the landing, clears its own fields and returns true; the
// caller then clears its fields and calls ReturnToTitle.
bool LowerCurtain();
// Resets the game and goes back to the title menu with the title music.
void ReturnToTitle();
