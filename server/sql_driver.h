// The little a store needs from a database: run one statement with bound parameters on some
// connection, or a few in one transaction. SQLite and PostgreSQL each provide it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/schema.h"
#include "server/store.h"

// A bound parameter: an integer, a text or a byte string.
struct SqlValue {
    enum Kind { Integer, Text, Bytes } kind = Integer;
    int64_t integer = 0;
    std::string text;  // the text, or the bytes

    static SqlValue Of(int64_t value) { return {Integer, value, {}}; }
    static SqlValue Of(std::string value) { return {Text, 0, std::move(value)}; }
    static SqlValue OfBytes(const std::vector<uint8_t>& bytes) {
        return {Bytes, 0, std::string(bytes.begin(), bytes.end())};
    }
};

// Every column as text (integers in decimal), byte strings as their raw bytes.
using SqlRow = std::vector<std::string>;

class SqlDriver {
public:
    virtual ~SqlDriver() = default;
    virtual SqlDialect Dialect() const = 0;
    // Statements use $1, $2… for their parameters. rows may be null; changed, when not null,
    // receives the number of rows the statement inserted, changed or removed.
    virtual StoreStatus Run(const std::string& sql, const std::vector<SqlValue>& params,
                            std::vector<SqlRow>* rows, int64_t* changed = nullptr) = 0;
    // The statements (no parameters) in one transaction, all or none.
    virtual StoreStatus RunTransaction(const std::vector<std::string>& statements,
                                       std::string& error) = 0;
};

std::unique_ptr<SqlDriver> OpenSqliteDriver(const std::string& path, std::string& error);
std::unique_ptr<SqlDriver> OpenPostgresDriver(const std::string& uri, std::string& error);
// A store over a driver, its schema brought up to date first; null with error on failure.
std::unique_ptr<Store> OpenSqlStore(std::unique_ptr<SqlDriver> driver, std::string& error);
