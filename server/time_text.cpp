/*
 * Turns a microsecond count into ISO 8601 UTC text by splitting it into a day and a second of that
 * day.
 */
#include "server/time_text.h"

#include <cstdio>

#include "kit/daily_seed.h"

std::string IsoTime(int64_t micros) {
    // Rounds down: -1 gives second -1, not 0.
    const int64_t seconds = micros >= 0 ? micros / 1000000 : (micros - 999999) / 1000000;
    const int64_t day = UtcDayOf(seconds);
    const int64_t second = seconds - day * 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "T%02d:%02d:%02dZ", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return DayText(day) + clock;
}
