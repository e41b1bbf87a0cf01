// The kit's drawing surface as the rest of the kit sees it: the backends present it, the
// replay tool saves it, PlatformStart and PlatformShutdown set it up and tear it down.
#pragma once

#include <cstdint>

void CreateBackBuffer(int width, int height);  // black; from PlatformStart
const uint16_t* BackBufferPixels();            // RGB565, row after row
int BackBufferWidth();
int BackBufferHeight();

void ResetDrawingState();  // tint (255, 255, 255), BlendNone, nearest filtering
void ReleaseAllImages();   // from PlatformShutdown

// The pixels the rasterizer writes into (the same rows as BackBufferPixels); null before
// CreateBackBuffer, when every draw clips to nothing.
uint16_t* BackBufferTarget();

// With drawing skipped (a replay verified without pictures) every draw and clear leaves the
// buffer alone and answers as it would have; the game never reads a pixel. The headless backend
// then keeps no copy of the presented pictures.
void SkipDrawing(bool skip);
bool DrawingSkipped();
