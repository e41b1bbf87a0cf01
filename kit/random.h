// The kit's random generator (MT19937). PlatformStart seeds it; RandomInt draws from it.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
uint32_t NextRandom32();
