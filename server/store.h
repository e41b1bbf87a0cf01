// Where verified games are kept: one interface, with SQLite (the embedded default) and
// PostgreSQL behind it. Every value reaches SQL as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class StoreStatus {
    Ok,
    NotFound,
    Unavailable,  // the database cannot be reached or failed: try again later
};

// A game as the boards show it. Times are microseconds since 1970 UTC.
struct StoredGame {
    int64_t id = 0;
    std::string name;
    int32_t mode = 0;   // 0 normal, 1 long
    std::string board;  // "normal", "long" or "daily"
    std::string day;    // the daily game's date, "YYYY-MM-DD"; empty on the other boards
    int32_t score = 0;
    uint32_t seed = 0;
    int64_t playedAt = 0;     // the date the replay carries, seconds
    int64_t submittedAt = 0;  // when the server took it
    std::string sha256;       // of the replay's bytes, lower-case hex
};

struct BoardRow {
    int32_t rank = 0;
    StoredGame game;
};

struct DailyBest {
    std::string day;
    int32_t score = 0;
};

class Store {
public:
    virtual ~Store() = default;
    // Keeps the game with its bytes unless the same bytes are kept already; either way id is
    // the kept game's, created says which, and rank is its place on its board.
    virtual StoreStatus AddGame(const StoredGame& game, const std::vector<uint8_t>& replay,
                                int64_t& id, bool& created, int32_t& rank) = 0;
    // Its place on its board: 1 + the games before it (better, or as good and sent earlier).
    virtual StoreStatus RankOf(const StoredGame& game, int32_t& rank) = 0;
    virtual StoreStatus FindBySha(const std::string& sha256, StoredGame& game) = 0;
    virtual StoreStatus FindGame(int64_t id, StoredGame& game) = 0;
    virtual StoreStatus FindReplay(int64_t id, std::vector<uint8_t>& replay) = 0;
    // Best first, ties by time of submission; day is used by the daily board only.
    virtual StoreStatus ReadBoard(const std::string& board, const std::string& day, int32_t limit,
                                  std::vector<BoardRow>& rows) = 0;
    // The best daily score of every day from first to last ("YYYY-MM-DD") that has one.
    virtual StoreStatus ReadDailyBests(const std::string& first, const std::string& last,
                                       std::vector<DailyBest>& bests) = 0;
    virtual StoreStatus Ping() = 0;
};

// "postgresql://…" or "postgres://…" opens PostgreSQL; anything else is a SQLite file. Applies
// the schema's migrations; null, with a one-line reason in error, when that fails.
std::unique_ptr<Store> OpenStore(const std::string& where, std::string& error);
