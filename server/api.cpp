/*
 * Answers the HTTP requests of the leaderboard: HandleApiRequest parses the target and sends a
 * POST to SubmitGame and a GET to Read, which runs through context.background. SubmitGame does the
 * cheap checks on the calling thread and queues VerifyAndKeep, which replies once the game has
 * been played again and stored. Read picks a handler by path and returns its response for the
 * caller to send. Both sides share the store and the board cache: reads fill the cache, a newly
 * stored game clears it. Queued work holds references to these, so the ApiContext must outlive it.
 */
#include "server/api.h"

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "kit/daily_seed.h"
#include "kit/replay_file.h"
#include "server/daily_board.h"
#include "server/http_query.h"
#include "server/page.h"
#include "server/player_name.h"
#include "server/static_files.h"
#include "server/time_text.h"

using json = nlohmann::json;

namespace {

constexpr int32_t kDefaultBoardRows = 20;
// ReadBoard's error text also says 100 and its pattern takes at most three digits, so both must
// follow a change here.
constexpr int32_t kMostBoardRows = 100;
// Seconds, kept as text because they go straight into the Retry-After header.
constexpr const char* kRetryVerifyAfter = "5";
constexpr const char* kRetryStoreAfter = "2";

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Lower-case hex, two digits a byte, so 64 characters for SHA-256. The width in %02x keeps leading
// zeros: byte 10 gives "0a", not "a". VerifyAndKeep looks up earlier submissions by this text, so
// a change of format would stop stored games from being found.
std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string JsonText(const json& value) {
    // Compact and with UTF-8 left unescaped. The replace handler puts U+FFFD where a string is not
    // valid UTF-8; the default handler would throw there.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

HttpResponse Json(int status, const json& value) {
    HttpResponse response;
    response.status = status;
    response.body = JsonText(value);
    return response;
}

HttpResponse Error(int status, const std::string& why) { return Json(status, {{"error", why}}); }

HttpResponse Unavailable(const char* retryAfter, const std::string& why) {
    HttpResponse response = Error(503, why);
    response.headers.push_back({"Retry-After", retryAfter});
    return response;
}

// Mode 1 is the long game; any other value reads as normal.
const char* ModeName(int32_t mode) { return mode == 1 ? "long" : "normal"; }

json GameJson(const StoredGame& game) {
    return {{"id", game.id},
            {"name", game.name},
            {"mode", ModeName(game.mode)},
            {"board", game.board},
            {"day", game.day},
            {"score", game.score},
            {"seed", game.seed},
            {"played", IsoTime(game.playedAt * 1000000)},
            {"date", IsoTime(game.submittedAt)}};
}

// The id is passed apart from the game because a game just added has its id only in AddGame's
// output, not in the struct. The day is left out when empty.
json Accepted(const StoredGame& game, int64_t id, int32_t rank) {
    json answer = {{"id", id},
                   {"mode", ModeName(game.mode)},
                   {"score", game.score},
                   {"rank", rank},
                   {"board", game.board}};
    if (!game.day.empty()) answer["day"] = game.day;
    return answer;
}

// On a verifying thread: a file sent before is answered from the store; a new one is played
// again and kept when it gives the score it claims.
void VerifyAndKeep(Store& store, BoardCache& boards, Verifier& verifier,
                   const std::vector<uint8_t>& bytes, StoredGame game, const HttpReply& reply) {
    StoredGame kept;
    int32_t rank = 0;
    StoreStatus status = store.FindBySha(game.sha256, kept);
    // When the game is found but its rank cannot be read, status is still Ok and the next test
    // turns that into a 503. Only a game that was not found goes on to the verifier.
    if (status == StoreStatus::Ok && store.RankOf(kept, rank) == StoreStatus::Ok)
        return reply(Json(200, Accepted(kept, kept.id, rank)));
    if (status == StoreStatus::Unavailable || status == StoreStatus::Ok)
        return reply(Unavailable(kRetryStoreAfter, "the leaderboard's store is unavailable"));
    const WorkerAnswer answer = verifier.Verify(bytes);
    if (answer.verdict == WorkerVerdict::WorkerLost)
        std::fprintf(stderr, "brumblox-server: a verification failed: %s\n", answer.line.c_str());
    if (answer.verdict != WorkerVerdict::Verified) return reply(Error(422, answer.line));
    game.submittedAt = NowMicros();
    int64_t id = 0;
    bool created = false;
    // The same file can be sent twice and both copies pass the lookup above before either is
    // stored. AddGame then reports created as false for the later one, which is answered with 200
    // and the stored game's details instead of 201.
    if (store.AddGame(game, bytes, id, created, rank) != StoreStatus::Ok)
        return reply(Unavailable(kRetryStoreAfter, "the leaderboard's store is unavailable"));
    // A new game can change the boards, so the cached answers are dropped; a duplicate changes
    // nothing and leaves them.
    if (created) boards.Clear();
    if (!created && store.FindGame(id, kept) == StoreStatus::Ok) game = kept;
    reply(Json(created ? 201 : 200, Accepted(game, id, rank)));
}

// Replies exactly once on each path: here when the game is refused or the queue is full, otherwise
// from the queued job. The rate limit is asked first, before any work is spent on the name or the
// body.
void SubmitGame(ApiContext& context, HttpRequest& request, const RequestTarget& target,
                const HttpReply& reply) {
    int retryAfter = 0;
    if (!context.rate.Allow(request.peer, RateLimiter::Clock::now(), retryAfter)) {
        HttpResponse response = Error(429, "too many games sent from this address; wait a while");
        response.headers.push_back({"Retry-After", std::to_string(retryAfter)});
        return reply(response);
    }
    StoredGame game;
    std::string why;
    const auto name = target.params.find("name");
    if (name == target.params.end()) return reply(Error(400, "a name is needed: ?name=NAME"));
    if (!CleanPlayerName(name->second, game.name, why)) return reply(Error(400, why));
    ReplayFile replay;
    const ReplayRefusal refusal = DecodeReplay(request.body.data(), request.body.size(), replay);
    if (refusal != ReplayAccepted) return reply(Error(422, ReplayRefusalMessage(refusal)));
    if (!replay.finished) return reply(Error(422, ReplayRefusalMessage(ReplayUnfinished)));
    const BoardChoice choice = ChooseBoard(replay, std::time(nullptr));
    game.mode = replay.mode;
    game.board = choice.board;
    game.day = choice.day;
    game.score = replay.score;
    game.seed = replay.seed;
    game.playedAt = replay.date;
    game.sha256 = Sha256Hex(request.body);
    // The hash must be taken before this move, which empties request.body. The shared pointer
    // keeps the bytes alive until the job has run, and copying the job copies only the pointer.
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(request.body));
    Store& store = context.store;
    BoardCache& boards = context.boards;
    // The reply is captured by copy, so the one held here can still be used when the queue refuses
    // the job.
    const bool queued =
        context.verify.TrySubmit([&store, &boards, bytes, game, reply](Verifier& verifier) {
            VerifyAndKeep(store, boards, verifier, *bytes, game, reply);
        });
    if (!queued) reply(Unavailable(kRetryVerifyAfter, "the verification queue is full"));
}

// "normal", "long" or "daily" with ?limit= and, for the daily board, ?date=.
HttpResponse ReadBoard(Store& store, const std::string& board, const RequestTarget& target) {
    int32_t limit = kDefaultBoardRows;
    const auto limitParam = target.params.find("limit");
    if (limitParam != target.params.end()) {
        // The pattern is tested first so that std::stoi sees one to three digits and cannot throw.
        // "0" and "101" pass the pattern but fail the range; "007" is taken as 7.
        if (!std::regex_match(limitParam->second, std::regex("[0-9]{1,3}")) ||
            std::stoi(limitParam->second) < 1 || std::stoi(limitParam->second) > kMostBoardRows)
            return Error(400, "limit is a number from 1 to 100");
        limit = std::stoi(limitParam->second);
    }
    // Stays empty for the normal and long boards, where ?date= is ignored. The daily board starts
    // from today in UTC, and a date given in the query replaces it.
    std::string day;
    if (board == "daily") {
        int64_t dayNumber = UtcDayOf(std::time(nullptr));
        const auto date = target.params.find("date");
        if (date != target.params.end() && !ParseDayText(date->second, dayNumber))
            return Error(400, "date is YYYY-MM-DD");
        day = DayText(dayNumber);
    }
    std::vector<BoardRow> rows;
    if (store.ReadBoard(board, day, limit, rows) != StoreStatus::Ok)
        return Unavailable(kRetryStoreAfter, "the leaderboard's store is unavailable");
    json games = json::array();
    for (const BoardRow& row : rows) {
        games.push_back({{"rank", row.rank},
                         {"name", row.game.name},
                         {"score", row.game.score},
                         {"date", IsoTime(row.game.submittedAt)},
                         {"id", row.game.id}});
    }
    json answer = {{"board", board}, {"games", games}};
    if (!day.empty()) answer["date"] = day;
    return Json(200, answer);
}

// At most 18 digits, so the largest id, 999999999999999999, fits in int64_t and std::stoll cannot
// throw. A leading zero, a sign or a letter gets the same 404 as an unknown id.
HttpResponse ReadGame(Store& store, const std::string& idText, bool replayBytes) {
    if (!std::regex_match(idText, std::regex("[1-9][0-9]{0,17}")))
        return Error(404, "no such game");
    const int64_t id = std::stoll(idText);
    StoreStatus status;
    HttpResponse response;
    // The replay response is filled in before the status is looked at; on failure the returns
    // below discard it.
    if (replayBytes) {
        std::vector<uint8_t> bytes;
        status = store.FindReplay(id, bytes);
        response.contentType = "application/octet-stream";
        response.body.assign(bytes.begin(), bytes.end());
        response.headers.push_back(
            {"Content-Disposition", "attachment; filename=\"brumblox-" + idText + ".bxr\""});
        // Lets scripts on pages of other origins read the replay.
        response.headers.push_back({"Access-Control-Allow-Origin", "*"});
    } else {
        StoredGame game;
        status = store.FindGame(id, game);
        if (status == StoreStatus::Ok) response = Json(200, GameJson(game));
    }
    if (status == StoreStatus::NotFound) return Error(404, "no such game");
    if (status != StoreStatus::Ok)
        return Unavailable(kRetryStoreAfter, "the leaderboard's store is unavailable");
    return response;
}

HttpResponse ServeFile(const std::string& webDir, const std::string& path) {
    std::string file;
    if (!ResolveStaticPath(webDir, path, file)) return Error(404, "not found");
    std::ifstream in(file, std::ios::binary);
    HttpResponse response;
    response.contentType = ContentTypeOf(file);
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The buffer iterators do not touch the stream's state, so a file read to its end still leaves
    // it good. A file that could not be opened has failbit without eofbit and gives the 404.
    if (!in.good() && !in.eof()) return Error(404, "not found");
    return response;
}

HttpResponse Health(Store& store) {
    if (store.Ping() != StoreStatus::Ok)
        return Unavailable(kRetryStoreAfter, "the leaderboard's store is unavailable");
    return Json(200, {{"status", "ok"}});
}

HttpResponse Page(Store& store) {
    HttpResponse response;
    // The page is written straight into the body; when rendering fails, that response is dropped
    // for the 503.
    if (!RenderLeaderboardPage(store, std::time(nullptr), response.body))
        return Unavailable(kRetryStoreAfter, "the leaderboard's store is unavailable");
    response.contentType = "text/html; charset=utf-8";
    response.headers.push_back(
        {"Content-Security-Policy", "default-src 'self'; style-src 'self' 'unsafe-inline'"});
    return response;
}

// Everything but a submission reads: answered off the HTTP threads.
HttpResponse Read(ApiContext& context, const RequestTarget& target, const std::string& original) {
    static const std::regex board("/api/v1/boards/(normal|long|daily)");
    static const std::regex game("/api/v1/games/([^/]+)(/replay)?");
    std::smatch match;
    if (target.path == "/healthz") return Health(context.store);
    if (target.path == "/" || target.path == "/leaderboard") return Page(context.store);
    if (std::regex_match(target.path, match, board)) {
        // One time serves both lookup and keeping, so an entry's age counts from before the store
        // was read. The key is the raw target with its query: a board with ?limit=20 and the same
        // board without it are kept apart. Errors are not kept.
        const auto now = BoardCache::Clock::now();
        if (auto kept = context.boards.Find(original, now)) return *kept;
        HttpResponse response = ReadBoard(context.store, match[1], target);
        if (response.status == 200) context.boards.Keep(original, response, now);
        return response;
    }
    // The id group takes any text without a slash and leaves the check to ReadGame. For
    // /api/v1/games/12/replay the groups are "12" and "/replay"; without the suffix the second is
    // unmatched and the game's details are sent.
    if (std::regex_match(target.path, match, game))
        return ReadGame(context.store, match[1], match[2].matched);
    // Must stand before ServeFile, so that an unknown API path gets a JSON 404 and is not looked
    // up among the web files.
    if (target.path.rfind("/api/", 0) == 0) return Error(404, "not found");
    return ServeFile(context.webDir, target.path);
}

}  // namespace

void HandleApiRequest(ApiContext& context, HttpRequest&& request, HttpReply reply) {
    RequestTarget target;
    if (!ParseTarget(request.target, target)) return reply(Error(400, "a broken %-escape"));
    if (request.method == "POST") {
        if (target.path != "/api/v1/games") return reply(Error(404, "not found"));
        return SubmitGame(context, request, target, reply);
    }
    if (request.method != "GET") {
        HttpResponse response = Error(405, "not allowed");
        response.headers.push_back({"Allow", "GET, POST"});
        return reply(response);
    }
    // The job may run after this call has returned, so it owns the target, the raw text and the
    // reply; only the context is held by reference.
    context.background([&context, target = std::move(target), original = request.target,
                        reply = std::move(reply)] { reply(Read(context, target, original)); });
}
