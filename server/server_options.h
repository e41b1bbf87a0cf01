// brumblox-server's command line.
#pragma once

#include <cstdint>
#include <string>

struct ServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 8080;
    std::string db = "leaderboard.sqlite";
    std::string webDir;   // empty: none
    std::string gameDir;  // empty: "game" beside the binary
    int workers = 2;
    int httpThreads = 2;
    int ratePerMinute = 10;
    int queueSize = 64;
    int cpuLimitMs = 2000;
    bool help = false;
    bool version = false;
    bool dailySeed = false;     // print today's daily seed and stop
    bool verifyWorker = false;  // run as a verification worker of a server
};

// False, with a one-line reason in error, for an unknown option or a bad value.
bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error);
const char* ServerUsage();
