// The one schema both stores use, as numbered migrations applied in order at start; each store
// records the versions it has applied in schema_migrations.
#pragma once

#include <string>
#include <vector>

struct Migration {
    int version;
    std::vector<std::string> statements;
};

enum class SqlDialect { Sqlite, Postgres };

// The migrations written for a dialect: the two differ only in how a growing id and a byte
// string are declared.
std::vector<Migration> SchemaMigrations(SqlDialect dialect);

// Ties on a board go to the game submitted first, then to the lower id.
constexpr const char* kBoardOrder = "score DESC, submitted_at ASC, id ASC";
