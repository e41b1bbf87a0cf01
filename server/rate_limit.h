// Submissions a client address may make: a bucket per address that fills at `perMinute` a
// minute up to `perMinute`. Addresses live in this memory only and are forgotten once their
// bucket is full again; they are never stored or written anywhere.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // True when the address may submit now (and counts it); otherwise the whole seconds
    // until it may.
    bool Allow(const std::string& address, Clock::time_point now, int& retryAfterSeconds);

private:
    struct Bucket {
        double tokens;
        Clock::time_point filled;
    };
    void ForgetFullBuckets(Clock::time_point now);

    int perMinute_;  // 0: no limit
    std::mutex lock_;
    std::unordered_map<std::string, Bucket> buckets_;
};
