// The desktop's leaderboard client against a brumblox-server each case starts on a free loopback
// port: a game sent lands on its board and leaves the outbox; with the server down it waits in
// the outbox and goes at the next start; every game of a run started with the day's seed (the
// later ones after the generator's earlier draws) lands on the daily board; only http:// and
// https:// addresses are used.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/leaderboard_answer.h"
#include "desktop/leaderboard_client.h"
#include "desktop/leaderboard_outbox.h"
#include "game/game_state.h"
#include "kit/back_buffer.h"
#include "kit/daily_seed.h"
#include "kit/headless/headless.h"
#include "kit/image_table.h"
#include "kit/key_answers.h"
#include "kit/kit.h"
#include "kit/replay_file.h"
#include "shell/game_main.h"
#include "shell/kept_games.h"
#include "tests/server/server_process.h"
#include "tests/shell/session_player.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAnswerSeconds = 60;

std::string Address(uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

// A loopback port nothing listens on: bound, read and let go.
uint16_t ClosedPort() {
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size);
    close(socketFd);
    return ntohs(address.sin_port);
}

size_t GamesWaiting() { return GamesInOutbox().size(); }

// Each case works in a player directory of its own, where replays/outbox/ is made.
class LeaderboardClient : public testing::Test {
protected:
    LeaderboardClient() : previous_(fs::current_path()) {
        dir_ = TempDirectory();
        fs::current_path(dir_);
    }
    ~LeaderboardClient() override {
        StopLeaderboardClient();
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    // Sends one game and returns the note its answer gave.
    std::string Send(const std::vector<uint8_t>& replay) {
        SendToLeaderboard(replay);
        EXPECT_TRUE(WaitForLeaderboardAnswers(kAnswerSeconds));
        return TakeLeaderboardNote();
    }

    fs::path previous_;
    std::string dir_;
};

TEST_F(LeaderboardClient, AGameSentIsOnTheBoardAndLeavesTheOutbox) {
    ServerProcess server({"--db", FreshDatabase("sqlite")});
    ASSERT_TRUE(StartLeaderboardClient(Address(server.Port()), "Ada Tester"));
    EXPECT_EQ(Send(TestReplay("normal_1")), "SENT: #1 NORMAL");
    EXPECT_EQ(GamesWaiting(), 0u);
    const HttpAnswer board = Get(server.Port(), "/api/v1/boards/normal");
    EXPECT_EQ(board.status, 200);
    EXPECT_NE(board.body.find("\"Ada Tester\""), std::string::npos) << board.body;
    EXPECT_EQ(Send(TestReplay("long")), "SENT: #1 LONG");
}

TEST_F(LeaderboardClient, WithTheServerDownAGameWaitsAndIsSentAtTheNextStart) {
    ASSERT_TRUE(StartLeaderboardClient(Address(ClosedPort()), "Bo"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Send(TestReplay("normal_2")), "");
    const std::string complaint = testing::internal::GetCapturedStderr();
    EXPECT_NE(complaint.find("was not sent"), std::string::npos) << complaint;
    EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1);
    StopLeaderboardClient();
    ASSERT_EQ(GamesWaiting(), 1u);

    ServerProcess server({"--db", FreshDatabase("sqlite")});
    ASSERT_TRUE(StartLeaderboardClient(Address(server.Port()), "Bo"));
    ASSERT_TRUE(WaitForLeaderboardAnswers(kAnswerSeconds));
    EXPECT_EQ(TakeLeaderboardNote(), "SENT: #1 NORMAL");
    EXPECT_EQ(GamesWaiting(), 0u);
    EXPECT_NE(Get(server.Port(), "/api/v1/boards/normal").body.find("\"Bo\""), std::string::npos);
}

TEST_F(LeaderboardClient, AGameTheServerRefusesForGoodIsDropped) {
    ServerProcess server({"--db", FreshDatabase("sqlite")});
    ASSERT_TRUE(StartLeaderboardClient(Address(server.Port()), "Cy"));
    const std::vector<uint8_t> replay = TestReplay("normal_3");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Send(WithScore(replay, 999999)), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("dropped"), std::string::npos);
    EXPECT_EQ(GamesWaiting(), 0u);
    EXPECT_EQ(Get(server.Port(), "/api/v1/boards/normal").body.find("\"Cy\""), std::string::npos);
}

std::vector<ReplayFile> handedOn;
void HandOn(const ReplayFile& replay) { handedOn.push_back(replay); }

// As brumblox --daily runs: the generator seeded with today's seed at start-up, then games
// played one after another through the keeper (normal, long, normal), each finished one handed
// on to be sent.
std::vector<ReplayFile> PlayDailyGames(const fs::path& dir) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    std::memset(&game, 0, sizeof game);
    RestartImageHandles();
    HeadlessSetup setup;
    setup.seed = DailySeed(UtcDayOf(std::time(nullptr)));
    HeadlessConfigure(setup);
    SkipDrawing(true);
    handedOn.clear();
    WhenGameFinished(HandOn);
    PlayKeptSession(3, 400000);
    WhenGameFinished(nullptr);
    StopKeyAnswers();
    SkipDrawing(false);
    fs::current_path(previous);
    return handedOn;
}

TEST_F(LeaderboardClient, TheDailyGamesOfARunAreOnTodaysBoard) {
    LinkedGameDirectory played("brumblox-daily-");
    const std::vector<ReplayFile> games = PlayDailyGames(played.Path());
    ASSERT_EQ(games.size(), 3u);
    ASSERT_EQ(games[2].mode, ModeNormal);
    EXPECT_GT(games[2].randomPosition, 0u);  // the games before it drew from the generator
    ServerProcess server({"--db", FreshDatabase("sqlite")});
    ASSERT_TRUE(StartLeaderboardClient(Address(server.Port()), "Dee"));
    for (const ReplayFile& replay : games) {
        const std::string note = Send(EncodeReplay(replay));
        const std::string board = replay.mode == ModeNormal ? " TODAY" : " LONG";
        EXPECT_EQ(note.substr(0, 7), "SENT: #") << note;
        EXPECT_EQ(note.substr(note.size() - board.size()), board) << note;
    }
    const std::string today = DayText(UtcDayOf(std::time(nullptr)));
    const HttpAnswer board = Get(server.Port(), "/api/v1/boards/daily?date=" + today);
    EXPECT_EQ(board.status, 200);
    size_t onBoard = 0;
    for (size_t at = board.body.find("\"Dee\""); at != std::string::npos;
         at = board.body.find("\"Dee\"", at + 1))
        ++onBoard;
    EXPECT_EQ(onBoard, 2u) << board.body;
}

TEST_F(LeaderboardClient, NothingRunsWithoutAServerAndANameOrWithAnotherKindOfAddress) {
    EXPECT_FALSE(StartLeaderboardClient("", "Ed"));
    EXPECT_FALSE(StartLeaderboardClient("http://127.0.0.1:9", ""));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartLeaderboardClient("ftp://127.0.0.1/", "Ed"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ftp://"), std::string::npos);
    EXPECT_FALSE(LeaderboardClientRunning());
    SendToLeaderboard(TestReplay("normal_4"));
    EXPECT_EQ(GamesWaiting(), 0u);  // not even the outbox is touched
}

struct AddressCase {
    const char* address;
    bool allowed;
};

TEST(LeaderboardAddress, OnlyPlainHttpAndHttpsWithAHost) {
    const AddressCase cases[] = {
        {"http://127.0.0.1:8080", true},
        {"https://scores.example.org/", true},
        {"https://scores.example.org/brumblox", true},
        {"ftp://scores.example.org", false},
        {"file:///etc/passwd", false},
        {"scores.example.org", false},
        {"http://", false},
        {"http://user:secret@scores.example.org", false},
        {"http://scores.example.org/?x=1", false},
        {"http://scores example.org", false},
        {"HTTP://127.0.0.1", false},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(LeaderboardAddressAllowed(c.address), c.allowed) << c.address;
    EXPECT_EQ(GamesAddress("http://h:1/", "A%20B"), "http://h:1/api/v1/games?name=A%20B");
}

struct AnswerCase {
    long status;
    const char* body;
    SendOutcome outcome;
    const char* note;
};

TEST(LeaderboardAnswer, WhatEachAnswerMeans) {
    const AnswerCase cases[] = {
        {201, R"({"id":7,"mode":"normal","score":50,"rank":12,"board":"daily"})", SendOutcome::Sent,
         "SENT: #12 TODAY"},
        {200, R"({"id":7,"rank":3,"board":"normal"})", SendOutcome::Sent, "SENT: #3 NORMAL"},
        {201, R"({"rank":"3","board":"normal"})", SendOutcome::Failed, ""},
        {201, "not json", SendOutcome::Failed, ""},
        {422, R"({"error":"the score is not the game's"})", SendOutcome::Refused, ""},
        {413, "", SendOutcome::Refused, ""},
        {400, R"({"error":"bad name"})", SendOutcome::Failed, ""},
        {429, "", SendOutcome::Failed, ""},
        {503, "", SendOutcome::Failed, ""},
        {0, "", SendOutcome::Failed, ""},
    };
    for (const AnswerCase& c : cases) {
        const SendResult result = ReadSendAnswer(c.status, c.body, "no route");
        EXPECT_EQ(result.outcome, c.outcome) << c.status << " " << c.body;
        if (result.outcome == SendOutcome::Sent)
            EXPECT_EQ(SentNote(result), c.note);
        else
            EXPECT_FALSE(result.why.empty());
    }
}

}  // namespace
