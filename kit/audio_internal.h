// What the kit's sound, music and start-up files share: the volume rule, and the music release
// that shut-down runs.
#pragma once

#include <cstdint>

// Volume 0..255 as an attenuation in hundredths of a decibel: 1000 * log10(v / 255) cut toward
// zero; above 255 no attenuation, 0 or less silent (-10000).
int32_t VolumeToAttenuation(int32_t volume);
constexpr int32_t kSilentAttenuation = -10000;

// Stops the current song (or its sound-effect stand-in) and frees it, without the trace.
void ReleaseMusic();
