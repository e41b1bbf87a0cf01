/*
 * Replays are checked in a child process that a Verifier talks to over two pipes. Verify sends a
 * 32-bit byte count and the replay, then reads three 32-bit integers and a text line;
 * RunVerifyWorker is the loop at the other end and uses the same layout. The first Verify starts
 * the worker, and a failed transfer goes to Lost, which reaps it so that the following call starts
 * another. Requests and answers alternate and no lock is taken here, so one thread at a time may
 * use a Verifier.
 */
#include "server/verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tools/replay/replay_verify.h"

namespace {

constexpr int kRequestFd = 3;
constexpr int kAnswerFd = 4;
constexpr uint32_t kMostReplayBytes = 1u << 20;

// A pipe may take fewer bytes than asked, so the loop goes on from where it stopped; an
// interruption by a signal is no failure.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        // End of file gives 0 and counts as failure, even halfway through a message.
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Counts user and system CPU time, not waiting; 1500 ms becomes 1 s and 500000 us, and 0 disarms
// the timer.
void ArmCpuLimit(int32_t ms) {
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    setitimer(ITIMER_PROF, &timer, nullptr);
}

WorkerVerdict VerdictOf(VerifyVerdict verdict) {
    switch (verdict) {
        case VerifyVerdict::Verified: return WorkerVerdict::Verified;
        case VerifyVerdict::Mismatch: return WorkerVerdict::Mismatch;
        case VerifyVerdict::Refused: return WorkerVerdict::Refused;
    }
    return WorkerVerdict::Refused;
}

}  // namespace

Verifier::~Verifier() {
    if (pid_ < 0) return;
    close(toWorker_);  // the worker ends when its requests close
    close(fromWorker_);
    waitpid(pid_, nullptr, 0);
}

bool Verifier::Start() {
    int requests[2], answers[2];
    // Close-on-exec keeps these ends out of workers that other threads spawn; a stray copy of the
    // write end would hide the end of file from this worker.
    if (pipe2(requests, O_CLOEXEC) != 0) return false;
    if (pipe2(answers, O_CLOEXEC) != 0) {
        close(requests[0]);
        close(requests[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, requests[0], kRequestFd);
    posix_spawn_file_actions_adddup2(&actions, answers[1], kAnswerFd);
    posix_spawn_file_actions_addclosefrom_np(&actions, kAnswerFd + 1);
    const std::string limit = std::to_string(setup_.cpuLimitMs);
    const char* argv[] = {
        setup_.program.c_str(), "--verify-worker", "--game", setup_.gameDir.c_str(),
        "--cpu-limit-ms",       limit.c_str(),     nullptr};
    const int failed = posix_spawn(&pid_, setup_.program.c_str(), &actions, nullptr,
                                   const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; while it held answers[1], reading from a dead worker
    // would block instead of ending.
    close(requests[0]);
    close(answers[1]);
    if (failed != 0) {
        pid_ = -1;
        close(requests[1]);
        close(answers[0]);
        return false;
    }
    toWorker_ = requests[1];
    fromWorker_ = answers[0];
    return true;
}

// The worker died: TooLong when its CPU-time limit ended it.
WorkerAnswer Verifier::Lost() {
    WorkerAnswer answer;
    int status = 0;
    // Closing comes first, so a worker still waiting in read sees the end and waitpid can return.
    close(toWorker_);
    close(fromWorker_);
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status) &&
        WTERMSIG(status) == SIGPROF) {
        answer.verdict = WorkerVerdict::TooLong;
        answer.line = "the game runs longer than any game can";
    } else {
        answer.verdict = WorkerVerdict::WorkerLost;
        answer.line = "the game could not be played again";
    }
    // Makes the next Verify start a worker and the destructor skip the descriptors closed above.
    pid_ = -1;
    return answer;
}

WorkerAnswer Verifier::Verify(const std::vector<uint8_t>& replay) {
    if (pid_ < 0 && !Start()) return {WorkerVerdict::WorkerLost, 0, "no worker could start"};
    const uint32_t size = static_cast<uint32_t>(replay.size());
    if (!WriteAll(toWorker_, &size, sizeof size) || !WriteAll(toWorker_, replay.data(), size))
        return Lost();
    int32_t head[3];  // verdict, score, line length
    if (!ReadAll(fromWorker_, head, sizeof head) || head[2] < 0 || head[2] > 4096) return Lost();
    WorkerAnswer answer;
    answer.verdict = static_cast<WorkerVerdict>(head[0]);
    answer.score = head[1];
    answer.line.resize(static_cast<size_t>(head[2]));
    if (!ReadAll(fromWorker_, answer.line.data(), answer.line.size())) return Lost();
    return answer;
}

int RunVerifyWorker(const std::string& gameDir, int32_t cpuLimitMs) {
    // An ignored signal stays ignored across exec, and then the timer could not end the process.
    signal(SIGPROF, SIG_DFL);
    std::vector<uint8_t> replay;
    uint32_t size = 0;
    while (ReadAll(kRequestFd, &size, sizeof size) && size <= kMostReplayBytes) {
        replay.resize(size);
        if (!ReadAll(kRequestFd, replay.data(), size)) break;
        ArmCpuLimit(cpuLimitMs);
        const VerifyOutcome outcome = VerifyReplayBytes(replay, gameDir, false);
        // Disarmed before answering, so that sending and waiting for the next replay do not use up
        // the limit.
        ArmCpuLimit(0);
        const int32_t head[3] = {static_cast<int32_t>(VerdictOf(outcome.verdict)), outcome.score,
                                 static_cast<int32_t>(outcome.line.size())};
        if (!WriteAll(kAnswerFd, head, sizeof head) ||
            !WriteAll(kAnswerFd, outcome.line.data(), outcome.line.size()))
            break;
    }
    return 0;
}
