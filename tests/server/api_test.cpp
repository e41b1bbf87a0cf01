// The leaderboard's HTTP interface, the same table against SQLite and PostgreSQL: a server
// started on a free loopback port over a fresh database for each case.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

#include "kit/daily_seed.h"
#include "kit/replay_file.h"
#include "tests/server/server_process.h"

using json = nlohmann::json;

namespace {

// Copies the whole range, zero bytes included, so a binary replay can be compared with an answer's
// body.
std::string Body(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Exceptions are switched off, so a body that is not JSON gives a discarded value. That value
// contains no key, and a check such as contains("error") fails with its own message.
json Parsed(const HttpAnswer& answer) { return json::parse(answer.body, nullptr, false); }

// Asks for 100 games, the largest limit the server takes. An answer without a games list counts as
// 999, which no board read this way can reach, so a failed read never passes for an empty board.
size_t BoardSize(uint16_t port, const std::string& board) {
    const json parsed = Parsed(Get(port, "/api/v1/boards/" + board + "?limit=100"));
    return parsed.contains("games") ? parsed["games"].size() : 999;
}

// The same game run on past its end: it runs long enough that only the CPU-time limit ends it.
std::vector<uint8_t> EndlessGame(int32_t extra) {
    // Decodes a recorded game, lengthens it and encodes it again. The decode is checked with
    // EXPECT because gtest's ASSERT macros work only in functions that return void.
    ReplayFile replay;
    const std::vector<uint8_t> bytes = TestReplay("normal_1");
    EXPECT_EQ(DecodeReplay(bytes.data(), bytes.size(), replay), ReplayAccepted);
    // Brings the total to 2000000000 + extra, within int32_t. With 5000 passes and extra 1, more
    // is 1999995001 and the total 2000000001. It is worked out before passes changes, and the run
    // list and the pass count then grow by the same amount. A different extra gives a different
    // game, so two of them are not taken for one.
    const int32_t more = 2000000000 - replay.passes + extra;
    replay.keyRuns.push_back({0, more});
    replay.passes += more;
    return EncodeReplay(replay);
}

// The parameter names the store. The fixture prepares only the database; each test starts its own
// server, so it can choose the options or start a second server over the same data.
class Api : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        database_ = FreshDatabase(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so no server is started
        // without a database.
        ASSERT_FALSE(database_.empty()) << "no database for " << GetParam();
    }
    // The rate is set to 0 so that a test can post several games in a row, where a rate of 2
    // refuses the third. Options in more come after the common ones.
    ServerProcess Start(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--db", database_, "--rate", "0"};
        args.insert(args.end(), more.begin(), more.end());
        return ServerProcess(args);
    }
    std::string database_;
};

// A game is known by its replay and not by the player's name: Bob sending Ann's replay gets 200
// with Ann's id, the board still holds one game, and the stored name stays Ann.
TEST_P(Api, AcceptsAVerifiedGameOnceAndKnowsItAgain) {
    ServerProcess server = Start();
    ASSERT_NE(server.Port(), 0);
    const std::vector<uint8_t> replay = TestReplay("normal_1");
    const HttpAnswer first = Post(server.Port(), "/api/v1/games?name=Ann", replay);
    ASSERT_EQ(first.status, 201) << first.body;
    const json game = Parsed(first);
    EXPECT_EQ(game["mode"], "normal");
    EXPECT_EQ(game["board"], "normal");
    EXPECT_EQ(game["rank"], 1);
    const HttpAnswer again = Post(server.Port(), "/api/v1/games?name=Bob", replay);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(Parsed(again)["id"], game["id"]);
    EXPECT_EQ(BoardSize(server.Port(), "normal"), 1u);
    const std::string id = std::to_string(game["id"].get<int64_t>());
    const json stored = Parsed(Get(server.Port(), "/api/v1/games/" + id));
    EXPECT_EQ(stored["name"], "Ann");
    EXPECT_EQ(stored["score"], game["score"]);
    const HttpAnswer bytes = Get(server.Port(), "/api/v1/games/" + id + "/replay");
    EXPECT_EQ(bytes.status, 200);
    EXPECT_EQ(bytes.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(bytes.body, Body(replay));
}

// Each replay is posted under its own name. The three normal games must share one board, while the
// long one stands alone on another.
TEST_P(Api, RanksByScoreThenTimeOfSubmission) {
    ServerProcess server = Start();
    for (const char* name : {"normal_1", "normal_2", "normal_3", "long"})
        ASSERT_EQ(
            Post(server.Port(), std::string("/api/v1/games?name=") + name, TestReplay(name)).status,
            201);
    const json normal = Parsed(Get(server.Port(), "/api/v1/boards/normal"));
    ASSERT_EQ(normal["games"].size(), 3u);
    // The starting score is the largest possible, so the first row passes the order check whatever
    // its score.
    int32_t previousScore = INT32_MAX;
    std::string previousDate;
    for (size_t i = 0; i < 3; ++i) {
        const json& row = normal["games"][i];
        EXPECT_EQ(row["rank"], i + 1);
        EXPECT_LE(row["score"].get<int32_t>(), previousScore);
        // Dates matter only between equal scores. They are compared as text, which relies on a
        // date format whose text order is its time order.
        if (row["score"] == previousScore) {
            EXPECT_GE(row["date"].get<std::string>(), previousDate);
        }
        previousScore = row["score"];
        previousDate = row["date"];
    }
    const json longBoard = Parsed(Get(server.Port(), "/api/v1/boards/long?limit=1"));
    ASSERT_EQ(longBoard["games"].size(), 1u);
    EXPECT_EQ(longBoard["games"][0]["name"], "long");
    // Three games are on this board, so a limit of 2 has one to leave out.
    EXPECT_EQ(Parsed(Get(server.Port(), "/api/v1/boards/normal?limit=2"))["games"].size(), 2u);
}

// The body is a function, called only when its case is sent, so no replay is read while the table
// is being set up. The lambdas below capture nothing, which lets them convert to this plain
// pointer.
struct Refusal {
    const char* name;
    std::vector<uint8_t> (*body)();
    int status;
};

const Refusal kRefusals[] = {
    {"claimed_score_plus_one",
     [] {
         const std::vector<uint8_t> replay = TestReplay("long");
         ReplayFile decoded;
         DecodeReplay(replay.data(), replay.size(), decoded);
         // One point above the decoded score is the smallest overclaim, so a check with any
         // tolerance upwards would let it through.
         return WithScore(replay, decoded.score + 1);
     },
     422},
    {"unfinished", [] { return TestReplay("unfinished"); }, 422},
    {"empty", [] { return std::vector<uint8_t>(); }, 422},
    {"not_a_replay", [] { return std::vector<uint8_t>(200, 'x'); }, 422},
    {"damaged",
     [] {
         std::vector<uint8_t> replay = TestReplay("normal_2");
         // Flips a single bit and leaves the length as it was; the truncated case below changes
         // only the length.
         replay[100] ^= 1;
         return replay;
     },
     422},
    {"truncated",
     [] {
         std::vector<uint8_t> replay = TestReplay("normal_2");
         replay.resize(replay.size() / 2);
         return replay;
     },
     422},
};

// All refusals go to one server, and the boards are counted at the end. Normal and long are the
// boards that the replays behind these cases would otherwise reach.
TEST_P(Api, RefusesWhatTheGameDoesNotGiveAndKeepsNothing) {
    ServerProcess server = Start();
    for (const Refusal& refusal : kRefusals) {
        const HttpAnswer answer = Post(server.Port(), "/api/v1/games?name=Eve", refusal.body());
        EXPECT_EQ(answer.status, refusal.status) << refusal.name;
        EXPECT_TRUE(Parsed(answer).contains("error")) << refusal.name << ": " << answer.body;
    }
    EXPECT_EQ(BoardSize(server.Port(), "normal"), 0u);
    EXPECT_EQ(BoardSize(server.Port(), "long"), 0u);
}

// The query is put into the address as it stands, so it must already be percent-encoded. For a
// refused name, stored stays empty and is not looked at.
struct NameCase {
    const char* name;
    const char* query;  // as sent, percent-encoded
    int status;
    std::string stored;
};

// Quotes and semicolons are no reason for refusal: the short SQL case decodes to 11 characters and
// is kept exactly. The long one decodes to 24, more than the 17 letters refused as too long.
const NameCase kNames[] = {
    {"sql_metacharacters", "x%27%29%3B%20DROP%20TABLE%20games%3B--", 400, ""},
    {"sql_quote_short", "O%27Brien%22%3B--", 201, "O'Brien\";--"},
    {"nul", "a%00b", 400, ""},
    {"control", "a%07b", 400, ""},
    {"right_to_left_override", "a%E2%80%AEb", 400, ""},
    {"four_byte_utf8", "%F0%9F%98%80Zo%C3%AB", 201, "\xf0\x9f\x98\x80Zo\xc3\xab"},
    {"missing", "", 400, ""},
    {"too_long", "abcdefghijklmnopq", 400, ""},
};

TEST_P(Api, JudgesNamesAndStoresThemAsSent) {
    ServerProcess server = Start();
    // Moves on only after a 201, because a replay already stored would answer 200. The two
    // accepted names use normal_1 and normal_2, so the counter ends at 3 and the board must hold 3
    // - 1 = 2 games.
    int replay = 1;
    for (const NameCase& name : kNames) {
        // An empty query sends no name parameter at all, not one with an empty value.
        const std::string query = *name.query ? std::string("?name=") + name.query : "";
        const HttpAnswer answer = Post(server.Port(), "/api/v1/games" + query,
                                       TestReplay("normal_" + std::to_string(replay)));
        ASSERT_EQ(answer.status, name.status) << name.name << ": " << answer.body;
        if (answer.status != 201) continue;
        ++replay;
        const json game = Parsed(Get(
            server.Port(), "/api/v1/games/" + std::to_string(Parsed(answer)["id"].get<int64_t>())));
        EXPECT_EQ(game["name"], name.stored) << name.name;
    }
    EXPECT_EQ(BoardSize(server.Port(), "normal"), static_cast<size_t>(replay - 1));
}

TEST_P(Api, AnswersReadsAndTheirFaults) {
    ServerProcess server = Start();
    // The database is empty here: a known board without games still answers 200, while a game id
    // that is not there answers 404. An id that is no number, or too big for 64 bits, is also a
    // 404, but a bad limit or an impossible date is a 400.
    const std::pair<const char*, int> cases[] = {
        {"/healthz", 200},
        {"/api/v1/boards/normal", 200},
        {"/api/v1/boards/long?limit=100", 200},
        {"/api/v1/boards/daily", 200},
        {"/api/v1/boards/daily?date=2026-12-14", 200},
        {"/api/v1/boards/daily?date=2026-02-30", 400},
        {"/api/v1/boards/normal?limit=0", 400},
        {"/api/v1/boards/normal?limit=101", 400},
        {"/api/v1/boards/normal?limit=ten", 400},
        {"/api/v1/boards/weekly", 404},
        {"/api/v1/games/1", 404},
        {"/api/v1/games/abc", 404},
        {"/api/v1/games/99999999999999999999999", 404},
        {"/api/v1/games/1/replay", 404},
        {"/", 200},
    };
    for (const auto& [target, status] : cases)
        EXPECT_EQ(Get(server.Port(), target).status, status) << target;
    // The method is judged before the game is looked for: reading this same path gives 404, as
    // there is no game 1.
    EXPECT_EQ(SendRaw(server.Port(),
                      "DELETE /api/v1/games/1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                  .status,
              405);
}

TEST_P(Api, RefusesALargeBodyBeforeReadingIt) {
    ServerProcess server = Start();
    // The header promises 70,000 bytes and none follow: the answer comes all the same.
    const HttpAnswer answer = SendRaw(server.Port(),
                                      "POST /api/v1/games?name=Ann HTTP/1.1\r\nHost: x\r\n"
                                      "Content-Length: 70000\r\n\r\n");
    EXPECT_EQ(answer.status, 413);
}

TEST_P(Api, LimitsTheRatePerAddress) {
    // Built directly, because Start already passes a rate of 0.
    ServerProcess server({"--db", database_, "--rate", "2"});
    EXPECT_EQ(Post(server.Port(), "/api/v1/games?name=Ann", TestReplay("normal_1")).status, 201);
    EXPECT_EQ(Post(server.Port(), "/api/v1/games?name=Ann", TestReplay("normal_2")).status, 201);
    const HttpAnswer third = Post(server.Port(), "/api/v1/games?name=Ann", TestReplay("normal_3"));
    EXPECT_EQ(third.status, 429);
    EXPECT_FALSE(third.Header("Retry-After").empty());
    // The game refused for its rate must not have been stored.
    EXPECT_EQ(BoardSize(server.Port(), "normal"), 2u);
}

// One worker held by a game that only its CPU-time limit ends, one game waiting: the next is
// told to come back, and the endless one is refused.
TEST_P(Api, SaysWhenTheQueueIsFullAndEndsEndlessGames) {
    ServerProcess server = Start({"--workers", "1", "--queue", "1", "--cpu-limit-ms", "300"});
    // Sized before the threads start, so each writes to an element of its own and the vector never
    // moves.
    std::vector<HttpAnswer> answers(2);
    std::vector<std::thread> senders;
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, since the loop changes it while the thread may still be
        // using it.
        senders.emplace_back([&, i] {
            answers[i] = Post(server.Port(), "/api/v1/games?name=Slow", EndlessGame(i));
        });
        // The first pause lets one game reach the worker before the other takes the queue's only
        // place. The late game then arrives after about 200 ms, while the first still has some of
        // its 300 ms of CPU time left. Longer pauses or a lower limit would let the queue empty
        // too soon.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const HttpAnswer full = Post(server.Port(), "/api/v1/games?name=Late", TestReplay("normal_1"));
    // The answers are read only after both threads have ended.
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(full.status, 503);
    EXPECT_FALSE(full.Header("Retry-After").empty());
    for (const HttpAnswer& answer : answers) {
        EXPECT_EQ(answer.status, 422);
        // Other refusals are 422 too; this word in the message tells the time limit from the rest.
        EXPECT_NE(answer.body.find("longer"), std::string::npos) << answer.body;
    }
    // The replay turned away with 503 is now accepted as new, so the worker is free again and the
    // earlier try left nothing behind.
    EXPECT_EQ(Post(server.Port(), "/api/v1/games?name=Ann", TestReplay("normal_1")).status, 201);
}

TEST_P(Api, TakesTodaysDailyGameOnTheDailyBoard) {
    // The day is taken once, so the seed, the board's date and the text sought in the page all
    // speak of the same day.
    const int64_t today = UtcDayOf(std::time(nullptr));
    const std::vector<uint8_t> daily = RecordNormalGame(DailySeed(today));
    ASSERT_FALSE(daily.empty());
    ServerProcess server = Start();
    const HttpAnswer answer = Post(server.Port(), "/api/v1/games?name=Day", daily);
    ASSERT_EQ(answer.status, 201) << answer.body;
    EXPECT_EQ(Parsed(answer)["board"], "daily");
    EXPECT_EQ(Parsed(answer)["day"], DayText(today));
    const json board = Parsed(Get(server.Port(), "/api/v1/boards/daily?date=" + DayText(today)));
    ASSERT_EQ(board["games"].size(), 1u);
    EXPECT_EQ(board["games"][0]["name"], "Day");
    // A daily game counts on the daily board only, though it is played in the normal way.
    EXPECT_EQ(BoardSize(server.Port(), "normal"), 0u);
    const HttpAnswer page = Get(server.Port(), "/");
    EXPECT_NE(page.body.find("Daily game " + DayText(today)), std::string::npos);
    EXPECT_NE(page.body.find("<circle"), std::string::npos);  // today's point on the chart
}

TEST_P(Api, KeepsGamesAcrossARestart) {
    int64_t id = 0;
    {
        // The inner block ends this server object before the next one starts over the same
        // database; only the id outlives it.
        ServerProcess server = Start();
        const HttpAnswer answer = Post(server.Port(), "/api/v1/games?name=Ann", TestReplay("long"));
        ASSERT_EQ(answer.status, 201);
        id = Parsed(answer)["id"];
    }
    ServerProcess again = Start();
    EXPECT_EQ(Parsed(Get(again.Port(), "/api/v1/boards/long"))["games"][0]["id"], id);
}

// Every test above runs once for each store. The same string picks the database in SetUp and names
// the test, in place of gtest's plain index.
INSTANTIATE_TEST_SUITE_P(Stores, Api, testing::Values("sqlite", "postgres"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
