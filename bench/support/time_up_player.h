// A player that lives to time-up, for benchmarks that need whole recorded games: with a block
// coming down on its cell it steps to a free neighbour; otherwise it bites now and then.
#pragma once

#include <cstdint>

#include "kit/headless/headless.h"
#include "kit/replay_file.h"

// The title choice (Enter for the normal game; Down, then Enter, for the long one), the
// dodging player, then Enter tapped every 100 passes from `from` on, so the result and the
// ranking are left. seed is the session's generator seed.
HeadlessSetup PlayToTheEnd(bool longGame, int32_t from, int32_t frames, uint32_t seed = 11);

// Records the setup's first game in a copy of the game directory (its high-score files stay
// there), the pictures not drawn; timeUp says whether play ended by the countdown.
ReplayFile RecordDodgingGame(const HeadlessSetup& setup, bool& timeUp);
