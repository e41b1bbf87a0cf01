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
