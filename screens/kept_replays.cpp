// The keeping rule for recorded games; names sort by the time the game began.
#include "screens/kept_replays.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <regex>
#include <utility>

#include "game/game_state.h"

namespace {

// Builds and parses the names of recorded games, and decides from those names alone which games
// stay. The choosing functions first pass their names through OursByAge, which drops foreign names
// and sorts the rest oldest first. The searches after it rely on that order: the first match is
// the oldest, and the last entries are the most recent.
const char* ModeName(int32_t mode) { return mode == ModeLong ? "long" : "normal"; }

std::string MinuteOf(int64_t date) {
    const auto began = static_cast<std::time_t>(date);
    std::tm utc{};
    gmtime_r(&began, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M", &utc);
    return stamp;
}

// Oldest first: by minute, then by turn within it.
std::vector<std::string> OursByAge(const std::vector<std::string>& names) {
    std::vector<std::pair<KeptReplayFacts, std::string>> ours;
    KeptReplayFacts facts;
    for (const std::string& name : names) {
        if (ReadKeptReplayName(name, facts)) ours.emplace_back(facts, name);
    }
    // The minute has fixed-width fields from year down to minute, so comparing text compares time.
    // The turn is compared as a number, which puts turn 10 after turn 9; the name itself settles
    // what is left, so the order never depends on the input's.
    std::sort(ours.begin(), ours.end(), [](const auto& a, const auto& b) {
        if (a.first.minute != b.first.minute) return a.first.minute < b.first.minute;
        return a.first.turn != b.first.turn ? a.first.turn < b.first.turn : a.second < b.second;
    });
    std::vector<std::string> sorted;
    sorted.reserve(ours.size());
    for (const auto& entry : ours) sorted.push_back(entry.second);
    return sorted;
}

// The oldest finished game of the mode with that score not claimed by another line of the
// table (ours sorted oldest first); ours.size() when there is none.
size_t GameBehindScore(const std::vector<std::string>& ours, int32_t mode, int32_t score,
                       const std::vector<bool>& claimed) {
    for (size_t i = 0; i < ours.size(); ++i) {
        KeptReplayFacts facts;
        ReadKeptReplayName(ours[i], facts);
        if (!claimed[i] && facts.finished && facts.mode == mode && facts.score == score) return i;
    }
    return ours.size();
}

// Marks, oldest first, one finished game of the mode for each score of the table.
void KeepBehindTable(const std::vector<std::string>& ours, int32_t mode, const int32_t table[3],
                     std::vector<bool>& kept) {
    // Claims are separate from kept, which may already hold recent games: a line must still find
    // its oldest game even if that one is marked. With two lines of 500, the first claims the
    // oldest 500 game and the second the next oldest.
    std::vector<bool> claimed(ours.size(), false);
    for (int32_t line = 0; line < 3; ++line) {
        const size_t behind = GameBehindScore(ours, mode, table[line], claimed);
        if (behind == ours.size()) continue;
        claimed[behind] = true;
        kept[behind] = true;
    }
}

}  // namespace

std::string KeptReplayName(const ReplayFile& replay, int32_t turn) {
    std::string name =
        MinuteOf(replay.date) + "_" + ModeName(replay.mode) + "_" + std::to_string(replay.score);
    if (!replay.finished) name += "_unfinished";
    // Turn 1 is left out of the name, and ReadKeptReplayName gives 1 back when the number is
    // absent.
    if (turn > 1) name += "_" + std::to_string(turn);
    return name + ".bxr";
}

int32_t NextTurnInMinute(const ReplayFile& replay, const std::vector<std::string>& names) {
    const std::string minute = MinuteOf(replay.date);
    int32_t last = 0;
    KeptReplayFacts facts;
    for (const std::string& name : names) {
        // Mode and score play no part, so games of both modes share one count within a minute.
        // Gaps are not refilled: with turns 1 and 3 present the next is 4.
        if (ReadKeptReplayName(name, facts) && facts.minute == minute)
            last = std::max(last, facts.turn);
    }
    return last + 1;
}

bool ReadKeptReplayName(const std::string& name, KeptReplayFacts& facts) {
    // The whole name must match. The digit limits keep both std::stoi calls in range, as nine
    // digits reach at most 999999999. A match sets every field, so callers can reuse one facts
    // object.
    static const std::regex pattern(
        R"((\d{4}-\d{2}-\d{2}_\d{4})_(normal|long)_(\d{1,9})(_unfinished)?(?:_(\d{1,6}))?\.bxr)");
    std::smatch parts;
    if (!std::regex_match(name, parts, pattern)) return false;
    facts.minute = parts[1];
    facts.mode = parts[2] == "long" ? ModeLong : ModeNormal;
    facts.score = std::stoi(parts[3]);
    facts.finished = !parts[4].matched;
    facts.turn = parts[5].matched ? std::stoi(parts[5]) : 1;
    return true;
}

std::vector<std::string> ReplaysToDrop(const std::vector<std::string>& names,
                                       const int32_t normalTable[3], const int32_t longTable[3]) {
    const std::vector<std::string> ours = OursByAge(names);
    std::vector<bool> kept(ours.size(), false);
    // The min keeps the unsigned subtraction from wrapping: 25 games start at index 5, 8 games at
    // index 0.
    for (size_t i = ours.size() - std::min<size_t>(ours.size(), KeptRecentGames); i < ours.size();
         ++i)
        kept[i] = true;
    KeepBehindTable(ours, ModeNormal, normalTable, kept);
    KeepBehindTable(ours, ModeLong, longTable, kept);
    std::vector<std::string> dropped;
    for (size_t i = 0; i < ours.size(); ++i) {
        if (!kept[i]) dropped.push_back(ours[i]);
    }
    return dropped;
}

std::string BestKeptReplay(const std::vector<std::string>& names, int32_t mode) {
    std::string best;
    // Starting below zero lets a finished game with score 0 be chosen.
    int32_t bestScore = -1;
    KeptReplayFacts facts;
    // oldest first, and only a higher score takes over: the oldest of equal games stays
    for (const std::string& name : OursByAge(names)) {
        ReadKeptReplayName(name, facts);
        if (!facts.finished || facts.mode != mode || facts.score <= bestScore) continue;
        best = name;
        bestScore = facts.score;
    }
    return best;
}

std::string ReplayBehindTopScore(const std::vector<std::string>& names, int32_t mode,
                                 int32_t topScore) {
    const std::vector<std::string> ours = OursByAge(names);
    const size_t behind =
        GameBehindScore(ours, mode, topScore, std::vector<bool>(ours.size(), false));
    // An index equal to the size means no match, so it must not be used to read the list.
    return behind == ours.size() ? std::string() : ours[behind];
}
