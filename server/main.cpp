// brumblox-server: a leaderboard whose every score was played again here, headless, from its
// replay (docs/leaderboard-api.md).
#include <signal.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

#include "kit/daily_seed.h"
#include "server/api.h"
#include "server/server_options.h"
#include "server/verifier.h"

namespace {

constexpr int kStoreThreads = 4;

// The path of the running program, or an empty one when the link cannot be read. Serve looks for
// the game folder beside it and hands it to the verify pool.
std::string OwnProgram() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

int Serve(ServerOptions& options) {
    // A program at /srv/app/brumblox-server looks in /srv/app/game.
    if (options.gameDir.empty())
        options.gameDir = (std::filesystem::path(OwnProgram()).parent_path() / "game").string();
    std::error_code missing;
    // Either the graphic.dfs file or a graphic directory will do. With the error_code overloads an
    // unreadable path counts as missing instead of throwing.
    if (!std::filesystem::exists(std::filesystem::path(options.gameDir) / "graphic.dfs", missing) &&
        !std::filesystem::is_directory(std::filesystem::path(options.gameDir) / "graphic",
                                       missing)) {
        std::fprintf(stderr, "brumblox-server: no game assets in %s (--game)\n",
                     options.gameDir.c_str());
        return 1;
    }
    std::string error;
    std::unique_ptr<Store> store = OpenStore(options.db, error);
    if (!store) {
        std::fprintf(stderr, "brumblox-server: %s\n", error.c_str());
        return 1;
    }
    // Writing to a pipe or socket whose other end has closed would otherwise end the whole
    // process; ignored, the write fails with an error instead.
    signal(SIGPIPE, SIG_IGN);
    VerifyPool verify({OwnProgram(), options.gameDir, options.cpuLimitMs}, options.workers,
                      static_cast<size_t>(options.queueSize));
    RateLimiter rate(options.ratePerMinute);
    BoardCache boards;
    boost::asio::thread_pool storeThreads(kStoreThreads);
    // The context holds references, so the store, pool, limiter, cache and thread pool are
    // declared before it and stay in place while ServeHttp runs.
    ApiContext context{
        *store, verify, rate, boards, options.webDir, [&storeThreads](std::function<void()> task) {
            boost::asio::post(storeThreads, std::move(task));
        }};
    HttpLimits limits;
    const auto ready = [&options](uint16_t port) {
        std::printf("brumblox-server: listening on http://%s:%u/\n", options.host.c_str(), port);
        // Output to a file or pipe is buffered in blocks, so without the flush the line would not
        // show while the server runs.
        std::fflush(stdout);
    };
    // Blocks until a signal stops the server; false means it could not start listening.
    if (!ServeHttp(
            options.host, options.port, options.httpThreads, limits,
            [&context](HttpRequest&& request, HttpReply reply) {
                HandleApiRequest(context, std::move(request), std::move(reply));
            },
            ready, error)) {
        std::fprintf(stderr, "brumblox-server: %s\n", error.c_str());
        return 1;
    }
    // Every acknowledged game is committed; answers still being verified are dropped with
    // their connections, and the workers end when their pipes close.
    std::fflush(stdout);
    // Runs no destructors, so neither the store threads nor the verify pool is waited for. It
    // skips stdio's own flush too, hence the one just before.
    _exit(0);
}

}  // namespace

// Exit status 2 means bad options and 1 a failure to start or run. The options that print
// something and the worker mode return before Serve, so they open neither the store nor a port.
int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    if (!ParseServerOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brumblox-server: %s\n%s", error.c_str(), ServerUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("brumblox-server " BRUMBLOX_VERSION);
        return 0;
    }
    // The day is taken in UTC, as ChooseBoard does, so the seed printed matches the board of that
    // day.
    if (options.dailySeed) {
        std::printf("%u\n", DailySeed(UtcDayOf(std::time(nullptr))));
        return 0;
    }
    if (options.verifyWorker) return RunVerifyWorker(options.gameDir, options.cpuLimitMs);
    // Asio and the JSON library report failures (no memory, no threads) by exception.
    try {
        return Serve(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brumblox-server: %s\n", failure.what());
        return 1;
    }
}
