// The kit's random generator (MT19937). PlatformStart seeds it; RandomInt draws from it.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
uint32_t NextRandom32();

// For replays: the seed in use (4357 before any seeding), the raw numbers drawn since it was
// set, and a skip of count raw numbers, as if they had been drawn.
uint32_t RandomSeed();
uint64_t RandomPosition();
void SkipRandom(uint64_t count);
