/*
 * Tokens are refilled lazily, from the time since an address last asked, so no timer runs; one
 * lock guards the map and its buckets.
 */
#include "server/rate_limit.h"

#include <cmath>

namespace {
constexpr size_t kForgetAbove = 10000;  // addresses held before full buckets are dropped
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now, int& retryAfterSeconds) {
    if (perMinute_ <= 0) return true;
    const double perSecond = perMinute_ / 60.0;
    std::lock_guard<std::mutex> hold(lock_);
    if (buckets_.size() > kForgetAbove) ForgetFullBuckets(now);
    auto [entry, added] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
    Bucket& bucket = entry->second;
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min<double>(perMinute_, bucket.tokens + seconds * perSecond);
    bucket.filled = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return true;
    }
    // At 10 a minute a bucket holding 0.25 gains 1/6 a second, so 0.75 / (1/6) = 4.5 is rounded up
    // to 5.
    retryAfterSeconds = static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond));
    return false;
}

// Runs under the lock that Allow holds. Dropping a full bucket changes no answer, since
// try_emplace starts a returning address full.
void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
    const double perSecond = perMinute_ / 60.0;
    for (auto at = buckets_.begin(); at != buckets_.end();) {
        const double seconds = std::chrono::duration<double>(now - at->second.filled).count();
        if (at->second.tokens + seconds * perSecond >= perMinute_)
            at = buckets_.erase(at);
        else
            ++at;
    }
}
