// A brumblox-server started by a test on a free loopback port, a plain HTTP/1.1 client that
// can also misbehave, and the replays and database the server tests share.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct HttpAnswer {
    int status = 0;  // 0: no answer (the connection closed or timed out first)
    std::string head;
    std::string body;
    std::string Header(const std::string& name) const;
};

class ServerProcess {
public:
    // Starts build/brumblox-server with --listen 127.0.0.1:0 and the extra arguments, and
    // waits for the port it prints.
    explicit ServerProcess(std::vector<std::string> args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t Port() const { return port_; }
    bool Running();
    void Kill(int signal);

private:
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// Sends raw bytes and reads the answer until the server closes (at most timeoutSeconds).
HttpAnswer SendRaw(uint16_t port, const std::string& bytes, int timeoutSeconds = 20);
HttpAnswer Get(uint16_t port, const std::string& target);
HttpAnswer Post(uint16_t port, const std::string& target, const std::vector<uint8_t>& body);
// A connected socket to the server (-1 on failure), for clients that send slowly.
int Connect(uint16_t port);

// Replays recorded for the tests by make_replays.sh: normal_1..4, long, unfinished.
std::vector<uint8_t> TestReplay(const std::string& name);
// The replay with its claimed score changed and its checksum made right again.
std::vector<uint8_t> WithScore(std::vector<uint8_t> replay, int32_t score);
// Records a normal game with the given seed, now (brumblox-replay --record).
std::vector<uint8_t> RecordNormalGame(uint32_t seed);
// The PostgreSQL cluster pg_cluster.sh started for the tests.
std::string TestPostgresUri();
// "--db" values for each store: a fresh SQLite file, or the cluster with its tables emptied.
std::string FreshDatabase(const std::string& store);
std::string TempDirectory();
