// Load on a brumblox-server of its own on 127.0.0.1: distinct valid normal games (half played
// to time-up by a dodging player, half shorter) sent over keep-alive connections for a bounded
// time, then board reads; verified games a second, latencies and whether anything was lost.
//   load_server --db WHERE [--games N] [--connections N] [--seconds N] [--read-seconds N]
#include <arpa/inet.h>
#include <fcntl.h>
#include <getopt.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/time_up_player.h"

namespace {

using Clock = std::chrono::steady_clock;

// Defaults for what the command line leaves out. An empty db means it was not given, and main then
// stops with the usage text.
struct Options {
    std::string db;
    int games = 3000;
    int connections = 32;
    int seconds = 60;
    int readSeconds = 10;
};

// Distinct finished normal games: seeds differ, and every other one plays to time-up.
std::vector<std::vector<uint8_t>> RecordGames(int count) {
    std::vector<std::vector<uint8_t>> games;
    int timeUps = 0;
    // Runs until enough games are finished, not for a fixed number of seeds: an unfinished one is
    // skipped and the next seed tried. Even seeds ask for a whole game, odd ones for a short one.
    for (uint32_t seed = 1; static_cast<int>(games.size()) < count; ++seed) {
        const bool whole = seed % 2 == 0;
        bool timeUp = false;
        const ReplayFile replay = RecordDodgingGame(
            whole ? PlayToTheEnd(false, 6500, 9000, seed) : PlayToTheEnd(false, 300, 2000, seed),
            timeUp);
        if (!replay.finished) continue;
        // Counts what the player reported, not what was asked for, and only for games that are
        // kept.
        timeUps += timeUp;
        games.push_back(EncodeReplay(replay));
    }
    std::fprintf(stderr, "load_server: %d games recorded, %d of them to time-up\n", count, timeUps);
    return games;
}

// Owns the server process: the constructor starts it and waits for its port, the destructor stops
// it. A port still 0 after construction means none was announced in time.
class Server {
public:
    Server(const std::string& db, const std::string& out) {
        const std::string program = BRUMBLOX_BINARY_DIR "/brumblox-server";
        // Port 0 lets the system pick a free one, so the real number has to be read from the
        // server's output. The list must end in nullptr for posix_spawn.
        const char* argv[] = {program.c_str(), "--listen", "127.0.0.1:0", "--db", db.c_str(),
                              "--rate",        "0",        "--queue",     "256",  nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes to the file polled below; O_TRUNC empties a leftover
        // file, so an old port can't be read from it.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Up to 400 tries 25 ms apart, about 10 seconds in all. Each try reopens the file and
        // reads it from the start.
        for (int tries = 0; port_ == 0 && tries < 400; ++tries) {
            std::ifstream in(out);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            const size_t colon = text.rfind(':');
            if (text.find("listening") != std::string::npos) port_ = std::atoi(&text[colon + 1]);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~Server() {
        kill(pid_, SIGTERM);
        // Waits for the process to end after the signal, so it has exited and been reaped before
        // the destructor returns.
        waitpid(pid_, nullptr, 0);
    }
    uint16_t Port() const { return static_cast<uint16_t>(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// One keep-alive connection: a request out, the status of its answer back (0 on failure).
class Connection {
public:
    explicit Connection(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        // Sends small requests at once instead of holding them back to be merged, which would add
        // to the measured latency.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // A recv that gets nothing for 30 seconds fails, and Send then closes the socket and
        // returns 0, so a silent server can't block a thread forever.
        timeval timeout{30, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // A failed connect leaves fd_ at -1, and every later Send returns 0 straight away.
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
    }
    ~Connection() { Close(); }

    // Blocks until the whole answer is in: first up to the blank line that ends the headers, then
    // for as many body bytes as Content-Length says. Reading the full body matters because the
    // next answer on this connection starts right after it. On failure the caller's answer string
    // is left as it was.
    int Send(const std::string& request, std::string* answer = nullptr) {
        if (fd_ < 0 || send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
                           static_cast<ssize_t>(request.size()))
            return 0;
        std::string text;
        char buffer[16384];
        size_t end;
        while ((end = text.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return Close();
            text.append(buffer, static_cast<size_t>(got));
        }
        const size_t length = text.find("Content-Length: ");
        // The header's name, colon and space take 16 characters, so the digits start there.
        // Without the header the body counts as empty.
        const size_t body = length == std::string::npos ? 0 : std::atoi(&text[length + 16]);
        // The total is headers, 4 bytes of blank line, then the body: with end at 100 and a body
        // of 50, it reads until 154 bytes are in. Part of the body may already have come with the
        // headers.
        while (text.size() < end + 4 + body) {
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return Close();
            text.append(buffer, static_cast<size_t>(got));
        }
        if (answer != nullptr) *answer = text.substr(end + 4, body);
        // In "HTTP/1.1 201" the status starts at index 9.
        return std::atoi(&text[9]);
    }

private:
    // Returns 0 so that Send can close and report failure in one statement. Setting fd_ to -1
    // makes a second call, such as the destructor's, do nothing.
    int Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        return 0;
    }
    int fd_ = -1;
};

// Names repeat after a thousand games: index 1000 is load0 again. The encoded game is appended as
// raw bytes, and its size is the Content-Length.
std::string PostRequest(const std::vector<uint8_t>& game, int index) {
    return "POST /api/v1/games?name=load" + std::to_string(index % 1000) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
           "Content-Length: " +
           std::to_string(game.size()) + "\r\n\r\n" + std::string(game.begin(), game.end());
}

// Results shared by the threads of one Drive call. Add takes the lock; Percentile and Count don't,
// so call them only once Drive has returned.
struct Tally {
    std::mutex lock;
    std::vector<double> latencies;  // ms
    // A 0 here is a request that got no complete answer; its time is in latencies too.
    std::vector<int> statuses;
    std::vector<long long> ids;  // of the games answered 201
    void Add(double ms, int status, const std::string& answer) {
        std::lock_guard<std::mutex> hold(lock);
        latencies.push_back(ms);
        statuses.push_back(status);
        // The key with its quotes and colon is 5 characters, so "id":42 is read from the 4.
        // Checking for 201 also keeps out the text of an earlier answer, which is still in the
        // caller's string when a send fails.
        const size_t id = answer.find("\"id\":");
        if (status == 201 && id != std::string::npos) ids.push_back(std::atoll(&answer[id + 5]));
    }
    // Sorts in place, so latencies no longer line up with statuses afterwards. With 200 values, p
    // = 0.99 picks index 198; the min keeps p = 1 on the last one.
    double Percentile(double p) {
        if (latencies.empty()) return 0;
        std::sort(latencies.begin(), latencies.end());
        return latencies[std::min(latencies.size() - 1, size_t(p * latencies.size()))];
    }
    int Count(int status) const {
        return int(std::count(statuses.begin(), statuses.end(), status));
    }
};

// Each connection sends requests made by `next` until it gives none or time is up.
template <class Next>
double Drive(uint16_t port, int connections, int seconds, Next next, Tally& tally) {
    // Returns the seconds until the last thread is done. That can be more than was asked for,
    // since a request sent just before the stop is still waited for. All threads share `next` and
    // call it at the same time, so it must allow that.
    const auto start = Clock::now();
    const auto stop = start + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&] {
            auto connection = std::make_unique<Connection>(port);
            std::string request, answer;
            // The clock is checked first, so no game is taken from `next` once time is up.
            while (Clock::now() < stop && next(request)) {
                const auto sent = Clock::now();
                int status = connection->Send(request, &answer);
                // A failed connection is replaced before the next request; the failed request
                // itself is counted with status 0 and not sent again.
                if (status == 0) connection = std::make_unique<Connection>(port);
                tally.Add(std::chrono::duration<double, std::milli>(Clock::now() - sent).count(),
                          status, answer);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every game answered 201 must be there to read: the ids of those not found.
int MissingGames(uint16_t port, const std::vector<long long>& ids) {
    Connection connection(port);
    int missing = 0;
    for (const long long id : ids) {
        const std::string request =
            "GET /api/v1/games/" + std::to_string(id) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        // Any status but 200 counts as missing.
        missing += connection.Send(request) != 200;
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    static const option longOptions[] = {{"db", required_argument, nullptr, 'd'},
                                         {"games", required_argument, nullptr, 'g'},
                                         {"connections", required_argument, nullptr, 'c'},
                                         {"seconds", required_argument, nullptr, 's'},
                                         {"read-seconds", required_argument, nullptr, 'r'},
                                         {nullptr, 0, nullptr, 0}};
    for (int option; (option = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
        switch (option) {
            case 'd': options.db = optarg; break;
            case 'g': options.games = std::atoi(optarg); break;
            case 'c': options.connections = std::atoi(optarg); break;
            // Capped, so a run stays bounded whatever is asked for: 600 becomes 120.
            case 's': options.seconds = std::min(std::atoi(optarg), 120); break;
            case 'r': options.readSeconds = std::min(std::atoi(optarg), 60); break;
            default: return 2;
        }
    }
    if (options.db.empty()) {
        std::fprintf(stderr,
                     "usage: load_server --db WHERE [--games N] [--connections N] "
                     "[--seconds N] [--read-seconds N]\n");
        return 2;
    }
    // Recorded before the server starts, so the playing takes no processor time from the measured
    // part.
    const std::vector<std::vector<uint8_t>> games = RecordGames(options.games);
    // The process id in the file name keeps two runs at once from reading each other's port. The
    // server is stopped when main returns, on the early return as well.
    Server server(options.db, "/tmp/load_server." + std::to_string(getpid()) + ".out");
    if (server.Port() == 0) return 1;

    Tally sends;
    std::atomic<int> nextGame{0};
    const double sendTime = Drive(
        server.Port(), options.connections, options.seconds,
        [&](std::string& request) {
            // The atomic counter hands each index to one thread, so no game is sent twice. Once
            // the games run out every thread gets false and ends.
            const int index = nextGame++;
            if (index >= static_cast<int>(games.size())) return false;
            request = PostRequest(games[size_t(index)], index);
            return true;
        },
        sends);
    // Only a 201 counts as verified. "Other" in the line below is what remains after 201 and 503,
    // failed sends with status 0 included.
    const int verified = sends.Count(201);
    std::printf(
        "submissions: %zu sent in %.1f s over %d connections: %d verified (201), %d busy "
        "(503), %d other; %.1f verified games/s; p50 %.0f ms, p99 %.0f ms\n",
        sends.statuses.size(), sendTime, options.connections, verified, sends.Count(503),
        int(sends.statuses.size()) - verified - sends.Count(503), verified / sendTime,
        sends.Percentile(0.5), sends.Percentile(0.99));
    std::printf("kept: %zu games answered 201, %d of them missing\n", sends.ids.size(),
                MissingGames(server.Port(), sends.ids));

    Tally reads;
    const std::string read =
        "GET /api/v1/boards/normal?limit=10 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The same request over and over, so `next` never runs out and only the time limit ends this
    // part. Each thread fills its own string, so nothing is shared but the constant text.
    const double readTime = Drive(
        server.Port(), options.connections, options.readSeconds,
        [&](std::string& request) {
            request = read;
            return true;
        },
        reads);
    std::printf("board reads: %zu in %.1f s, %d failed; %.0f reads/s; p50 %.2f ms, p99 %.2f ms\n",
                reads.statuses.size(), readTime, int(reads.statuses.size()) - reads.Count(200),
                reads.Count(200) / readTime, reads.Percentile(0.5), reads.Percentile(0.99));
    return 0;
}
