// The leaderboard's HTTP interface (docs/leaderboard-api.md): submissions, boards, games, the
// page and the browser build's files.
#pragma once

#include <functional>
#include <string>

#include "server/board_cache.h"
#include "server/http_server.h"
#include "server/rate_limit.h"
#include "server/store.h"
#include "server/verify_pool.h"

struct ApiContext {
    Store& store;
    VerifyPool& verify;
    RateLimiter& rate;
    BoardCache& boards;
    std::string webDir;  // empty: no browser build is served
    // Runs a task off the HTTP threads (the store's reads may wait on a database).
    std::function<void(std::function<void()>)> background;
};

void HandleApiRequest(ApiContext& context, HttpRequest&& request, HttpReply reply);
