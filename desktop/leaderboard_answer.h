// What the desktop client makes of a leaderboard server: which addresses it talks to, where it
// sends a game, and what the server's answer to a sent game means. Plain functions, no network.
#pragma once

#include <string>

// Only a plain http:// or https:// address with a host, no user or password in it: anything
// else names no leaderboard.
bool LeaderboardAddressAllowed(const std::string& server);

// The address a game is posted to: the server's address (a trailing '/' dropped), then
// /api/v1/games?name= and the name as the caller escaped it.
std::string GamesAddress(const std::string& server, const std::string& escapedName);

enum class SendOutcome {
    Sent,     // on a board: the game leaves the outbox
    Refused,  // the server will never take this game (damaged, unfinished, too big): dropped
    Failed,   // no answer, or one that may change (a bad name, too many, busy): kept for later
};

struct SendResult {
    SendOutcome outcome = SendOutcome::Failed;
    int rank = 0;
    std::string board;  // "normal", "long" or "daily"
    std::string why;    // for a game not sent: one line, no full stop
};

// The answer to a POST: its HTTP status and body. status 0: no answer at all, why says why.
SendResult ReadSendAnswer(long status, const std::string& body, const std::string& why);

// The note the front end shows for a sent game: "SENT: #12 TODAY" for the daily board,
// "SENT: #3 NORMAL", "SENT: #1 LONG" for the others.
std::string SentNote(const SendResult& result);
