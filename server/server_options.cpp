/*
 * Turns the command line into a ServerOptions that already holds the defaults, so an option not
 * given leaves its field alone. ParseServerOptions walks the arguments with getopt_long, passing
 * numbers through ReadNumber and the listen address through ReadListen. It stops at the first
 * problem with a one-line error, and fields set before that stay set. Help, version and the two
 * run modes only raise flags here.
 */
#include "server/server_options.h"

#include <getopt.h>

#include <cstdlib>

namespace {

// Takes the whole text or nothing: "12x" and "" fail, and value then keeps what it had. The range
// is tested on the long, before narrowing to int, so a number too big for strtol, which clamps it,
// is refused too.
bool ReadNumber(const char* text, int least, int most, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < least || number > most) return false;
    value = static_cast<int>(number);
    return true;
}

// "HOST:PORT", "[V6]:PORT" or "HOST" (port 8080).
bool ReadListen(const std::string& text, ServerOptions& options) {
    // "[::1]:9000" gives host "::1" and port "9000". Without brackets the last colon splits host
    // from port, so an IPv6 address has to be bracketed.
    std::string host = text;
    std::string port;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return false;
            port = text.substr(close + 2);
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // A missing or empty port keeps the one already in options: 8080, unless an earlier --listen
    // changed it.
    int number = options.port;
    if (!port.empty() && !ReadNumber(port.c_str(), 0, 65535, number)) return false;
    options.host = host;
    options.port = static_cast<uint16_t>(number);
    // ":9000" leaves no host and is refused here.
    return !host.empty();
}

}  // namespace

const char* ServerUsage() {
    return "Usage: brumblox-server [OPTION]...\n"
           "A Brumblox leaderboard that takes a score only when its replay, played again\n"
           "here, gives it.\n"
           "\n"
           "  --listen HOST:PORT  where to listen (default 127.0.0.1:8080; port 0: any free)\n"
           "  --db WHERE          leaderboard.sqlite (default), another SQLite file, or\n"
           "                      postgresql://USER@HOST/DB for PostgreSQL\n"
           "  --web DIR           the browser build served at / for playing and watching\n"
           "  --game DIR          the game's assets for verifying (default: game/ beside\n"
           "                      this program)\n"
           "  --workers N         verifying processes (default 2)\n"
           "  --threads N         HTTP threads (default 2)\n"
           "  --rate N            games one address may send a minute (default 10; 0: no limit)\n"
           "  --queue N           games waiting for verification before 503 (default 64)\n"
           "  --cpu-limit-ms N    CPU time one game may take to verify (default 2000)\n"
           "  --daily-seed        print today's daily game seed (UTC) and stop\n"
           "  --help              this text\n"
           "  --version           the version\n";
}

bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error) {
    // The codes start at 1 and stay well below '?' (63), which getopt_long returns for an option
    // it rejects, so that case reaches default.
    enum {
        Listen = 1,
        Db,
        Web,
        Game,
        Workers,
        Threads,
        Rate,
        Queue,
        CpuLimit,
        Help,
        Version,
        Daily,
        Worker
    };
    static const option longOptions[] = {
        {"listen", required_argument, nullptr, Listen},
        {"db", required_argument, nullptr, Db},
        {"web", required_argument, nullptr, Web},
        {"game", required_argument, nullptr, Game},
        {"workers", required_argument, nullptr, Workers},
        {"threads", required_argument, nullptr, Threads},
        {"rate", required_argument, nullptr, Rate},
        {"queue", required_argument, nullptr, Queue},
        {"cpu-limit-ms", required_argument, nullptr, CpuLimit},
        {"help", no_argument, nullptr, Help},
        {"version", no_argument, nullptr, Version},
        {"daily-seed", no_argument, nullptr, Daily},
        {"verify-worker", no_argument, nullptr, Worker},
        {nullptr, 0, nullptr, 0},
    };
    // Silences getopt's own messages, as the reason goes back through error; optind = 1 starts the
    // scan at the first argument even if getopt ran earlier in this process.
    opterr = 0;
    optind = 1;
    int option;
    while ((option = getopt_long(argc, argv, "", longOptions, nullptr)) != -1) {
        bool ok = true;
        switch (option) {
            case Listen: ok = ReadListen(optarg, options); break;
            case Db: options.db = optarg; break;
            case Web: options.webDir = optarg; break;
            case Game: options.gameDir = optarg; break;
            case Workers: ok = ReadNumber(optarg, 1, 256, options.workers); break;
            case Threads: ok = ReadNumber(optarg, 1, 256, options.httpThreads); break;
            // 0 is accepted because it means no limit; workers, threads and queue need at least 1.
            case Rate: ok = ReadNumber(optarg, 0, 1000000, options.ratePerMinute); break;
            case Queue: ok = ReadNumber(optarg, 1, 1000000, options.queueSize); break;
            case CpuLimit: ok = ReadNumber(optarg, 10, 600000, options.cpuLimitMs); break;
            case Help: options.help = true; break;
            case Version: options.version = true; break;
            case Daily: options.dailySeed = true; break;
            case Worker: options.verifyWorker = true; break;
            default:
                error = std::string("unknown option or missing value: ") + argv[optind - 1];
                return false;
        }
        if (!ok) {
            error = std::string("bad value for ") + argv[optind - 2] + ": " + optarg;
            return false;
        }
    }
    // Whatever getopt_long leaves over is not an option, and a stray word is refused rather than
    // ignored.
    if (optind < argc) {
        error = std::string("unexpected argument: ") + argv[optind];
        return false;
    }
    return true;
}
