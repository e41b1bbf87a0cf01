/*
 * Picks the board from the replay's mode, seed and recorded date, and the server's clock.
 */
#include "server/daily_board.h"

#include "kit/daily_seed.h"

BoardChoice ChooseBoard(const ReplayFile& replay, int64_t nowSeconds) {
    if (replay.mode == 1) return {"long", ""};
    const int64_t recorded = UtcDayOf(replay.date);
    const int64_t today = UtcDayOf(nowSeconds);
    // A game recorded on day 100 is tried against the seeds of days 99, 100 and 101; a match on
    // 101 counts while today is 100 to 102, otherwise the game is a normal one.
    for (int64_t day = recorded - 1; day <= recorded + 1; ++day) {
        if (DailySeed(day) != replay.seed) continue;
        if (today < day - 1 || today > day + 1) break;  // that day's board is closed (or not open)
        return {"daily", DayText(day)};
    }
    return {"normal", ""};
}
