// Board answers kept for a second: a popular board is read from the store about once a second
// however many read it. A game this server keeps clears the cache, so its own boards are never
// behind; boards written by other servers on the same database show up within the second.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/http_server.h"

class BoardCache {
public:
    using Clock = std::chrono::steady_clock;
    std::optional<HttpResponse> Find(const std::string& target, Clock::time_point now);
    void Keep(const std::string& target, const HttpResponse& response, Clock::time_point now);
    void Clear();

private:
    struct Entry {
        HttpResponse response;
        Clock::time_point kept;
    };
    static constexpr size_t kMostEntries = 1000;  // distinct board addresses kept at once
    std::mutex lock_;
    std::map<std::string, Entry> entries_;
};
