// PostgreSQL through libpq: a small pool of connections, each used by one statement at a time.
// A connection that broke is dropped, so the next statement connects afresh: the server
// answers "try again later" while the database is down and recovers without a restart.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>

#include "server/sql_driver.h"

namespace {

// PostgreSQL's built-in type id for bytea, the column type ReadRows has to unescape.
constexpr Oid kByteaOid = 17;
// When this many are in use, further statements wait in Acquire.
constexpr size_t kMostConnections = 8;

// The pool's rule is that open_ counts idle connections, those in use and those still being made.
// Whoever gets a connection from Acquire must hand it back through Release exactly once, or its
// slot is lost and waiting statements may stay blocked.
class PostgresDriver : public SqlDriver {
public:
    explicit PostgresDriver(std::string uri) : uri_(std::move(uri)) {}
    // Closes idle connections only, so no statement may still be running when the driver is
    // destroyed.
    ~PostgresDriver() override {
        for (PGconn* connection : idle_) PQfinish(connection);
    }

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }

    // Connects once, so that a wrong address is told at start.
    bool Check(std::string& error) {
        PGconn* connection = Acquire(error);
        if (connection == nullptr) return false;
        // The connection goes to the idle list, where the first statement picks it up.
        Release(connection, true);
        return true;
    }

    StoreStatus Run(const std::string& sql, const std::vector<SqlValue>& params,
                    std::vector<SqlRow>* rows, int64_t* changed) override {
        std::string error;
        PGconn* connection = Acquire(error);
        if (connection == nullptr) return StoreStatus::Unavailable;
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        // Sized up front because values keeps pointers into these strings; growing the vector
        // later could move them and leave the pointers dangling.
        std::vector<std::string> integers(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            const SqlValue& value = params[i];
            if (value.kind == SqlValue::Integer) integers[i] = std::to_string(value.integer);
            const std::string& text = value.kind == SqlValue::Integer ? integers[i] : value.text;
            // Points into integers or params, both of which outlive the call. For a text parameter
            // libpq ignores the length and reads up to the terminating zero; for bytes, sent in
            // binary format, the length is what counts.
            values.push_back(text.data());
            lengths.push_back(static_cast<int>(text.size()));
            formats.push_back(value.kind == SqlValue::Bytes ? 1 : 0);
        }
        // The null type list lets the server infer the parameter types. The final 0 asks for
        // results as text, which is why bytea columns arrive escaped.
        PGresult* result = PQexecParams(connection, sql.c_str(), static_cast<int>(params.size()),
                                        nullptr, values.data(), lengths.data(), formats.data(), 0);
        const ExecStatusType status = PQresultStatus(result);
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (ok && rows != nullptr) ReadRows(result, *rows);
        // libpq gives the count as text, empty for a command that has none, which atoll turns into
        // 0.
        if (ok && changed != nullptr) *changed = std::atoll(PQcmdTuples(result));
        PQclear(result);
        // A statement the server rejected leaves the connection usable, so it returns to the pool;
        // it is closed only when the statement failed and the link is down.
        Release(connection, ok || PQstatus(connection) == CONNECTION_OK);
        return ok ? StoreStatus::Ok : StoreStatus::Unavailable;
    }

    StoreStatus RunTransaction(const std::vector<std::string>& statements,
                               std::string& error) override {
        PGconn* connection = Acquire(error);
        if (connection == nullptr) return StoreStatus::Unavailable;
        bool ok = Exec(connection, "BEGIN", error);
        // After the first failure the remaining statements and the COMMIT are skipped, so error
        // keeps the message of the statement that failed.
        for (const std::string& statement : statements)
            ok = ok && Exec(connection, statement, error);
        ok = ok && Exec(connection, "COMMIT", error);
        if (!ok) {
            std::string ignored;
            // Ends the failed transaction before the connection can be reused. Its own message is
            // discarded so that the first error survives.
            Exec(connection, "ROLLBACK", ignored);
        }
        Release(connection, PQstatus(connection) == CONNECTION_OK);
        return ok ? StoreStatus::Ok : StoreStatus::Unavailable;
    }

private:
    PGconn* Connect(std::string& error) {
        const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
        const char* values[] = {uri_.c_str(), "3", "brumblox-server", nullptr};
        // The final 1 lets libpq expand dbname as a full connection string, so the address can
        // carry host, user and the rest. The timeout of 3 seconds limits how long an unreachable
        // host holds up a statement.
        PGconn* connection = PQconnectdbParams(keys, values, 1);
        if (PQstatus(connection) == CONNECTION_OK) return connection;
        // libpq returns an object for a failed connection too; its message must be copied before
        // PQfinish frees both.
        error = PQerrorMessage(connection);
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        PQfinish(connection);
        return nullptr;
    }

    // An idle connection, a new one while fewer than the most are open, or the next released.
    PGconn* Acquire(std::string& error) {
        std::unique_lock<std::mutex> hold(lock_);
        // The condition is checked again after each wake-up, since another thread may have taken
        // the connection or the slot first.
        released_.wait(hold, [this] { return !idle_.empty() || open_ < kMostConnections; });
        if (!idle_.empty()) {
            PGconn* connection = idle_.back();
            idle_.pop_back();
            return connection;
        }
        // The slot is claimed before the lock is let go, so threads connecting at the same time
        // cannot exceed the limit. Connecting happens unlocked because it can take seconds, and
        // others must still be able to release and reuse connections.
        ++open_;
        hold.unlock();
        PGconn* connection = Connect(error);
        // Gives back the claimed slot and wakes a waiter, which may then try to connect itself.
        if (connection == nullptr) Release(nullptr, false);
        return connection;
    }

    // A null connection stands for a slot whose connect failed. Either branch makes room for
    // exactly one statement, so waking one waiter is enough.
    void Release(PGconn* connection, bool healthy) {
        std::lock_guard<std::mutex> hold(lock_);
        if (connection != nullptr && healthy) {
            idle_.push_back(connection);
        } else {
            if (connection != nullptr) PQfinish(connection);
            --open_;
        }
        released_.notify_one();
    }

    static bool Exec(PGconn* connection, const std::string& sql, std::string& error) {
        PGresult* result = PQexec(connection, sql.c_str());
        const bool ok =
            PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        if (!ok) error = PQresultErrorMessage(result);
        PQclear(result);
        return ok;
    }

    // Appends to rows without clearing them. A NULL column comes out as an empty string, just like
    // an empty text.
    static void ReadRows(PGresult* result, std::vector<SqlRow>& rows) {
        for (int row = 0; row < PQntuples(result); ++row) {
            SqlRow values;
            for (int column = 0; column < PQnfields(result); ++column) {
                const char* text = PQgetvalue(result, row, column);
                if (PQftype(result, column) != kByteaOid) {
                    values.emplace_back(text,
                                        static_cast<size_t>(PQgetlength(result, row, column)));
                    continue;
                }
                size_t size = 0;
                // Allocated by libpq, so it must be released with PQfreemem once the value has
                // been built from it; a null result becomes an empty value.
                unsigned char* bytes =
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
                values.emplace_back(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
                PQfreemem(bytes);
            }
            rows.push_back(std::move(values));
        }
    }

    std::string uri_;
    std::mutex lock_;
    std::condition_variable released_;
    std::vector<PGconn*> idle_;
    size_t open_ = 0;
};

}  // namespace

// Returns a driver only after one connection has succeeded; otherwise null, with libpq's message
// in error.
std::unique_ptr<SqlDriver> OpenPostgresDriver(const std::string& uri, std::string& error) {
    auto driver = std::make_unique<PostgresDriver>(uri);
    if (!driver->Check(error)) return nullptr;
    return driver;
}
