/*
 * Builds the SQL text that sets up the database; nothing here runs it. The statement list is the
 * single source of names: objectNames reads them back out of it, so a new table or index shows up
 * there with no second list to keep. recordTable writes its two names out again, and they must
 * match the list.
 */
#include "store/Schema.h"

namespace territory::server::schema {

// BIGSERIAL makes PostgreSQL number each new row by itself. A plain INTEGER column does not, so
// the SQLite store works the number out in its INSERT.
std::vector<std::string> migrationStatements(Dialect dialect) {
    // Events are listed in the order they arrived; within one second that is the order of this counter.
    const std::string arrival = dialect == Dialect::Postgresql ? "BIGSERIAL" : "INTEGER";
    // A table comes after those it references (accounts, game_players, server_codes) and an index
    // after its table. IF NOT EXISTS leaves an existing table as it is, so a column edited here
    // does not reach a database that already has that table.
    return {
        "CREATE TABLE IF NOT EXISTS accounts ("
        " id TEXT PRIMARY KEY,"
        " email TEXT UNIQUE,"
        " password_hash TEXT,"
        " created_at BIGINT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS game_players ("
        " key_hash TEXT PRIMARY KEY,"
        " account_id TEXT REFERENCES accounts(id),"
        " registered_at BIGINT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS server_codes ("
        " code_hash TEXT PRIMARY KEY,"
        " key_hash TEXT NOT NULL REFERENCES game_players(key_hash),"
        " expires_at BIGINT NOT NULL,"
        " used INTEGER NOT NULL DEFAULT 0)",
        "CREATE INDEX IF NOT EXISTS server_codes_expiry ON server_codes (expires_at)",
        "CREATE INDEX IF NOT EXISTS server_codes_used ON server_codes (used)",

        "CREATE TABLE IF NOT EXISTS sessions ("
        " id_token_hash TEXT PRIMARY KEY,"
        " refresh_token_hash TEXT NOT NULL UNIQUE,"
        " account_id TEXT NOT NULL REFERENCES accounts(id),"
        " id_expires_at BIGINT NOT NULL,"
        " refresh_expires_at BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS sessions_refresh_expiry ON sessions (refresh_expires_at)",

        "CREATE TABLE IF NOT EXISTS user_records ("
        " account_id TEXT PRIMARY KEY REFERENCES accounts(id),"
        " record TEXT NOT NULL,"
        " created_at BIGINT NOT NULL,"
        " updated_at BIGINT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS test_user_records ("
        " account_id TEXT PRIMARY KEY REFERENCES accounts(id),"
        " record TEXT NOT NULL,"
        " created_at BIGINT NOT NULL,"
        " updated_at BIGINT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS config ("
        " key TEXT PRIMARY KEY,"
        " value TEXT NOT NULL,"
        " updated_at BIGINT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS analytics_events ("
        " installation TEXT NOT NULL,"
        " event_id TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " client_time_ms BIGINT NOT NULL,"
        " params TEXT NOT NULL,"
        " received_at BIGINT NOT NULL,"
        " arrival " + arrival + " NOT NULL,"
        " PRIMARY KEY (installation, event_id))",
        "CREATE INDEX IF NOT EXISTS analytics_events_name ON analytics_events (name, received_at, arrival)",
        "CREATE INDEX IF NOT EXISTS analytics_events_arrival ON analytics_events (arrival)",

        "CREATE TABLE IF NOT EXISTS sign_in_failures ("
        " scope TEXT NOT NULL,"
        " failed_at BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS sign_in_failures_scope ON sign_in_failures (scope, failed_at)",
    };
}

const char* recordTable(RecordSet set) {
    // Fixed text, so callers can join it into SQL, where a table name cannot be a bound value.
    return set == RecordSet::Users ? "user_records" : "test_user_records";
}

std::vector<std::string> objectNames() {
    std::vector<std::string> names;
    // Either dialect would do, as the names are the same in both.
    for (const std::string& statement : migrationStatements(Dialect::Sqlite)) {
        // "CREATE TABLE IF NOT EXISTS name (" or "CREATE INDEX IF NOT EXISTS name ON ..."
        const std::string marker = "IF NOT EXISTS ";
        // Each statement must hold the marker and a space after the name. For the accounts table
        // the marker starts at 13 and is 14 long, so the name starts at 27; the next space is at
        // 35, which leaves 8 characters, "accounts".
        const auto at = statement.find(marker) + marker.size();
        names.push_back(statement.substr(at, statement.find(' ', at) - at));
    }
    return names;
}

}  // namespace territory::server::schema
