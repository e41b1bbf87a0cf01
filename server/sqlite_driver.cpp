// SQLite: one connection behind a lock (a game is written in microseconds), the journal in WAL
// mode with synchronous=FULL, so that a game the server acknowledged survives a power cut.
#include <sqlite3.h>

#include <map>
#include <mutex>

#include "server/sql_driver.h"

namespace {

// "$1" is a named parameter to SQLite; "?1" is the numbered one the statements mean.
std::string Numbered(std::string sql) {
    // Replaces every $, so a statement must not hold one inside a literal. A number used twice,
    // such as $3 in RankOf, still takes a single bound value.
    for (char& c : sql)
        if (c == '$') c = '?';
    return sql;
}

// Run and RunTransaction hold lock_ for the whole call, which the shared connection needs because
// NOMUTEX turns off SQLite's own locking. Prepared must be called with it held. Open has to
// succeed before either is used.
class SqliteDriver : public SqlDriver {
public:
    ~SqliteDriver() override {
        // Statements go before the connection: sqlite3_close refuses to close while one is left.
        for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    bool Open(const std::string& path, std::string& error) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // A failed open usually still yields a handle; sqlite3_errmsg reads the reason from it and
        // the destructor closes it.
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
            return false;
        }
        // When another connection holds the file's lock, a call waits up to 5 seconds before
        // failing as busy.
        sqlite3_busy_timeout(db_, 5000);
        const char* setup =
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;";
        char* message = nullptr;
        if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
            error = std::string("cannot set up ") + path + ": " + (message ? message : "");
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

    StoreStatus Run(const std::string& sql, const std::vector<SqlValue>& params,
                    std::vector<SqlRow>* rows, int64_t* changed) override {
        std::lock_guard<std::mutex> hold(lock_);
        sqlite3_stmt* statement = Prepared(sql);
        if (statement == nullptr || !Bind(statement, params)) return StoreStatus::Unavailable;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            if (rows != nullptr) rows->push_back(RowOf(statement));
        // A reset ends the read the statement holds open and readies it for its next use from the
        // cache. It keeps the bindings, so these are cleared apart, freeing copies such as a
        // replay's bytes.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (step != SQLITE_DONE) return StoreStatus::Unavailable;
        // Read under the lock, as another thread's write on this connection would replace the
        // count.
        if (changed != nullptr) *changed = sqlite3_changes(db_);
        return StoreStatus::Ok;
    }

    StoreStatus RunTransaction(const std::vector<std::string>& statements,
                               std::string& error) override {
        std::lock_guard<std::mutex> hold(lock_);
        // IMMEDIATE takes the write lock at BEGIN, so a competing writer is waited for there and
        // not halfway through.
        std::string script = "BEGIN IMMEDIATE;";
        for (const std::string& statement : statements) script += statement + ";";
        script += "COMMIT;";
        char* message = nullptr;
        if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return StoreStatus::Ok;
        error = message ? message : "failed";
        sqlite3_free(message);
        // sqlite3_exec stops at the first failing statement, short of COMMIT; a transaction left
        // open would make the next BEGIN fail.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return StoreStatus::Unavailable;
    }

private:
    // Keeps each statement under its text until the driver is destroyed. Values belong in params:
    // written into the text, each new value would add an entry.
    sqlite3_stmt* Prepared(const std::string& sql) {
        auto found = prepared_.find(sql);
        if (found != prepared_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, Numbered(sql).c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return nullptr;
        prepared_[sql] = statement;
        return statement;
    }

    // SQLite counts parameters from 1, so params[0] is bound to ?1. SQLITE_TRANSIENT has it copy
    // the data, so params need not outlive the call.
    static bool Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
        for (size_t i = 0; i < params.size(); ++i) {
            const SqlValue& value = params[i];
            const int at = static_cast<int>(i + 1);
            int result;
            if (value.kind == SqlValue::Integer)
                result = sqlite3_bind_int64(statement, at, value.integer);
            else if (value.kind == SqlValue::Text)
                result = sqlite3_bind_text(statement, at, value.text.data(),
                                           static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            else
                result = sqlite3_bind_blob(statement, at, value.text.data(),
                                           static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            if (result != SQLITE_OK) return false;
        }
        return true;
    }

    static SqlRow RowOf(sqlite3_stmt* statement) {
        SqlRow row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // Read as a blob, an integer column comes out as its decimal text, the form SqlRow
            // asks for. NULL and empty values give a null pointer and become an empty string.
            const void* bytes = sqlite3_column_blob(statement, column);
            const int size = sqlite3_column_bytes(statement, column);
            row.emplace_back(static_cast<const char*>(bytes),
                             bytes ? static_cast<size_t>(size) : 0);
        }
        return row;
    }

    sqlite3* db_ = nullptr;
    std::mutex lock_;
    std::map<std::string, sqlite3_stmt*> prepared_;
};

}  // namespace

std::unique_ptr<SqlDriver> OpenSqliteDriver(const std::string& path, std::string& error) {
    auto driver = std::make_unique<SqliteDriver>();
    if (!driver->Open(path, error)) return nullptr;
    return driver;
}
