/*
 * Runs the server binary as a child process and talks HTTP to it over blocking sockets. The
 * constructor sends the child's standard output to a file and polls that file for the port, which
 * callers then pass to Get, Post or SendRaw. Get and Post only build request text; SendRaw opens a
 * socket through Connect, writes, and reads until the server closes, which is why both ask for
 * "Connection: close". Server output, the SQLite file and recorded games share the one directory
 * that TempDirectory makes for the process.
 */
#include "tests/server/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "kit/replay_file.h"

namespace fs = std::filesystem;

// The search runs on lowercased copies, as header names ignore case, but the value is cut from the
// original head and keeps its case. The leading line break in the search ties the name to the
// start of a line. A missing header and an empty one both give "".
std::string HttpAnswer::Header(const std::string& name) const {
    std::string lowerHead = head, lowerName = name + ":";
    for (char& c : lowerHead) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lowerName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lowerHead.find("\r\n" + lowerName);
    if (at == std::string::npos) return "";
    const size_t from = at + 2 + lowerName.size();
    std::string value = head.substr(from, head.find("\r\n", from) - from);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
}

ServerProcess::ServerProcess(std::vector<std::string> args) {
    const std::string out = TempDirectory() + "/server.out";
    args.insert(args.begin(), {BRUMBLOX_BINARY_DIR "/brumblox-server", "--listen", "127.0.0.1:0"});
    // These pointers refer into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC drops what an earlier server wrote to the same path, so its port is not taken for
    // this one's.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Up to 200 tries 25 ms apart, about five seconds. After a failed spawn the loop is skipped,
    // and in either failure port_ stays 0, which callers must check.
    for (int tries = 0; pid_ > 0 && port_ == 0 && tries < 200; ++tries) {
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The port follows the last colon: output ending in ":43127" gives 43127.
        const size_t colon = text.rfind(':');
        if (text.find("listening") != std::string::npos && colon != std::string::npos)
            port_ = static_cast<uint16_t>(std::atoi(text.c_str() + colon + 1));
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

ServerProcess::~ServerProcess() { Kill(SIGTERM); }

// With WNOHANG, waitpid returns 0 only while the child still runs; it does not block.
bool ServerProcess::Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

// Waits for the child to be gone, so a test can start another server on the same database straight
// after. Clearing pid_ makes a second call, such as the destructor's, do nothing.
void ServerProcess::Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int Connect(uint16_t port) {
    // Close-on-exec keeps a child started meanwhile from inheriting the socket and holding the
    // connection open after close.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

HttpAnswer SendRaw(uint16_t port, const std::string& bytes, int timeoutSeconds) {
    HttpAnswer answer;
    const int fd = Connect(port);
    if (fd < 0) return answer;
    // The timeout bounds each single send or recv, not the exchange as a whole.
    timeval timeout{timeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    for (size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the test process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may answer and close before it reads everything
        sent += static_cast<size_t>(n);
    }
    std::string text;
    char buffer[65536];
    // Stops at the server's close, a timeout or an error; what arrived before that is still
    // parsed.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, size_t(n));
    close(fd);
    const size_t end = text.find("\r\n\r\n");
    if (text.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return answer;
    // "HTTP/1.1 " is nine characters, so the number read here is the status code.
    answer.status = std::atoi(text.c_str() + 9);
    // Keeps the line break after the last header, which Header needs to find where that value
    // ends.
    answer.head = text.substr(0, end + 2);
    answer.body = text.substr(end + 4);
    return answer;
}

HttpAnswer Get(uint16_t port, const std::string& target) {
    return SendRaw(port,
                   "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

HttpAnswer Post(uint16_t port, const std::string& target, const std::vector<uint8_t>& body) {
    return SendRaw(port, "POST " + target +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Content-Type: application/octet-stream\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" +
                             std::string(body.begin(), body.end()));
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

std::vector<uint8_t> TestReplay(const std::string& name) {
    return ReadFileBytes(BRUMBLOX_BINARY_DIR "/tests/server/replays/" + name + ".bxr");
}

// The checksum fills the last four bytes and covers all before them, so the score must be written
// first. In a 100-byte replay it covers bytes 0 to 95 and lands at 96. The replay must reach past
// the score and the checksum; sizes are not checked.
std::vector<uint8_t> WithScore(std::vector<uint8_t> replay, int32_t score) {
    constexpr size_t kScoreAt = 72;  // docs/replay-format.md
    std::memcpy(replay.data() + kScoreAt, &score, sizeof score);
    const size_t body = replay.size() - 4;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, replay.data(), static_cast<uInt>(body)));
    std::memcpy(replay.data() + body, &crc, sizeof crc);
    return replay;
}

// Plays from a private copy of the game folder, and returns an empty vector when the command
// fails.
std::vector<uint8_t> RecordNormalGame(uint32_t seed) {
    const std::string dir = TempDirectory();
    const std::string file = dir + "/daily.bxr";
    fs::copy(BRUMBLOX_GAME_DIR, dir + "/game", fs::copy_options::recursive);
    const std::string command = "cd '" + dir +
                                "/game' && '" BRUMBLOX_BINARY_DIR
                                "/brumblox-replay' --keys '" BRUMBLOX_SOURCE_DIR
                                "/tests/replays/normal_game.keys' --frames 4400 --seed " +
                                std::to_string(seed) + " --record '" + file + "' > /dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return ReadFileBytes(file);
}

std::string TestPostgresUri() {
    std::ifstream in(BRUMBLOX_BINARY_DIR "/tests/server/pg.uri");
    std::string uri;
    std::getline(in, uri);
    return uri;
}

std::string FreshDatabase(const std::string& store) {
    if (store == "sqlite") return TempDirectory() + "/leaderboard.sqlite";
    // A database of its own, as test processes may run side by side on the one cluster.
    static int made = 0;
    const std::string uri = TestPostgresUri();
    // The process id separates parallel test processes, the counter separates calls within one.
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    const std::string command =
        "psql -q '" + uri + "' -c 'CREATE DATABASE " + name + "' > /dev/null 2>&1";
    const size_t database = uri.find("/postgres?");
    if (database == std::string::npos || std::system(command.c_str()) != 0) return "";
    // "/postgres" is nine characters, so only the database name is swapped: "x/postgres?host=h"
    // becomes "x/test_7_1?host=h".
    return uri.substr(0, database + 1) + name + uri.substr(database + 9);
}

std::string TempDirectory() {
    static std::string made;
    if (made.empty()) {
        char pattern[] = "/tmp/brumblox-server-test-XXXXXX";
        made = mkdtemp(pattern);
        // Registered after the static string is constructed, so at exit it runs before that string
        // is destroyed.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
    }
    return made;
}
