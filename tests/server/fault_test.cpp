// Faults under load: the server killed with SIGKILL while 500 games are being sent, then
// started again on the same database, still has every game it answered 201 for, whole; and a
// server on PostgreSQL whose database stops dead mid-load answers 503 meanwhile and recovers
// without a restart.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/server/server_process.h"

using json = nlohmann::json;

namespace {

constexpr int kGames = 500;

// The same game under another recorded date: a distinct file that verifies all the same.
std::vector<uint8_t> Distinct(int index) {
    std::vector<uint8_t> replay = TestReplay("normal_1");
    constexpr size_t kDateAt = 32;  // docs/replay-format.md
    int64_t date = 0;
    std::memcpy(&date, replay.data() + kDateAt, sizeof date);
    date -= 86400 * 10 + index;  // days back, so never a daily game
    std::memcpy(replay.data() + kDateAt, &date, sizeof date);
    int32_t score = 0;
    std::memcpy(&score, replay.data() + 72, sizeof score);
    return WithScore(replay, score);  // puts the checksum right
}

struct Sent {
    std::mutex lock;
    std::vector<std::pair<int64_t, int>> accepted;  // id, game index
    std::atomic<int> answered{0};
    std::atomic<int> unavailable{0};
};

// Sends games from..to over a few connections; each 201 is noted.
void SendGames(uint16_t port, int from, int to, Sent& sent) {
    std::atomic<int> next{from};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int index; (index = next++) < to;) {
                const HttpAnswer answer = Post(port, "/api/v1/games?name=Load", Distinct(index));
                ++sent.answered;
                if (answer.status == 503) ++sent.unavailable;
                if (answer.status != 201) continue;
                const json game = json::parse(answer.body, nullptr, false);
                std::lock_guard<std::mutex> hold(sent.lock);
                sent.accepted.push_back({game["id"].get<int64_t>(), index});
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

void ExpectKeptWhole(uint16_t port, const Sent& sent) {
    for (const auto& [id, index] : sent.accepted) {
        const HttpAnswer replay = Get(port, "/api/v1/games/" + std::to_string(id) + "/replay");
        ASSERT_EQ(replay.status, 200) << id;
        const std::vector<uint8_t> bytes = Distinct(index);
        EXPECT_EQ(replay.body, std::string(bytes.begin(), bytes.end())) << id;
    }
}

class Faults : public testing::TestWithParam<const char*> {};

TEST_P(Faults, KillNineUnderLoadLosesNoAcknowledgedGame) {
    const std::string db = FreshDatabase(GetParam());
    ASSERT_FALSE(db.empty());
    Sent sent;
    {
        ServerProcess server({"--db", db, "--rate", "0", "--queue", "256"});
        ASSERT_NE(server.Port(), 0);
        std::thread load([&] { SendGames(server.Port(), 0, kGames, sent); });
        while (sent.answered < kGames / 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server.Kill(SIGKILL);
        load.join();
    }
    EXPECT_GT(sent.accepted.size(), 0u);
    EXPECT_LT(sent.accepted.size(), static_cast<size_t>(kGames));
    ServerProcess again({"--db", db, "--rate", "0"});
    ExpectKeptWhole(again.Port(), sent);
    // What was not acknowledged can be sent again; nothing half-written stands in its way.
    Sent rest;
    SendGames(again.Port(), 0, kGames, rest);
    EXPECT_EQ(rest.answered, kGames);
    EXPECT_EQ(rest.unavailable, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, Faults, testing::Values("sqlite", "postgres"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A cluster of its own, so that stopping it disturbs no other test.
TEST(PostgresFaults, StoppedDatabaseGives503AndTheServerRecovers) {
    const std::string state = TempDirectory() + "/own-cluster";
    const std::string script = "bash '" BRUMBLOX_SOURCE_DIR "/tests/server/pg_cluster.sh' ";
    ASSERT_EQ(std::system((script + "start '" + state + "'").c_str()), 0);
    std::ifstream in(state + "/pg.uri");
    std::string uri;
    std::getline(in, uri);
    {
        ServerProcess server({"--db", uri, "--rate", "0", "--queue", "256"});
        ASSERT_NE(server.Port(), 0);
        Sent before;
        SendGames(server.Port(), 0, 50, before);
        EXPECT_EQ(before.accepted.size(), 50u);
        ASSERT_EQ(std::system((script + "halt '" + state + "'").c_str()), 0);
        EXPECT_EQ(Get(server.Port(), "/healthz").status, 503);
        Sent during;
        SendGames(server.Port(), 50, 100, during);
        EXPECT_EQ(during.unavailable, 50);
        EXPECT_EQ(Get(server.Port(), "/api/v1/boards/normal").status, 503);
        ASSERT_EQ(std::system((script + "resume '" + state + "'").c_str()), 0);
        EXPECT_EQ(Get(server.Port(), "/healthz").status, 200);
        Sent after;
        SendGames(server.Port(), 50, 100, after);
        EXPECT_EQ(after.accepted.size(), 50u);
        ExpectKeptWhole(server.Port(), before);
        ExpectKeptWhole(server.Port(), after);
    }
    std::system((script + "stop '" + state + "'").c_str());
}

}  // namespace
