// Which board a verified game goes on. The daily board of a date takes a normal game played
// with that date's seed, recorded on that date, a day either side allowed for time zones, and
// sent no later than the day after it.
#pragma once

#include <cstdint>
#include <string>

#include "kit/replay_file.h"

struct BoardChoice {
    std::string board;  // "normal", "long" or "daily"
    std::string day;    // the daily game's date; empty otherwise
};

BoardChoice ChooseBoard(const ReplayFile& replay, int64_t nowSeconds);
