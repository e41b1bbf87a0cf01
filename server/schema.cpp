/*
 * Keeps one text for both dialects, with {ID} and {BYTES} standing where they differ, and spells
 * these out before the list is handed over.
 */
#include "server/schema.h"

namespace {

std::string Spelled(std::string statement, SqlDialect dialect) {
    const bool sqlite = dialect == SqlDialect::Sqlite;
    const std::pair<std::string, std::string> words[] = {
        {"{ID}", sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                        : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"},
        {"{BYTES}", sqlite ? "BLOB" : "BYTEA"},
    };
    for (const auto& [word, spelled] : words) {
        // The search resumes where the replacement begins; it ends because no replacement contains
        // its own placeholder.
        for (size_t at = statement.find(word); at != std::string::npos;
             at = statement.find(word, at))
            statement.replace(at, word.size(), spelled);
    }
    return statement;
}

}  // namespace

// SqlStore::Migrate skips versions up to the highest applied, so a schema change needs a new entry
// with a higher number at the end: editing an applied one does nothing to existing databases.
std::vector<Migration> SchemaMigrations(SqlDialect dialect) {
    std::vector<Migration> migrations = {
        {1,
         {"CREATE TABLE games ("
          " id {ID},"
          " name TEXT NOT NULL,"
          " mode INTEGER NOT NULL,"
          " board TEXT NOT NULL,"
          " day TEXT NOT NULL,"
          " score INTEGER NOT NULL,"
          " seed BIGINT NOT NULL,"
          " played_at BIGINT NOT NULL,"
          " submitted_at BIGINT NOT NULL,"
          " sha256 TEXT NOT NULL UNIQUE,"
          " replay {BYTES} NOT NULL)",
          "CREATE INDEX games_by_board ON games (board, day, score DESC, submitted_at, id)"}},
    };
    for (Migration& migration : migrations)
        for (std::string& statement : migration.statements) statement = Spelled(statement, dialect);
    return migrations;
}
