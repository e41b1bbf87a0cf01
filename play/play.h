// The play operations, run by the main loop in this order every play frame.
#pragma once

void UpdateField();   // spawning, falling, landing and melting of blocks
void UpdatePlayer();  // steps, bites, scoring, the stock and its discard
void DrawField();     // field, shadows, blocks, character and bite effect
void DrawEffects();   // pop-ups, warning marker, stock, bonuses and the end sequence
void DrawHud();       // timer, score and bonus figures
