/*
 * Keeps whole answers in a mutex-guarded map keyed by request target, each stamped with the time
 * the caller passes in; one a second old or more counts as absent.
 */
#include "server/board_cache.h"

namespace {
constexpr auto kFreshFor = std::chrono::seconds(1);
}

std::optional<HttpResponse> BoardCache::Find(const std::string& target, Clock::time_point now) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = entries_.find(target);
    if (found == entries_.end() || now - found->second.kept >= kFreshFor) return std::nullopt;
    return found->second.response;
}

void BoardCache::Keep(const std::string& target, const HttpResponse& response,
                      Clock::time_point now) {
    std::lock_guard<std::mutex> hold(lock_);
    // At 1000 entries the whole map is emptied, which bounds memory without tracking age or use.
    if (entries_.size() >= kMostEntries) entries_.clear();
    entries_[target] = {response, now};
}

void BoardCache::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.clear();
}
