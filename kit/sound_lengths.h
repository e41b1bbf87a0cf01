// The lengths of the loaded sounds, as one digest: how long a voice sounds decides what
// SoundEffectPlaying answers, so a replay notes the lengths it was recorded with.
#pragma once

#include <cstdint>

#include "kit/replay_file.h"

// Over every loaded sound in handle order, its sample data's length in microseconds.
uint64_t SoundLengthsDigest();
