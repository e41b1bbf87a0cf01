// The keeping rule for recorded games: names a person can read that order the games played, the
// last twenty kept, the game behind every standing score kept however old, and a player's own
// files never touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "screens/kept_replays.h"

namespace {

// A whole minute, so adding up to 59 seconds stays in 2103 and adding 60 gives 2104. The offsets
// in the tests below count on this.
constexpr int64_t kMonday2103 = 1797282180;  // 2026-12-14 21:03:00 UTC

ReplayFile Game(int64_t date, int32_t mode, int32_t score, bool finished = true) {
    ReplayFile replay;
    replay.date = date;
    replay.mode = mode;
    replay.score = score;
    replay.finished = finished;
    return replay;
}

struct NameCase {
    std::string name;
    ReplayFile replay;
    int32_t turn;
    std::string expected;
};

class KeptReplayNames : public testing::TestWithParam<NameCase> {};

// Checks both directions: the name built from the game, then the facts read back from that name.
// The assertion on reading stops the test before facts that were not filled in are compared.
TEST_P(KeptReplayNames, SayWhenTheModeAndTheScore) {
    const NameCase& c = GetParam();
    const std::string name = KeptReplayName(c.replay, c.turn);
    EXPECT_EQ(name, c.expected);
    KeptReplayFacts facts;
    ASSERT_TRUE(ReadKeptReplayName(name, facts));
    // The first 15 characters are the date, an underscore and the time, as in 2026-12-14_2103.
    EXPECT_EQ(facts.minute, c.expected.substr(0, 15));
    EXPECT_EQ(facts.turn, c.turn);
    EXPECT_EQ(facts.mode, c.replay.mode);
    EXPECT_EQ(facts.score, c.replay.score);
    EXPECT_EQ(facts.finished, c.replay.finished);
}

// Seconds are dropped: 59 seconds past 21:03 is still 2103. The first turn of a minute adds
// nothing to the name, later ones end in _2, _3 and so on, after the unfinished mark if there is
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptReplayNames,
    testing::Values(NameCase{"Normal", Game(kMonday2103 + 59, ModeNormal, 12340), 1,
                             "2026-12-14_2103_normal_12340.bxr"},
                    NameCase{"Long", Game(kMonday2103, ModeLong, 0), 1,
                             "2026-12-14_2103_long_0.bxr"},
                    NameCase{"SecondInTheMinute", Game(kMonday2103, ModeNormal, 5), 2,
                             "2026-12-14_2103_normal_5_2.bxr"},
                    NameCase{"Unfinished", Game(kMonday2103 + 60, ModeLong, 999999, false), 3,
                             "2026-12-14_2104_long_999999_unfinished_3.bxr"}),
    [](const auto& info) { return info.param.name; });

// Most of these are near misses: an extra ending, a mode that is not known, a score without
// digits. Each must be refused whole, as a name taken for a kept game could later be dropped.
TEST(KeptReplayNames, APlayersOwnFileIsNoneOfThem) {
    KeptReplayFacts facts;
    for (const char* name :
         {"best.bxr", "2026-12-14_2103_normal_12340.bxr.bak", "2026-12-14_2103_hard_5.bxr",
          "notes.txt", "2026-12-14_2103_long_.bxr"})
        EXPECT_FALSE(ReadKeptReplayName(name, facts)) << name;
}

// The next turn is one above the highest of the same minute, not the number of games plus one.
// Here 2103 holds turns 4 and 1, which gives 5, not 3. The mode makes no difference, while turn 8
// of the minute before and the 7 in mine_7.bxr do not count.
TEST(KeptReplayNames, TheNextTurnFollowsTheLastOfTheMinute) {
    const ReplayFile next = Game(kMonday2103 + 30, ModeNormal, 7);
    EXPECT_EQ(NextTurnInMinute(next, {}), 1);
    EXPECT_EQ(
        NextTurnInMinute(next, {"2026-12-14_2103_long_3_4.bxr", "2026-12-14_2103_normal_9.bxr",
                                "2026-12-14_2102_normal_9_8.bxr", "mine_7.bxr"}),
        5);
}

// 25 games, turns within minutes and the modes in turn: the names, oldest first.
std::vector<std::string> TwentyFiveGames(const std::vector<int32_t>& scores) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < static_cast<int32_t>(scores.size()); ++i) {
        // Games are 20 seconds apart, so three share a minute: games 0 to 2 fall in 2103, 3 to 5
        // in 2104. Even indices are normal games and odd ones long. The names made so far are
        // passed in to find the turn, so they must be built oldest first.
        const ReplayFile replay = Game(kMonday2103 + 20 * i, i % 2, scores[static_cast<size_t>(i)]);
        names.push_back(KeptReplayName(replay, NextTurnInMinute(replay, names)));
    }
    return names;
}

// Takes the dropped names away from the given ones; as a set, the result does not depend on the
// order of dropping. The parameter longer is the long game's table, long being a keyword.
std::set<std::string> Kept(const std::vector<std::string>& names, const int32_t normal[3],
                           const int32_t longer[3]) {
    const std::vector<std::string> dropped = ReplaysToDrop(names, normal, longer);
    std::set<std::string> kept(names.begin(), names.end());
    for (const std::string& name : dropped) kept.erase(name);
    return kept;
}

TEST(ReplaysToDrop, TheLastTwentyAndTheGamesBehindTheStandingScores) {
    // the first five games are the only ones old enough to go: 0, 2 and 3 hold standing scores
    std::vector<int32_t> scores(25, 100);
    scores[0] = 9000;  // normal
    scores[1] = 50;    // long, beaten since
    scores[2] = 8000;  // normal
    scores[3] = 7000;  // long
    scores[4] = 60;    // normal, beaten since
    const std::vector<std::string> names = TwentyFiveGames(scores);
    // Games 1 and 4 scored 50 and 60, which stand in neither table, so they go and 23 names
    // remain. The entries of 100 are met by games among the last twenty.
    const int32_t normal[3] = {9000, 8000, 100};
    const int32_t longer[3] = {7000, 100, 100};
    std::set<std::string> expected(names.begin() + 5, names.end());
    expected.insert({names[0], names[2], names[3]});
    EXPECT_EQ(Kept(names, normal, longer), expected);
}

TEST(ReplaysToDrop, EqualScoresKeepAsManyGamesAsTheTableHolds) {
    std::vector<int32_t> scores(25, 1);
    // Two places hold 500 but three old games scored it, so the oldest two stay and game 4 goes.
    // Games 1 and 3 are long games with a score of 1, which the long table does not hold, so they
    // go too.
    scores[0] = scores[2] = scores[4] = 500;  // all normal, two of them in the table
    const std::vector<std::string> names = TwentyFiveGames(scores);
    const int32_t normal[3] = {500, 500, 1};
    const int32_t longer[3] = {0, 0, 0};
    std::set<std::string> expected(names.begin() + 5, names.end());
    expected.insert({names[0], names[2]});
    EXPECT_EQ(Kept(names, normal, longer), expected);
}

TEST(ReplaysToDrop, AnUnfinishedGameStandsBehindNoScore) {
    std::vector<std::string> names = TwentyFiveGames(std::vector<int32_t>(25, 3));
    // Ten minutes before the others, this is the oldest game. Its 800 matches the top normal
    // score, so only being unfinished can cause it to be dropped.
    names[0] = KeptReplayName(Game(kMonday2103 - 600, ModeNormal, 800, false));
    const int32_t normal[3] = {800, 3, 3};
    const int32_t longer[3] = {3, 3, 3};
    const std::vector<std::string> dropped = ReplaysToDrop(names, normal, longer);
    EXPECT_NE(std::find(dropped.begin(), dropped.end(), names[0]), dropped.end());
}

TEST(ReplaysToDrop, APlayersOwnFilesAreNeverDropped) {
    std::vector<std::string> names = TwentyFiveGames(std::vector<int32_t>(25, 3));
    names.insert(names.begin(), {"best.bxr", "2026-01-01_0000_hard_1.bxr", "notes.txt"});
    // No game here scores -1, so no game is kept for its score.
    const int32_t none[3] = {-1, -1, -1};
    const std::vector<std::string> dropped = ReplaysToDrop(names, none, none);
    // The three files put in front are not counted: the five oldest of the 25 games go, at
    // positions 3 to 7, and they are reported oldest first.
    EXPECT_EQ(dropped, std::vector<std::string>(names.begin() + 3, names.begin() + 8));
}

// The best game of a mode, as the page offers it: the finished game with the highest score, the
// oldest of equals, whatever order the names come in.
struct BestCase {
    // Printed when a case fails. It holds spaces, so it cannot serve as a GoogleTest name, and
    // these cases are numbered instead.
    const char* what;
    std::vector<int32_t> games;  // indices into the games below that are kept
    int32_t mode;
    int32_t expected;  // index into the games below, -1 for none
};

class BestKeptReplayTable : public ::testing::TestWithParam<BestCase> {};

TEST_P(BestKeptReplayTable, IsTheOldestFinishedGameWithTheHighestScore) {
    const std::vector<ReplayFile> games = {
        Game(kMonday2103 + 60, ModeNormal, 9000, false),  // unfinished: never the best
        Game(kMonday2103 + 120, ModeNormal, 700),
        Game(kMonday2103 + 130, ModeNormal, 700),  // the same minute: turn 2
        Game(kMonday2103 + 180, ModeLong, 8000),
        Game(kMonday2103 + 240, ModeNormal, 650),
    };
    std::vector<std::string> names;
    for (const ReplayFile& game : games)
        names.push_back(KeptReplayName(game, NextTurnInMinute(game, names)));
    const BestCase& test = GetParam();
    std::vector<std::string> kept = {"best.bxr"};  // a player's own file
    // Added newest first, so taking the first match in the list would pick the wrong one of two
    // equal games.
    for (auto i = test.games.rbegin(); i != test.games.rend(); ++i) kept.push_back(names[*i]);
    const std::string expected = test.expected < 0 ? "" : names[test.expected];
    EXPECT_EQ(BestKeptReplay(kept, test.mode), expected) << test.what;
}

// Games 1 and 2 both scored 700 in minute 2105, so the turn decides and game 1 wins. With both
// gone, game 4 wins with 650, although the unfinished 9000 and the long game's 8000 are higher.
INSTANTIATE_TEST_SUITE_P(
    KeptReplays, BestKeptReplayTable,
    ::testing::Values(BestCase{"the older of two equal games", {0, 1, 2, 3, 4}, ModeNormal, 1},
                      BestCase{"the mode decides", {0, 1, 2, 3, 4}, ModeLong, 3},
                      BestCase{"a lower score when the best has gone", {0, 3, 4}, ModeNormal, 4},
                      BestCase{"an unfinished game is none", {0, 3}, ModeNormal, -1},
                      BestCase{"no game of the mode", {1, 2}, ModeLong, -1}));
struct TopScoreCase {
    std::string name;
    int32_t mode;
    int32_t topScore;
    std::string expected;  // empty: none
};

class ReplayBehindTopScore : public testing::TestWithParam<TopScoreCase> {};

// Listed in no order: the rule takes the oldest finished game of the mode with the score.
const std::vector<std::string> kKeptNames = {
    "2026-12-14_2105_normal_900.bxr",
    "2026-12-14_2103_normal_900_2.bxr",
    "2026-12-14_2103_normal_900.bxr",
    "2026-12-14_2101_normal_900_unfinished.bxr",
    "2026-12-14_2102_long_900.bxr",
    "2026-12-14_2104_long_400.bxr",
    "900.bxr",
};

TEST_P(ReplayBehindTopScore, IsTheOldestFinishedGameOfTheModeWithThatScore) {
    // The leading :: reaches the function; without it the name would mean the test class, which is
    // called the same.
    EXPECT_EQ(::ReplayBehindTopScore(kKeptNames, GetParam().mode, GetParam().topScore),
              GetParam().expected);
}

// For 900 in the normal game, 2101 is unfinished and 2102 is a long game, which leaves 2103, where
// the name without a suffix is turn 1 and comes before _2. The score must match exactly: 500 finds
// nothing, although long games with 400 and 900 are listed.
INSTANTIATE_TEST_SUITE_P(
    Tables, ReplayBehindTopScore,
    testing::Values(TopScoreCase{"OldestOfTheNormalGames", ModeNormal, 900,
                                 "2026-12-14_2103_normal_900.bxr"},
                    TopScoreCase{"TheLongGame", ModeLong, 900, "2026-12-14_2102_long_900.bxr"},
                    TopScoreCase{"AScoreNoGameReached", ModeLong, 500, ""},
                    TopScoreCase{"AScoreFromBeforeReplaysWereKept", ModeNormal, 30000, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
