// Civil dates from day numbers and back (the proleptic Gregorian calendar, as UTC counts), and
// the daily seed rule.
#include "kit/daily_seed.h"

#include <cstdio>

#include "kit/replay_file.h"

namespace {

struct CivilDate {
    int64_t year;
    int32_t month;  // 1..12
    int32_t day;    // 1..31
};

// Counting in 400-year eras that start on 1 March, so the leap day is each era-year's last.
int64_t DaysFromCivil(CivilDate date) {
    // January and February close the year that began the March before, so 2024-02-29 counts as
    // year 2023, month 11.
    const int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t monthFromMarch = (date.month + 9) % 12;
    // The fraction gives the days before each month counted from March: 0 for March, 31 for April,
    // 61 for May.
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    // Division cuts toward zero, so a negative count is first lowered by 146096 to round down: -1
    // gives era -1 and day 146096 of it.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // The corrections take out the leap days passed so far. The last one matters only on day
    // 146096, the era's closing leap day: 145999 / 365 keeps it in year 399, where 146000 would
    // give 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month =
        static_cast<int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// Does no bounds check: the caller must know that text reaches from + count. On failure value
// holds the digits read so far.
bool ReadDigits(std::string_view text, size_t from, size_t count, int64_t& value) {
    value = 0;
    for (size_t at = from; at < from + count; ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

}  // namespace

int64_t UtcDayOf(int64_t unixSeconds) {
    const int64_t day = unixSeconds / 86400;
    // Second -1 divides to 0 with a negative remainder, so it falls on day -1; -86400 divides
    // evenly and stays at -1.
    return unixSeconds % 86400 < 0 ? day - 1 : day;
}

std::string DayText(int64_t day) {
    const CivilDate date = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year),
                  date.month, date.day);
    return text;
}

// day is written before the last check, so it can change even when the result is false.
bool ParseDayText(std::string_view text, int64_t& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int64_t year = 0, month = 0, dayOfMonth = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
        !ReadDigits(text, 8, 2, dayOfMonth))
        return false;
    if (year < 1970 || month < 1 || month > 12 || dayOfMonth < 1) return false;
    const CivilDate date{year, static_cast<int32_t>(month), static_cast<int32_t>(dayOfMonth)};
    day = DaysFromCivil(date);
    // A day past the month's end comes back as another date.
    const CivilDate back = CivilFromDays(day);
    // Two digits allow at most day 99, which runs over by no more than three months, so comparing
    // the month catches it without the year.
    return back.month == date.month && back.day == date.day;
}

uint32_t DailySeed(int64_t day) {
    // The digest covers DayText's exact characters, so changing that format changes the daily
    // seeds.
    const std::string text = "brumblox daily " + DayText(day);
    const uint64_t digest = ReplayDigest(text.data(), text.size());
    const uint32_t folded = static_cast<uint32_t>(digest ^ (digest >> 32));
    return folded == 0 ? 1 : folded;
}
