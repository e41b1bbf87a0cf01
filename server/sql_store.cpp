// The store over either database: the same statements, every value a bound parameter.
#include <cstdlib>
#include <ctime>

#include "server/sql_driver.h"

namespace {

// GameOf reads these columns by position, so this order and its indices must change together. The
// replay is left out, so reading a board does not load replay bytes.
constexpr const char* kColumns =
    "id, name, mode, board, day, score, seed, played_at, submitted_at, sha256";

int64_t Number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

StoredGame GameOf(const SqlRow& row) {
    StoredGame game;
    game.id = Number(row[0]);
    game.name = row[1];
    game.mode = static_cast<int32_t>(Number(row[2]));
    game.board = row[3];
    game.day = row[4];
    game.score = static_cast<int32_t>(Number(row[5]));
    // The column is BIGINT because a seed above 2147483647 does not fit a signed 32-bit integer;
    // the cast brings it back unchanged.
    game.seed = static_cast<uint32_t>(Number(row[6]));
    game.playedAt = Number(row[7]);
    game.submittedAt = Number(row[8]);
    game.sha256 = row[9];
    return game;
}

std::string Select(const char* rest) {
    return std::string("SELECT ") + kColumns + " FROM games " + rest;
}

// Holds nothing but the driver, so its methods share no other state and leave locking to it.
// OpenSqlStore runs Migrate before handing a store out, and the other methods rely on the games
// table that this creates.
class SqlStore : public Store {
public:
    explicit SqlStore(std::unique_ptr<SqlDriver> driver) : db_(std::move(driver)) {}

    // Applies, in list order, the migrations above the highest recorded version. A new database
    // has no rows, COALESCE makes that 0, and migration 1 runs; once 1 is recorded it is skipped.
    bool Migrate(std::string& error) {
        const std::string ledger =
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
            " applied_at BIGINT NOT NULL)";
        if (db_->RunTransaction({ledger}, error) != StoreStatus::Ok) return false;
        std::vector<SqlRow> rows;
        if (db_->Run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {}, &rows) !=
            StoreStatus::Ok) {
            error = "cannot read the schema version";
            return false;
        }
        const int64_t applied = Number(rows.at(0).at(0));
        for (const Migration& migration : SchemaMigrations(db_->Dialect())) {
            if (migration.version <= applied) continue;
            std::vector<std::string> statements = migration.statements;
            // The version row shares a transaction with the migration's own statements, so a
            // failure keeps neither and the next start tries again. RunTransaction takes no
            // parameters, hence the values in the text; both are numbers made here.
            statements.push_back("INSERT INTO schema_migrations (version, applied_at) VALUES (" +
                                 std::to_string(migration.version) + ", " +
                                 std::to_string(std::time(nullptr)) + ")");
            if (db_->RunTransaction(statements, error) != StoreStatus::Ok) {
                error = "migration " + std::to_string(migration.version) + ": " + error;
                return false;
            }
        }
        return true;
    }

    // Inserts first and looks up afterwards: the UNIQUE sha256 turns a repeat into no row, where a
    // check beforehand could be passed by two equal submissions at once. The id and rank come from
    // the kept row, since a repeat may carry another name or submission time.
    StoreStatus AddGame(const StoredGame& game, const std::vector<uint8_t>& replay, int64_t& id,
                        bool& created, int32_t& rank) override {
        int64_t inserted = 0;
        StoreStatus status = db_->Run(
            "INSERT INTO games (name, mode, board, day, score, seed, played_at, submitted_at,"
            " sha256, replay) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"
            " ON CONFLICT (sha256) DO NOTHING",
            {SqlValue::Of(game.name), SqlValue::Of(int64_t{game.mode}), SqlValue::Of(game.board),
             SqlValue::Of(game.day), SqlValue::Of(int64_t{game.score}),
             SqlValue::Of(int64_t{game.seed}), SqlValue::Of(game.playedAt),
             SqlValue::Of(game.submittedAt), SqlValue::Of(game.sha256), SqlValue::OfBytes(replay)},
            nullptr, &inserted);
        if (status != StoreStatus::Ok) return status;
        StoredGame kept;
        status = FindBySha(game.sha256, kept);
        // The insert has just made or met this row, so its absence counts as a database failure,
        // not as NotFound.
        if (status != StoreStatus::Ok)
            return status == StoreStatus::NotFound ? StoreStatus::Unavailable : status;
        id = kept.id;
        // The count is 1 for a new row and 0 when the conflict clause skipped it.
        created = inserted == 1;
        return RankOf(kept, rank);
    }

    StoreStatus FindBySha(const std::string& sha256, StoredGame& game) override {
        return FindOne(Select("WHERE sha256 = $1"), SqlValue::Of(sha256), game);
    }

    StoreStatus FindGame(int64_t id, StoredGame& game) override {
        return FindOne(Select("WHERE id = $1"), SqlValue::Of(id), game);
    }

    StoreStatus FindReplay(int64_t id, std::vector<uint8_t>& replay) override {
        std::vector<SqlRow> rows;
        const StoreStatus status =
            db_->Run("SELECT replay FROM games WHERE id = $1", {SqlValue::Of(id)}, &rows);
        if (status != StoreStatus::Ok) return status;
        if (rows.empty()) return StoreStatus::NotFound;
        replay.assign(rows[0][0].begin(), rows[0][0].end());
        return StoreStatus::Ok;
    }

    // Counts the games that kBoardOrder puts ahead and adds 1, so the two must change together.
    // Scores of 900, 800 and 800 rank 1, 2 and 3, the earlier 800 before the later; ids differ, so
    // no two games of a board share a rank.
    StoreStatus RankOf(const StoredGame& game, int32_t& rank) override {
        std::vector<SqlRow> rows;
        const StoreStatus status = db_->Run(
            "SELECT COUNT(*) FROM games WHERE board = $1 AND day = $2 AND (score > $3 OR"
            " (score = $3 AND (submitted_at < $4 OR (submitted_at = $4 AND id < $5))))",
            {SqlValue::Of(game.board), SqlValue::Of(game.day), SqlValue::Of(int64_t{game.score}),
             SqlValue::Of(game.submittedAt), SqlValue::Of(game.id)},
            &rows);
        if (status == StoreStatus::Ok) rank = static_cast<int32_t>(Number(rows.at(0).at(0)) + 1);
        return status;
    }

    // Ranks are numbered from the length of rows, so it must come in empty for the first to be 1.
    // They agree with RankOf because reading starts at the top of the board, with no offset.
    StoreStatus ReadBoard(const std::string& board, const std::string& day, int32_t limit,
                          std::vector<BoardRow>& rows) override {
        std::vector<SqlRow> found;
        const StoreStatus status = db_->Run(
            Select("WHERE board = $1 AND day = $2 ORDER BY ") + kBoardOrder + " LIMIT $3",
            {SqlValue::Of(board), SqlValue::Of(day), SqlValue::Of(int64_t{limit})}, &found);
        if (status != StoreStatus::Ok) return status;
        for (const SqlRow& row : found)
            rows.push_back({static_cast<int32_t>(rows.size() + 1), GameOf(row)});
        return StoreStatus::Ok;
    }

    // Dates written YYYY-MM-DD sort as text in calendar order, "2024-09-30" before "2024-10-01",
    // so plain comparison selects the range, both ends included.
    StoreStatus ReadDailyBests(const std::string& first, const std::string& last,
                               std::vector<DailyBest>& bests) override {
        std::vector<SqlRow> found;
        const StoreStatus status = db_->Run(
            "SELECT day, MAX(score) FROM games WHERE board = 'daily' AND day >= $1 AND"
            " day <= $2 GROUP BY day ORDER BY day",
            {SqlValue::Of(first), SqlValue::Of(last)}, &found);
        for (const SqlRow& row : found)
            bests.push_back({row[0], static_cast<int32_t>(Number(row[1]))});
        return status;
    }

    StoreStatus Ping() override { return db_->Run("SELECT 1", {}, nullptr); }

private:
    // Its callers' keys, id and sha256, are unique, so at most one row comes back; game is written
    // only when the result is Ok.
    StoreStatus FindOne(const std::string& sql, const SqlValue& key, StoredGame& game) {
        std::vector<SqlRow> rows;
        const StoreStatus status = db_->Run(sql, {key}, &rows);
        if (status != StoreStatus::Ok) return status;
        if (rows.empty()) return StoreStatus::NotFound;
        game = GameOf(rows[0]);
        return StoreStatus::Ok;
    }

    std::unique_ptr<SqlDriver> db_;
};

}  // namespace

std::unique_ptr<Store> OpenSqlStore(std::unique_ptr<SqlDriver> driver, std::string& error) {
    // The opener that returned null has put its reason in error.
    if (driver == nullptr) return nullptr;
    auto store = std::make_unique<SqlStore>(std::move(driver));
    if (!store->Migrate(error)) return nullptr;
    return store;
}

// rfind from position 0 can match only at the start, so a path with the prefix further along still
// opens as SQLite.
std::unique_ptr<Store> OpenStore(const std::string& where, std::string& error) {
    const bool postgres =
        where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
    return OpenSqlStore(
        postgres ? OpenPostgresDriver(where, error) : OpenSqliteDriver(where, error), error);
}
