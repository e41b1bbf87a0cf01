// The leaderboard's outbox, replays/outbox/ of the player's directory: a finished game waits
// there, through the player-file calls, until the server has it, so that a game that could not
// be sent is sent at the next start. Used on the game's thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kOutboxDirectory = "replays/outbox";

struct OutboxGame {
    std::string path;  // empty: the game could not be put in the outbox, it is sent from memory
    std::vector<uint8_t> bytes;
};

// Puts the replay's bytes in the outbox under a name of their own; the game with its path, or
// with an empty path (and one line on stderr) when it could not be written.
OutboxGame PutInOutbox(const std::vector<uint8_t>& bytes);

// Every game waiting in the outbox, oldest name first. Files too big to be a replay are left.
std::vector<OutboxGame> GamesInOutbox();

// The game has reached the server, or the server will never take it.
void TakeFromOutbox(const std::string& path);
