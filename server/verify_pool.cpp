/*
 * Callers put jobs into one mutex-guarded deque; each thread takes the oldest and runs it on its
 * own Verifier, outside the lock.
 */
#include "server/verify_pool.h"

VerifyPool::VerifyPool(const VerifierSetup& setup, int workers, size_t queueSize)
    : queueSize_(queueSize) {
    for (int i = 0; i < workers; ++i) {
        verifiers_.push_back(std::make_unique<Verifier>(setup));
        // The raw pointer survives growth of the vector, because the Verifier itself sits on the
        // heap.
        threads_.emplace_back([this, verifier = verifiers_.back().get()] { Work(*verifier); });
    }
}

VerifyPool::~VerifyPool() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool VerifyPool::TrySubmit(VerifyJob job) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_ || jobs_.size() >= queueSize_) return false;
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
    return true;
}

void VerifyPool::Work(Verifier& verifier) {
    for (;;) {
        VerifyJob job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            queued_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the thread: jobs already accepted still run before the
            // destructor's join returns.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(verifier);
    }
}
