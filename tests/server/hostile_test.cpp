// Hostile and slow clients against a server on SQLite: random bodies, every truncation of a
// valid replay, oversized headers, escapes from the web folder, and hundreds of connections
// trickling bytes while others are served. Each is answered with its status, nothing is kept
// from a refused request, and the server lives on.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/server/server_process.h"

namespace fs = std::filesystem;

namespace {

class Hostile : public testing::Test {
protected:
    void SetUp() override {
        web_ = TempDirectory() + "/web";
        fs::create_directories(web_);
        std::ofstream(web_ + "/index.html") << "<!DOCTYPE html><title>game</title>";
        std::ofstream(TempDirectory() + "/secret.txt") << "secret";
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--db", FreshDatabase("sqlite"), "--rate", "0", "--web", web_});
        ASSERT_NE(server_->Port(), 0);
    }
    void ExpectNothingKept() {
        for (const char* board : {"normal", "long", "daily"})
            EXPECT_EQ(Get(Port(), std::string("/api/v1/boards/") + board).body.find("\"id\""),
                      std::string::npos)
                << board;
    }
    uint16_t Port() const { return server_->Port(); }
    std::string web_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(Hostile, AThousandRandomBodiesAreRefused) {
    std::mt19937 random(2026);
    const std::vector<uint8_t> valid = TestReplay("normal_1");
    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<uint8_t> body(random() % 2048);
        for (uint8_t& byte : body) byte = static_cast<uint8_t>(random());
        // Half begin like a replay, so the decoder's later checks are reached too.
        if (i % 2 == 1)
            std::copy(valid.begin(), valid.begin() + std::min(body.size(), size_t{8}),
                      body.begin());
        const HttpAnswer answer = Post(Port(), "/api/v1/games?name=Rnd", body);
        refused += answer.status == 422;
    }
    EXPECT_EQ(refused, 1000);
    EXPECT_TRUE(server_->Running());
    ExpectNothingKept();
}

TEST_F(Hostile, EveryTruncationOfAValidReplayIsRefused) {
    const std::vector<uint8_t> valid = TestReplay("long");
    for (size_t size = 0; size < valid.size(); ++size) {
        const std::vector<uint8_t> part(valid.begin(),
                                        valid.begin() + static_cast<ptrdiff_t>(size));
        EXPECT_EQ(Post(Port(), "/api/v1/games?name=Cut", part).status, 422) << size;
    }
    ExpectNothingKept();
}

TEST_F(Hostile, AMegabyteOfHeaderIsRefused) {
    const std::string request =
        "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Filler: " + std::string(1 << 20, 'a') +
        "\r\nConnection: close\r\n\r\n";
    const HttpAnswer answer = SendRaw(Port(), request);
    EXPECT_TRUE(answer.status == 431 || answer.status == 0) << answer.status;
    EXPECT_EQ(Get(Port(), "/healthz").status, 200);
}

TEST_F(Hostile, StaticPathsStayInTheWebFolder) {
    EXPECT_EQ(Get(Port(), "/index.html").status, 200);
    for (const char* target :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/..%2fsecret.txt",
          "/index.html/../../secret.txt", "/%00", "/..\\secret.txt", "/.%2e/secret.txt"}) {
        const HttpAnswer answer = Get(Port(), target);
        EXPECT_NE(answer.status, 200) << target;
        EXPECT_EQ(answer.body.find("secret"), std::string::npos) << target;
    }
}

// 500 clients each send a byte a second; meanwhile every ordinary request is answered.
TEST_F(Hostile, TricklingClientsDoNotStopOthers) {
    std::vector<int> slow;
    for (int i = 0; i < 500; ++i) {
        const int fd = Connect(Port());
        ASSERT_GE(fd, 0) << i;
        slow.push_back(fd);
    }
    const std::string request = "GET /healthz HTTP/1.1\r\n";
    for (size_t sent = 0; sent < 3; ++sent) {
        for (const int fd : slow) send(fd, &request[sent], 1, MSG_NOSIGNAL);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Get(Port(), "/healthz").status, 200);
        EXPECT_EQ(Post(Port(), "/api/v1/games?name=Fast",
                       TestReplay("normal_" + std::to_string(sent + 1)))
                      .status,
                  201);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (const int fd : slow) close(fd);
}

}  // namespace
