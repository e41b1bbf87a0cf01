/*
 * Checks a leaderboard address, builds the posting address from it and turns an HTTP status and
 * body into an outcome for one game. The address check comes first: it rules out a query or
 * fragment, so that the path and name can simply be appended. An answer starts out as Failed and
 * becomes Sent or Refused only on clear evidence, so a doubtful answer keeps the game. The
 * functions share no state, and JSON that cannot be parsed is handled without an exception.
 */
#include "desktop/leaderboard_answer.h"

#include <nlohmann/json.hpp>

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// A refusal the server gives for the game itself, so sending it again cannot help.
bool RefusedForGood(long status) { return status == 413 || status == 422; }

std::string ErrorOf(const std::string& body) {
    // With exceptions switched off, a body that is not JSON gives a discarded value, which is no
    // object, so the result is "".
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_object() && answer.contains("error") && answer["error"].is_string())
        return answer["error"].get<std::string>();
    return "";
}

}  // namespace

bool LeaderboardAddressAllowed(const std::string& server) {
    std::string rest;
    if (StartsWith(server, "http://"))
        rest = server.substr(7);
    else if (StartsWith(server, "https://"))
        rest = server.substr(8);
    else
        return false;
    const std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.find('@') != std::string::npos) return false;
    for (const char c : server)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return rest.find_first_of("?#") == std::string::npos;
}

std::string GamesAddress(const std::string& server, const std::string& escapedName) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/api/v1/games?name=" + escapedName;
}

SendResult ReadSendAnswer(long status, const std::string& body, const std::string& why) {
    SendResult result;
    if (status == 0) {
        result.why = why;
        return result;
    }
    if (status == 200 || status == 201) {
        const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
        // The order matters: each key is known to exist and have the right type before it is read,
        // as [] on a const object needs a key that is there.
        if (answer.is_object() && answer.contains("rank") && answer["rank"].is_number_integer() &&
            answer["rank"].get<int>() > 0 && answer.contains("board") &&
            answer["board"].is_string()) {
            result.outcome = SendOutcome::Sent;
            result.rank = answer["rank"].get<int>();
            result.board = answer["board"].get<std::string>();
            return result;
        }
        result.why = "the server's answer names no rank and board";
        return result;
    }
    // 413 and 422 drop the game; another status, such as 429 or 500, leaves the outcome at Failed.
    if (RefusedForGood(status)) result.outcome = SendOutcome::Refused;
    const std::string error = ErrorOf(body);
    // For 422 with {"error": "unfinished"} this reads "the server answered 422 (unfinished)";
    // without a readable error the brackets are left out.
    result.why = "the server answered " + std::to_string(status) +
                 (error.empty() ? std::string() : " (" + error + ")");
    return result;
}

std::string SentNote(const SendResult& result) {
    std::string board = result.board == "daily" ? "TODAY" : result.board;
    for (char& c : board)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return "SENT: #" + std::to_string(result.rank) + " " + board;
}
