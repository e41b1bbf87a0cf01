// Verification runs in worker processes: the game keeps one global state and works in a
// current directory of its own, so each verifying thread of the server owns one process, and
// the kernel ends a game that runs past its CPU-time limit.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

enum class WorkerVerdict : int32_t {
    Verified = 0,
    Mismatch = 1,    // the game gives another score or end state
    Refused = 2,     // damaged, unfinished or not this game's
    TooLong = 3,     // it ran past the CPU-time limit
    WorkerLost = 4,  // the worker could not be started or died otherwise
};

struct WorkerAnswer {
    WorkerVerdict verdict = WorkerVerdict::WorkerLost;
    int32_t score = 0;
    std::string line;  // why, in one line
};

struct VerifierSetup {
    std::string program;  // this server's own binary
    std::string gameDir;  // the game's assets
    int32_t cpuLimitMs = 0;
};

// One worker process, started on first use and again after it died.
class Verifier {
public:
    explicit Verifier(VerifierSetup setup) : setup_(std::move(setup)) {}
    ~Verifier();
    Verifier(const Verifier&) = delete;
    Verifier& operator=(const Verifier&) = delete;

    WorkerAnswer Verify(const std::vector<uint8_t>& replay);

private:
    bool Start();
    WorkerAnswer Lost();

    VerifierSetup setup_;
    pid_t pid_ = -1;
    int toWorker_ = -1;
    int fromWorker_ = -1;
};

// The worker's side: reads replays from fd 3 and answers on fd 4 until fd 3 closes; the game
// of each runs under an ITIMER_PROF of cpuLimitMs, whose signal ends the process.
int RunVerifyWorker(const std::string& gameDir, int32_t cpuLimitMs);
