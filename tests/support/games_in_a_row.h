// Games played one after another on the headless kit, as a player at the desktop plays them:
// the normal test game's keys again for each game, with Enter pressed now and then to leave
// the result and the ranking.
#pragma once

#include <cstdint>
#include <filesystem>

#include "kit/headless/headless.h"

// Passes each game takes there: the normal test game, its result and its ranking.
constexpr int32_t kPassesPerNormalGame = 9000;

HeadlessSetup NormalGamesInARow(int32_t games, uint32_t seed);

// The game's working files (pictures, sounds, songs) linked into dir, its score tables left out.
void LinkGameFiles(const std::filesystem::path& dir);
