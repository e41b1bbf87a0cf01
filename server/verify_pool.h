// The verification queue: a bounded queue of jobs and one thread per worker process that takes
// them in turn. The HTTP threads only ever enqueue; a full queue is said at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/verifier.h"

using VerifyJob = std::function<void(Verifier&)>;

class VerifyPool {
public:
    VerifyPool(const VerifierSetup& setup, int workers, size_t queueSize);
    ~VerifyPool();
    VerifyPool(const VerifyPool&) = delete;
    VerifyPool& operator=(const VerifyPool&) = delete;

    // False when the queue is full; the job then never runs.
    bool TrySubmit(VerifyJob job);

private:
    void Work(Verifier& verifier);

    size_t queueSize_;
    std::mutex lock_;
    std::condition_variable queued_;
    std::deque<VerifyJob> jobs_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Verifier>> verifiers_;
    std::vector<std::thread> threads_;
};
