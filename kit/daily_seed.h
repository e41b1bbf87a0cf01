// The daily game: one generator seed a day for every player, derived from the UTC date alone
// (docs/daily-game.md), and the calendar arithmetic it needs. Pure functions, no clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Days since 1970-01-01 of the UTC date that holds the given second (floor, so before 1970 too).
int64_t UtcDayOf(int64_t unixSeconds);
// "YYYY-MM-DD" of a day number.
std::string DayText(int64_t day);
// Reads exactly "YYYY-MM-DD" (years 1970..9999, a real calendar date); false otherwise.
bool ParseDayText(std::string_view text, int64_t& day);
// The seed of that day's game: FNV-1a (64 bits) over "brumblox daily " and the day's text,
// folded to 32 bits by xor of its halves; a fold of 0 becomes 1.
uint32_t DailySeed(int64_t day);
