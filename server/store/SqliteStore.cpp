/*
 * Keeps accounts, sessions, records, configuration, events and sign-in failures in one SQLite
 * file. Reads borrow a pooled connection through lease() and run outside an explicit transaction;
 * changes go through write(), which lets one thread at a time into a transaction and commits
 * before the result is returned. Each connection caches its prepared statements by SQL text, and a
 * Statement is a short-lived handle on one of them. So a Statement must end before its connection
 * goes back to the pool, which declaring the lease first ensures. SQLite errors surface as
 * StoreError, after a rollback if a transaction was open.
 */
#include "store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <thread>
#include <type_traits>
#include <utility>

#include "store/Schema.h"
#include "store/StoreJson.h"

namespace territory::server {

namespace {

// Connections kept open between requests; more are opened when the server is busier and closed after.
constexpr std::size_t kIdleConnectionsKept = 32;
// How long a writer from another process (an operator's command) may hold the file before we give up.
constexpr int kBusyTimeoutMs = 10000;

}  // namespace

// One SQLite connection and the statements it has prepared, used by one thread at a time.
class SqliteStore::Connection {
public:
    // When a constructor throws, the destructor does not run, so each failing path here and in
    // useWriteAheadLog closes db_ itself, after copying the error text that belongs to the handle.
    explicit Connection(const std::string& path) {
        // NOMUTEX turns off SQLite's own lock on the connection; the lease, which has one holder
        // at a time, takes its place.
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and it must be closed.
            // Without one, only the result code can be put into words.
            std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            throw StoreError("cannot open the SQLite database " + path + ": " + why);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // WAL lets readers work while one writer commits. synchronous=FULL syncs the WAL at every commit,
        // so a write the server has answered survives a power cut, not just a crash of the server.
        useWriteAheadLog(path);
        // Both settings belong to the connection and not to the file, so each new connection must
        // set them. Without the second, SQLite ignores the REFERENCES clauses of the schema.
        for (const char* pragma : {"PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
            char* error = nullptr;
            if (sqlite3_exec(db_, pragma, nullptr, nullptr, &error) != SQLITE_OK) {
                std::string why = error ? error : "unknown error";
                sqlite3_free(error);
                sqlite3_close(db_);
                throw StoreError("cannot set up the SQLite database " + path + ": " + why);
            }
        }
    }
    // Switching a new file to WAL needs it to itself, and SQLite answers "busy" at once rather than wait
    // when another connection is doing the same (two servers starting on a new file): try again a while.
    void useWriteAheadLog(const std::string& path) {
        // Counts only the time slept: tries come at 0, 10, 20 and so on up to 10000 ms, and the
        // last one throws instead of sleeping.
        for (int waitedMs = 0;; waitedMs += 10) {
            sqlite3_stmt* statement = nullptr;
            int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
            std::string mode;
            if (rc == SQLITE_OK) {
                rc = sqlite3_step(statement);
                if (rc == SQLITE_ROW) {
                    mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                    rc = SQLITE_OK;
                }
            }
            sqlite3_finalize(statement);
            if (rc == SQLITE_OK && mode == "wal") return;
            // Extended result codes are on, so the low byte holds the basic code:
            // SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is 5, SQLITE_BUSY.
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            // A mode other than "wal" with no error is final and is not tried again; an in-memory
            // database, for one, stays at "memory".
            if (!busy || waitedMs >= kBusyTimeoutMs) {
                std::string why = rc == SQLITE_OK ? "the file cannot keep a write-ahead log (journal mode " + mode + ")"
                                                  : std::string(sqlite3_errmsg(db_));
                sqlite3_close(db_);
                throw StoreError("cannot set up the SQLite database " + path + ": " + why);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    ~Connection() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A prepared statement, reset and unbound when it goes out of scope so the connection can reuse it.
    class Statement {
    public:
        Statement(Connection& connection, sqlite3_stmt* statement) : connection_(connection), statement_(statement) {}
        // The reset ends the statement's hold on the database, so a read stopped after its first
        // row does not keep its snapshot open. Clearing the bindings keeps one call's values out
        // of the next.
        ~Statement() {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // The bind calls fill the placeholders from left to right, so their order must follow the
        // question marks in the SQL. Each returns the statement itself, to be chained.
        Statement& bind(const std::string& text) {
            // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be
            // passed.
            check(sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
            return *this;
        }
        Statement& bind(std::int64_t number) {
            check(sqlite3_bind_int64(statement_, ++bound_, number));
            return *this;
        }
        // An empty optional is stored as NULL, which differs from an empty string: a UNIQUE column
        // takes many NULLs but only one empty string.
        Statement& bind(const std::optional<std::string>& text) {
            if (text) return bind(*text);
            check(sqlite3_bind_null(statement_, ++bound_));
            return *this;
        }
        // Steps once: true when a row is there to read.
        bool step() {
            int rc = sqlite3_step(statement_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            connection_.fail("a statement failed");
        }
        // Runs a statement that returns no rows; how many rows it changed.
        int run() {
            while (step()) {
            }
            // SQLite keeps this count from the last INSERT, UPDATE or DELETE on the connection, so
            // it means nothing after other statements such as BEGIN. A row skipped by ON CONFLICT
            // DO NOTHING counts as 0.
            return sqlite3_changes(connection_.db_);
        }
        std::string text(int column) const {
            // The text is fetched before its length, so the length is that of the UTF-8 form.
            // Passing it on keeps any zero bytes inside the text. NULL becomes an empty string
            // here; use optionalText where the difference matters.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                         : std::string();
        }
        std::optional<std::string> optionalText(int column) const {
            if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
            return text(column);
        }
        std::int64_t number(int column) const { return sqlite3_column_int64(statement_, column); }

    private:
        void check(int rc) {
            if (rc != SQLITE_OK) connection_.fail("a value could not be bound");
        }
        Connection& connection_;
        sqlite3_stmt* statement_;
        // Raised before each use, since SQLite numbers parameters from 1.
        int bound_ = 0;
    };

    // Compiles each SQL text once per connection and then reuses it. Two live Statements with the
    // same text would share one sqlite3_stmt and disturb each other, so let the first go out of
    // scope before preparing that text again.
    Statement prepare(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found == statements_.end()) {
            sqlite3_stmt* statement = nullptr;
            // PERSISTENT tells SQLite that the statement will be kept for long and used many
            // times.
            if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                                   nullptr) != SQLITE_OK)
                fail("a statement could not be prepared");
            found = statements_.emplace(sql, statement).first;
        }
        return Statement(*this, found->second);
    }
    void execute(const std::string& sql) { prepare(sql).run(); }

    // Throws StoreError with SQLite's own words.
    [[noreturn]] void fail(const std::string& what) {
        throw StoreError("SQLite: " + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
    // Owns the statements until the connection closes. Entries are not dropped earlier, so SQL
    // should vary only in a few fixed ways, with values bound and not written into the text.
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

// A connection borrowed from the pool for one call.
class SqliteStore::Lease {
public:
    Lease(SqliteStore& store, std::unique_ptr<Connection> connection)
        : store_(store), connection_(std::move(connection)) {}
    // Runs on exceptions too, so a failed call still returns its connection. The store must
    // outlive its leases.
    ~Lease() {
        if (connection_) store_.giveBack(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }

private:
    SqliteStore& store_;
    std::unique_ptr<Connection> connection_;
};

// Opening a connection creates the file if needed, but not the tables; that is left to migrate().
SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    giveBack(std::make_unique<Connection>(path_));  // fails here, not at the first request
}

SqliteStore::~SqliteStore() {
    std::lock_guard lock(poolMutex_);
    if (!idle_.empty()) {
        // Fold the WAL back into the database file so the file alone holds everything.
        sqlite3_wal_checkpoint_v2(idle_.front()->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    idle_.clear();
}

// Never waits for a connection to come back: with none idle it opens another.
SqliteStore::Lease SqliteStore::lease() {
    {
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            // Takes the one returned last, whose statement cache is the likeliest to be filled.
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Opened after the pool lock is released, because opening may wait seconds for a busy file and
    // other threads must still reach the pool meanwhile.
    return Lease(*this, std::make_unique<Connection>(path_));
}

void SqliteStore::giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(poolMutex_);
    // With 32 already idle, the connection is not stored and closes when the parameter is
    // destroyed.
    if (idle_.size() < kIdleConnectionsKept) idle_.push_back(std::move(connection));
}

// Runs work(connection) in one transaction and passes its result on. The work must do everything
// through the connection it is given: a nested write() could not get in while this one holds the
// lock. The return type is deduced, so this definition has to stand above its callers.
template <class Work>
auto SqliteStore::write(Work&& work) {
    // Threads of this store queue here instead of polling SQLite's file lock. Declared before the
    // lease, it is released only after the connection is back in the pool.
    std::lock_guard writing(writeMutex_);
    auto connection = lease();
    // IMMEDIATE takes the write lock at the start. A work that reads first and writes later then
    // cannot have its data changed in between, nor fail halfway when it needs the lock.
    connection->execute("BEGIN IMMEDIATE");
    // BEGIN stands outside the try, since a failed one leaves nothing to roll back. The rollback
    // calls sqlite3_exec directly because execute() throws, which would replace the first error.
    try {
        // A void result cannot be held in a variable, hence the two branches.
        if constexpr (std::is_void_v<decltype(work(*connection))>) {
            work(*connection);
            connection->execute("COMMIT");
        } else {
            // Held until COMMIT succeeds, so a caller never gets the result of work that was not
            // saved.
            auto result = work(*connection);
            connection->execute("COMMIT");
            return result;
        }
    } catch (...) {
        // A failed COMMIT may have rolled back already; either way the transaction must not stay open.
        if (!sqlite3_get_autocommit(connection->handle())) sqlite3_exec(connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStore::migrate() {
    // One transaction for the whole list: a failure partway leaves the schema as it was. Each
    // statement is prepared only after the one before has run, as an index cannot be compiled
    // before its table exists.
    write([](Connection& c) {
        for (const auto& statement : schema::migrationStatements(schema::Dialect::Sqlite)) c.execute(statement);
    });
}

bool SqliteStore::ping() {
    // Failing to open a connection counts as a failed ping too, as lease() is inside the try.
    try {
        auto c = lease();
        auto statement = c->prepare("SELECT 1");
        return statement.step() && statement.number(0) == 1;
    } catch (const StoreError&) {
        return false;
    }
}

// --- accounts

namespace {

// The SQL must select id, email, password_hash and created_at in this order, since columns are
// read by position. One step is enough, as both callers search a unique column.
std::optional<Account> readAccount(SqliteStore::Connection& c, const std::string& sql, const std::string& value) {
    auto statement = c.prepare(sql);
    statement.bind(value);
    if (!statement.step()) return std::nullopt;
    return Account{statement.text(0), statement.optionalText(1), statement.optionalText(2), statement.number(3)};
}

}  // namespace

// False means the email is taken. Accounts without an email do not conflict with each other. A
// repeated id is not covered by the ON CONFLICT clause and throws StoreError.
bool SqliteStore::createAccount(const Account& account) {
    return write([&](Connection& c) {
        return c.prepare("INSERT INTO accounts (id, email, password_hash, created_at) VALUES (?, ?, ?, ?)"
                         " ON CONFLICT (email) DO NOTHING")
                   .bind(account.id)
                   .bind(account.email)
                   .bind(account.passwordHash)
                   .bind(account.createdAt)
                   .run() == 1;
    });
}

std::optional<Account> SqliteStore::findAccount(const std::string& id) {
    auto c = lease();
    return readAccount(*c, "SELECT id, email, password_hash, created_at FROM accounts WHERE id = ?", id);
}

// Compares byte for byte, so "A@b" does not find "a@b".
std::optional<Account> SqliteStore::findAccountByEmail(const std::string& email) {
    auto c = lease();
    return readAccount(*c, "SELECT id, email, password_hash, created_at FROM accounts WHERE email = ?", email);
}

// --- game-services players

void SqliteStore::registerGamePlayer(const std::string& keyHash, UnixSeconds now) {
    write([&](Connection& c) {
        // A player registering again keeps the first registration time and any linked account.
        c.prepare("INSERT INTO game_players (key_hash, account_id, registered_at) VALUES (?, NULL, ?)"
                  " ON CONFLICT (key_hash) DO NOTHING")
            .bind(keyHash)
            .bind(now)
            .run();
    });
}

// The key must belong to a registered player, or the foreign key makes this throw; so does a code
// hash that already exists.
void SqliteStore::createServerCode(const std::string& codeHash, const std::string& keyHash, UnixSeconds expiresAt) {
    write([&](Connection& c) {
        c.prepare("INSERT INTO server_codes (code_hash, key_hash, expires_at, used) VALUES (?, ?, ?, 0)")
            .bind(codeHash)
            .bind(keyHash)
            .bind(expiresAt)
            .run();
    });
}

std::optional<std::string> SqliteStore::consumeServerCode(const std::string& codeHash, UnixSeconds now) {
    return write([&](Connection& c) -> std::optional<std::string> {
        // Checking and marking are one statement, so a code is handed out once even when two calls
        // race. A code with expires_at 1000 works at 999 and no longer at 1000. Unknown, used and
        // expired codes all give nullopt.
        auto statement = c.prepare("UPDATE server_codes SET used = 1 WHERE code_hash = ? AND used = 0 AND expires_at > ?"
                                   " RETURNING key_hash");
        statement.bind(codeHash).bind(now);
        if (!statement.step()) return std::nullopt;
        // Copied before stepping on, because the next step discards the row.
        std::string keyHash = statement.text(0);
        while (statement.step()) {
        }
        return keyHash;
    });
}

// Gives the account linked to the player, or creates newAccount and links it; nullopt means the
// player is not registered. Being one write transaction, two first calls for the same player end
// with the same account, the second finding the link made by the first.
std::optional<std::string> SqliteStore::accountOfGamePlayer(const std::string& keyHash, const Account& newAccount) {
    return write([&](Connection& c) -> std::optional<std::string> {
        {
            auto player = c.prepare("SELECT account_id FROM game_players WHERE key_hash = ?");
            player.bind(keyHash);
            if (!player.step()) return std::nullopt;
            if (auto linked = player.optionalText(0)) return linked;
        }
        // The account goes in before the link, which references it. A conflict here throws and
        // undoes everything.
        c.prepare("INSERT INTO accounts (id, email, password_hash, created_at) VALUES (?, ?, ?, ?)")
            .bind(newAccount.id)
            .bind(newAccount.email)
            .bind(newAccount.passwordHash)
            .bind(newAccount.createdAt)
            .run();
        c.prepare("UPDATE game_players SET account_id = ? WHERE key_hash = ?").bind(newAccount.id).bind(keyHash).run();
        return newAccount.id;
    });
}

// --- sessions

namespace {

// readSession takes the columns by position, so both must change together.
constexpr const char* kSessionColumns = "SELECT id_token_hash, refresh_token_hash, account_id, id_expires_at, refresh_expires_at FROM sessions";

// The column name becomes part of the SQL and must be a fixed name from the code; only the value
// is bound. Expired sessions are returned as well, with their times for the caller to compare.
std::optional<Session> readSession(SqliteStore::Connection& c, const std::string& where, const std::string& value) {
    auto statement = c.prepare(std::string(kSessionColumns) + " WHERE " + where + " = ?");
    statement.bind(value);
    if (!statement.step()) return std::nullopt;
    return Session{statement.text(0), statement.text(1), statement.text(2), statement.number(3), statement.number(4)};
}

// Takes a connection instead of opening a transaction, so that replaceSession can run it inside
// its own.
void insertSession(SqliteStore::Connection& c, const Session& s) {
    c.prepare("INSERT INTO sessions (id_token_hash, refresh_token_hash, account_id, id_expires_at, refresh_expires_at)"
              " VALUES (?, ?, ?, ?, ?)")
        .bind(s.idTokenHash)
        .bind(s.refreshTokenHash)
        .bind(s.accountId)
        .bind(s.idExpiresAt)
        .bind(s.refreshExpiresAt)
        .run();
}

}  // namespace

void SqliteStore::createSession(const Session& session) {
    write([&](Connection& c) { insertSession(c, session); });
}

std::optional<Session> SqliteStore::findSessionByIdToken(const std::string& idTokenHash) {
    auto c = lease();
    return readSession(*c, "id_token_hash", idTokenHash);
}

std::optional<Session> SqliteStore::findSessionByRefreshToken(const std::string& refreshTokenHash) {
    auto c = lease();
    return readSession(*c, "refresh_token_hash", refreshTokenHash);
}

// The delete decides who wins: of two calls with the same old refresh hash, the second removes 0
// rows and gets false, with nothing inserted. If the insert fails, the rollback brings the old
// session back.
bool SqliteStore::replaceSession(const std::string& oldRefreshHash, const Session& next) {
    return write([&](Connection& c) {
        if (c.prepare("DELETE FROM sessions WHERE refresh_token_hash = ?").bind(oldRefreshHash).run() == 0) return false;
        insertSession(c, next);
        return true;
    });
}

// The row holds both token hashes, so the refresh token stops working too.
bool SqliteStore::deleteSession(const std::string& idTokenHash) {
    return write([&](Connection& c) {
        return c.prepare("DELETE FROM sessions WHERE id_token_hash = ?").bind(idTokenHash).run() > 0;
    });
}

// A session stays until its refresh token expires, even if its id token expired long before. Used
// codes go at once, whatever their expiry. The result adds both: 2 sessions and 3 codes give 5.
int SqliteStore::deleteExpired(UnixSeconds now) {
    return write([&](Connection& c) {
        return c.prepare("DELETE FROM sessions WHERE refresh_expires_at <= ?").bind(now).run() +
               c.prepare("DELETE FROM server_codes WHERE used = 1 OR expires_at <= ?").bind(now).run();
    });
}

// --- records

std::optional<std::string> SqliteStore::getRecord(RecordSet set, const std::string& accountId) {
    auto c = lease();
    auto statement = c->prepare(std::string("SELECT record FROM ") + schema::recordTable(set) + " WHERE account_id = ?");
    statement.bind(accountId);
    if (!statement.step()) return std::nullopt;
    return statement.text(0);
}

// False means a record exists, which is left untouched. An unknown account throws, because ON
// CONFLICT does not cover foreign keys.
bool SqliteStore::createRecord(RecordSet set, const std::string& accountId, const std::string& recordJson,
                               UnixSeconds now) {
    return write([&](Connection& c) {
        return c.prepare(std::string("INSERT INTO ") + schema::recordTable(set) +
                         " (account_id, record, created_at, updated_at) VALUES (?, ?, ?, ?)"
                         " ON CONFLICT (account_id) DO NOTHING")
                   .bind(accountId)
                   .bind(recordJson)
                   .bind(now)
                   .bind(now)
                   .run() == 1;
    });
}

bool SqliteStore::updateRecordField(RecordSet set, const std::string& accountId, const std::string& key,
                                    const std::string& valueJson, UnixSeconds now) {
    // The record is read, changed and written back whole, so both halves must share one
    // transaction; otherwise two calls setting different keys could lose one of the changes. False
    // means there is no record to change.
    return write([&](Connection& c) {
        std::string record;
        {
            auto statement = c.prepare(std::string("SELECT record FROM ") + schema::recordTable(set) + " WHERE account_id = ?");
            statement.bind(accountId);
            if (!statement.step()) return false;
            record = statement.text(0);
        }
        c.prepare(std::string("UPDATE ") + schema::recordTable(set) + " SET record = ?, updated_at = ? WHERE account_id = ?")
            .bind(storejson::setRecordField(record, key, valueJson))
            .bind(now)
            .bind(accountId)
            .run();
        return true;
    });
}

// --- remote configuration

void SqliteStore::setConfig(const std::string& key, const std::string& value, UnixSeconds now) {
    write([&](Connection& c) {
        // In the update, "excluded" is the row that could not be inserted, so the newest value and
        // time win.
        c.prepare("INSERT INTO config (key, value, updated_at) VALUES (?, ?, ?)"
                  " ON CONFLICT (key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at")
            .bind(key)
            .bind(value)
            .bind(now)
            .run();
    });
}

// False when the key was not set.
bool SqliteStore::unsetConfig(const std::string& key) {
    return write([&](Connection& c) { return c.prepare("DELETE FROM config WHERE key = ?").bind(key).run() > 0; });
}

std::vector<std::pair<std::string, std::string>> SqliteStore::listConfig() {
    auto c = lease();
    // SQLite's default collation compares bytes.
    auto statement = c->prepare("SELECT key, value FROM config ORDER BY key");
    std::vector<std::pair<std::string, std::string>> values;
    while (statement.step()) values.emplace_back(statement.text(0), statement.text(1));
    return values;
}

// --- analytics

InsertResult SqliteStore::insertEvents(const std::string& installation, const std::vector<AnalyticsEvent>& events,
                                       UnixSeconds receivedAt) {
    // One transaction for the batch: an error on any event stores none of them. A duplicate is no
    // error and the rest go on. Ids a, b, a from one installation add 2 to accepted and 1 to
    // duplicates.
    return write([&](Connection& c) {
        InsertResult result;
        for (const auto& event : events) {
            // The next arrival number is the highest one plus 1: 42 after 41, or 1 in an empty
            // table. The write lock keeps two inserts from reading the same highest number.
            int added = c.prepare("INSERT INTO analytics_events"
                                  " (installation, event_id, name, client_time_ms, params, received_at, arrival)"
                                  " VALUES (?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(arrival), 0) + 1 FROM analytics_events))"
                                  " ON CONFLICT (installation, event_id) DO NOTHING")
                            .bind(installation)
                            .bind(event.id)
                            .bind(event.name)
                            .bind(event.clientTimeMs)
                            .bind(storejson::encodeParams(event.params))
                            .bind(receivedAt)
                            .run();
            (added == 1 ? result.accepted : result.duplicates)++;
        }
        return result;
    });
}

std::vector<StoredEvent> SqliteStore::eventsNamed(const std::vector<std::string>& names) {
    // The SQL below starts with one placeholder, so it needs at least one name.
    if (names.empty()) return {};
    std::string sql = "SELECT installation, event_id, name, client_time_ms, params, received_at FROM analytics_events"
                      " WHERE name IN (?";
    // Adds a placeholder for each further name: three names give "IN (?, ?, ?)". Each number of
    // names is a separate statement in the cache.
    for (std::size_t i = 1; i < names.size(); ++i) sql += ", ?";
    sql += ") ORDER BY received_at, arrival";
    auto c = lease();
    auto statement = c->prepare(sql);
    for (const auto& name : names) statement.bind(name);
    std::vector<StoredEvent> stored;
    while (statement.step()) {
        stored.push_back(StoredEvent{
            statement.text(0),
            AnalyticsEvent{statement.text(1), statement.text(2), statement.number(3), storejson::decodeParams(statement.text(4))},
            statement.number(5)});
    }
    return stored;
}

// --- failed sign-ins

int SqliteStore::addSignInFailure(const std::string& scope, UnixSeconds now, UnixSeconds window) {
    return write([&](Connection& c) {
        // With now 1000 and window 300, since is 700: a failure at 699 is deleted and one at 700
        // still counts. Only rows of this scope are cleared out.
        const UnixSeconds since = now - window;
        c.prepare("DELETE FROM sign_in_failures WHERE scope = ? AND failed_at < ?").bind(scope).bind(since).run();
        c.prepare("INSERT INTO sign_in_failures (scope, failed_at) VALUES (?, ?)").bind(scope).bind(now).run();
        // Counted after the insert and in the same transaction, so the result includes the failure
        // just added.
        auto count = c.prepare("SELECT COUNT(*) FROM sign_in_failures WHERE scope = ? AND failed_at >= ?");
        count.bind(scope).bind(since);
        count.step();
        return static_cast<int>(count.number(0));
    });
}

// Only counts; old rows stay in the table and are left out by the time limit, which includes since
// itself.
int SqliteStore::countSignInFailures(const std::string& scope, UnixSeconds since) {
    auto c = lease();
    auto count = c->prepare("SELECT COUNT(*) FROM sign_in_failures WHERE scope = ? AND failed_at >= ?");
    count.bind(scope).bind(since);
    // COUNT gives one row even when nothing matches, so the result of step() needs no check.
    count.step();
    return static_cast<int>(count.number(0));
}

// A scope with no failures is left as it is, without an error.
void SqliteStore::clearSignInFailures(const std::string& scope) {
    write([&](Connection& c) { c.prepare("DELETE FROM sign_in_failures WHERE scope = ?").bind(scope).run(); });
}

}  // namespace territory::server
