// Which recorded games stay in replays/: the last KeptRecentGames, and the game behind every
// score that stands in a ranking table, so that each line of the ranking can be watched. Plain
// rules over file names, which say when the game began, its mode and its score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/replay_file.h"

constexpr int32_t KeptRecentGames = 20;
constexpr const char* KeptReplayDirectory = "replays";

// "2026-12-14_2103_normal_12340.bxr" (the start in UTC); "..._unfinished.bxr" for a game the
// window closed on. The games begun within one minute are numbered in turn: the second gets
// "_2", the third "_3" ..., so that names order the games even within a minute.
std::string KeptReplayName(const ReplayFile& replay, int32_t turn = 1);

// What a kept replay's name says; false for a name the game never gives (a player's own file).
struct KeptReplayFacts {
    std::string minute;  // "2026-12-14_2103"
    int32_t turn = 1;    // within the minute
    int32_t mode = 0;
    int32_t score = 0;
    bool finished = true;
};
bool ReadKeptReplayName(const std::string& name, KeptReplayFacts& facts);

// The turn the replay gets among the kept names: one past the last game of its minute.
int32_t NextTurnInMinute(const ReplayFile& replay, const std::vector<std::string>& names);

// The names among `names` to remove, given the scores that stand in each mode's table (best
// first; a table no file was behind may hold anything). Names the game never gives are never
// removed. A standing score is the oldest finished game of its mode with that score.
std::vector<std::string> ReplaysToDrop(const std::vector<std::string>& names,
                                       const int32_t normalTable[3], const int32_t longTable[3]);

// The best game of the mode among `names`: the finished one with the highest score, the oldest
// of equals (so the game behind the top score when the player's best stands in the table);
// empty when there is none.
std::string BestKeptReplay(const std::vector<std::string>& names, int32_t mode);
// The name among `names` of the game behind the top score of the mode's table, as the rule above
// keeps it: the oldest finished game of that mode with that score. Empty when there is none.
std::string ReplayBehindTopScore(const std::vector<std::string>& names, int32_t mode,
                                 int32_t topScore);
