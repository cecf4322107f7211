/*
 * Keeps the server's data in PostgreSQL through libpq. A public call hands a lambda to read, or to
 * transaction when it changes rows; these borrow a connection through a Lease, and the lambda runs
 * statements with bound values and copies what it needs out of each Result. A connection lost on
 * the way is reopened and the lambda run once more, unless the loss came during COMMIT. Threads
 * share the pool of idle connections, guarded by poolMutex_. Races on the same rows are settled in
 * the database, by row locks and conflict clauses, so they also hold between several servers.
 */
#include "store/PostgresStore.h"

#include <libpq-fe.h>

#include <charconv>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "store/Schema.h"
#include "store/StoreJson.h"

namespace territory::server {

namespace {

// Limits only the connections kept waiting for reuse. Under a burst more may be open at once, and
// those beyond 32 are closed as they come back.
constexpr std::size_t kIdleConnectionsKept = 32;
// Taken for the length of a migration, so servers starting together do not create the same table twice.
constexpr const char* kMigrationLockKey = "7240815013";

// The connection broke (the database restarted, the network went): worth one more try on a new one.
class ConnectionLost : public StoreError {
public:
    using StoreError::StoreError;
};

// One bound parameter, always sent as text; nothing is a SQL NULL.
struct Value {
    // The constructors are implicit on purpose: a call can then list texts, numbers and optional
    // texts side by side in one pair of braces.
    Value(const std::string& value) : text(value) {}
    // Needed for plain C strings, because the language will not chain two conversions, first to
    // std::string and then to Value.
    Value(const char* value) : text(std::string(value)) {}
    Value(std::int64_t number) : text(std::to_string(number)) {}
    // An empty optional stays empty and is sent as a null pointer, which libpq passes on as SQL
    // NULL. This is how an account without an e-mail or password is stored.
    Value(const std::optional<std::string>& maybe) : text(maybe) {}
    std::optional<std::string> text;
};

// The answer to one statement.
class Result {
public:
    // Takes ownership of the libpq result, which may be null; PQclear accepts that.
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    // Leaves null behind in the moved-from object, so the result is cleared once.
    Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int rows() const { return PQntuples(result_); }
    bool isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    // Copies the bytes out, so the text may outlive this Result. A NULL column reads as an empty
    // text here; use optionalText where the two must be told apart.
    std::string text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }
    std::optional<std::string> optionalText(int row, int column) const {
        if (isNull(row, column)) return std::nullopt;
        return text(row, column);
    }
    // Results arrive in text format, so numbers are parsed. The whole field has to be a number
    // that fits; a NULL, which libpq presents as an empty text, throws as well.
    std::int64_t number(int row, int column) const {
        const char* begin = PQgetvalue(result_, row, column);
        const char* end = begin + PQgetlength(result_, row, column);
        std::int64_t value = 0;
        auto [last, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || last != end) throw StoreError("PostgreSQL answered a number that is not one");
        return value;
    }
    // How many rows an INSERT, UPDATE or DELETE touched.
    int changed() const {
        // libpq answers an empty text for a statement that has no row count; the parse then fails
        // and leaves 0.
        const char* text = PQcmdTuples(result_);
        int value = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
        return value;
    }

private:
    PGresult* result_;
};

}  // namespace

// One libpq connection, used by one thread at a time.
class PostgresStore::Connection {
public:
    explicit Connection(const std::string& uri) : conn_(connect(uri)) {
        if (!conn_) throw StoreError("PostgreSQL: out of memory");
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message belongs to the connection and has to be copied before PQfinish. The
            // connection must be closed by hand, since a constructor that throws does not get its
            // destructor run.
            std::string why = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw StoreError("cannot connect to PostgreSQL: " + trimmed(why));
        }
        // "relation already exists, skipping" on every start is noise, not news.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement with its values bound as text parameters.
    Result run(const std::string& sql, std::initializer_list<Value> values = {}) {
        // A braced list of values chooses this overload; a ready vector of strings chooses the
        // next one.
        std::vector<const char*> texts;
        texts.reserve(values.size());
        // The pointers lead into the values of the call, which live until the statement has
        // finished, so no text is copied.
        for (const auto& value : values) texts.push_back(value.text ? value.text->c_str() : nullptr);
        // With no types given, the server infers each parameter's type from its place in the
        // statement, which is why some statements write a cast such as $1::bigint. The last 0 asks
        // for results as text. PQexecParams takes a single statement per call.
        return finish(PQexecParams(conn_, sql.c_str(), static_cast<int>(texts.size()), nullptr, texts.data(), nullptr,
                                   nullptr, 0));
    }
    // For statements whose number of parameters is known only at run time, as in eventsNamed.
    Result run(const std::string& sql, const std::vector<std::string>& values) {
        std::vector<const char*> texts;
        texts.reserve(values.size());
        for (const auto& value : values) texts.push_back(value.c_str());
        return finish(PQexecParams(conn_, sql.c_str(), static_cast<int>(texts.size()), nullptr, texts.data(), nullptr,
                                   nullptr, 0));
    }

    // Reports what libpq last noticed. A connection dropped while it lay idle still looks whole
    // until a statement fails on it, which is why read and transaction try again instead of
    // testing first.
    bool broken() const { return PQstatus(conn_) != CONNECTION_OK; }
    // Connects again after a break; false when the database is still away.
    bool reset() {
        // Opens a new database session with the same parameters, so a transaction that was open on
        // the old one is gone and has to begin again.
        PQreset(conn_);
        return !broken();
    }

private:
    // A database that does not answer fails the call after a while instead of hanging a request thread;
    // a connect_timeout in the URI itself wins over ours.
    static PGconn* connect(const std::string& uri) {
        // The final argument 1 lets libpq expand the URI given as dbname, and later keywords
        // override earlier ones. The URI must therefore stay last for its own settings to replace
        // these two defaults. The timeout is in seconds.
        const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {"10", "territory-server", uri.c_str(), nullptr};
        return PQconnectdbParams(keywords, values, 1);
    }
    static std::string trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }
    Result finish(PGresult* raw) {
        // Ownership is taken first, so the libpq result is freed on every way out, including the
        // throws below.
        Result result(raw);
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
        // Only the primary message and the SQLSTATE: the detail lines quote the values of the row, and
        // the message goes to the server's log.
        std::string why;
        // A null result, or one without a primary message, leaves only the connection's own error
        // text to report.
        if (raw && PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY)) {
            const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
            why = std::string(PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY)) + " (" + (state ? state : "?") + ")";
        } else {
            why = trimmed(PQerrorMessage(conn_));
        }
        // Asked after the failure, when libpq knows whether the connection itself went. The
        // narrower type is what lets read and transaction try again; an ordinary SQL error would
        // only fail the same way twice.
        if (broken()) throw ConnectionLost("PostgreSQL connection lost: " + why);
        throw StoreError("PostgreSQL: " + why);
    }

    PGconn* conn_;
};

// A connection borrowed from the pool for one call; a broken one is not given back.
class PostgresStore::Lease {
public:
    Lease(PostgresStore& store, std::unique_ptr<Connection> connection)
        : store_(store), connection_(std::move(connection)) {}
    // A broken connection is left in the unique_ptr and closed with it, so it does not reach the
    // next caller.
    ~Lease() {
        if (connection_ && !connection_->broken()) store_.giveBack(std::move(connection_));
    }
    // Not copyable, so one connection cannot be given back twice. lease() can still return it by
    // value, because the object is built directly in the caller's variable.
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }

private:
    PostgresStore& store_;
    std::unique_ptr<Connection> connection_;
};

PostgresStore::PostgresStore(std::string uri) : uri_(std::move(uri)) {
    giveBack(std::make_unique<Connection>(uri_));  // an unreachable database fails here, at start
}

PostgresStore::~PostgresStore() = default;

PostgresStore::Lease PostgresStore::lease() {
    std::unique_ptr<Connection> connection;
    {
        // The lock covers only the look into the pool. Opening a connection can take seconds and
        // happens after it is released, so other threads are not held up.
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            // Takes the connection given back last, so under light load the same few are reused.
            connection = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!connection) connection = std::make_unique<Connection>(uri_);
    return Lease(*this, std::move(connection));
}

void PostgresStore::giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(poolMutex_);
    // When the pool is full the connection is not stored, and is closed as the parameter is
    // destroyed.
    if (idle_.size() < kIdleConnectionsKept) idle_.push_back(std::move(connection));
}

// Runs work between BEGIN and COMMIT, and rolls back when it throws. Work may run twice, so it
// must do nothing outside the database that cannot be repeated, and should build its result from
// scratch inside the lambda.
template <class Work>
auto PostgresStore::transaction(Work&& work) {
    auto connection = lease();
    for (int attempt = 0;; ++attempt) {
        bool committing = false;
        try {
            connection->run("BEGIN");
            // A void result cannot be held in a variable while COMMIT runs, so that case is
            // written out separately.
            if constexpr (std::is_void_v<decltype(work(*connection))>) {
                work(*connection);
                committing = true;
                connection->run("COMMIT");
                return;
            } else {
                // The result is built before the commit but returned only after it succeeded, so a
                // caller does not hear of changes that were not kept.
                auto result = work(*connection);
                committing = true;
                connection->run("COMMIT");
                return result;
            }
        } catch (const ConnectionLost& lost) {
            // A commit that broke off may or may not have happened: running the work again could do it twice.
            if (attempt > 0 || committing) throw StoreError(lost.what());
            // After a successful reconnect the loop goes round to a new BEGIN. The lost attempt
            // left nothing behind, as the server drops an unfinished transaction along with its
            // connection.
            if (!connection->reset()) throw StoreError(lost.what());
        } catch (...) {
            // Without the rollback the connection would go back to the pool inside a failed
            // transaction, and the next caller's statements would be refused. A failure of the
            // rollback itself is swallowed so that the first error is the one reported.
            if (!connection->broken()) {
                try {
                    connection->run("ROLLBACK");
                } catch (const StoreError&) {
                }
            }
            throw;
        }
    }
}

// For work that only reads: there is no BEGIN, each statement stands alone, and repeating it after
// a reconnect does no harm. Writes belong in transaction, because here a loss during a statement
// is retried without knowing whether it took effect.
template <class Work>
auto PostgresStore::read(Work&& work) {
    auto connection = lease();
    try {
        return work(*connection);
    } catch (const ConnectionLost& lost) {
        if (!connection->reset()) throw StoreError(lost.what());
    }
    try {
        return work(*connection);
    } catch (const ConnectionLost& lost) {
        // Turned into a plain StoreError, so ConnectionLost stays a matter between this file's own
        // functions.
        throw StoreError(lost.what());
    }
}

void PostgresStore::migrate() {
    // A schema that is all there is left alone: creating an index that exists still takes a lock on
    // its table, and a server's housekeeping deleting from two tables at that moment would deadlock
    // with a second program (the operator's config command) migrating.
    std::string names = "{";
    // Builds a PostgreSQL array in text form, such as {accounts,sessions}. The size is above 1
    // once a name follows the brace, which puts a comma before every name but the first. The names
    // are not quoted, so they must not hold commas, braces or spaces.
    for (const std::string& name : schema::objectNames()) names += (names.size() > 1 ? "," : "") + name;
    names += "}";
    // to_regclass gives NULL for a name with no table or index behind it, so a count of 0 means
    // that all exist. It goes by name alone and does not look at columns.
    const bool complete = read([&](Connection& c) {
        return c.run("SELECT count(*) FROM unnest($1::text[]) AS n WHERE to_regclass(n) IS NULL", {names}).number(0, 0) == 0;
    });
    if (complete) return;
    transaction([](Connection& c) {
        // The lock is released when the transaction ends. A server that waited here goes on to run
        // the same statements, so they have to put up with objects that already exist.
        c.run("SELECT pg_advisory_xact_lock($1::bigint)", {kMigrationLockKey});
        for (const auto& statement : schema::migrationStatements(schema::Dialect::Postgresql)) c.run(statement);
    });
}

bool PostgresStore::ping() {
    try {
        // Goes through read, so a connection that went stale is reopened first, and a database
        // that is back after a restart answers true.
        return read([](Connection& c) { return c.run("SELECT 1").number(0, 0) == 1; });
    } catch (const StoreError&) {
        return false;
    }
}

// --- accounts

namespace {

template <class Connection>
std::optional<Account> readAccount(Connection& c, const std::string& sql, const std::string& value) {
    // The columns are read by position, so the statement has to select id, email, password_hash
    // and created_at in this order. E-mail and password hash may be NULL.
    Result result = c.run(sql, {value});
    if (result.rows() == 0) return std::nullopt;
    return Account{result.text(0, 0), result.optionalText(0, 1), result.optionalText(0, 2), result.number(0, 3)};
}

}  // namespace

bool PostgresStore::createAccount(const Account& account) {
    // A taken e-mail makes the insert touch no row, which gives false without an error, and there
    // is no gap between checking and inserting. Accounts with a NULL e-mail do not collide with
    // one another. The clause covers the e-mail alone; a clash on another unique column still
    // throws.
    return transaction([&](Connection& c) {
        return c.run("INSERT INTO accounts (id, email, password_hash, created_at) VALUES ($1, $2, $3, $4)"
                     " ON CONFLICT (email) DO NOTHING",
                     {account.id, account.email, account.passwordHash, account.createdAt})
                   .changed() == 1;
    });
}

std::optional<Account> PostgresStore::findAccount(const std::string& id) {
    return read([&](Connection& c) {
        return readAccount(c, "SELECT id, email, password_hash, created_at FROM accounts WHERE id = $1", id);
    });
}

std::optional<Account> PostgresStore::findAccountByEmail(const std::string& email) {
    return read([&](Connection& c) {
        return readAccount(c, "SELECT id, email, password_hash, created_at FROM accounts WHERE email = $1", email);
    });
}

// --- game-services players

void PostgresStore::registerGamePlayer(const std::string& keyHash, UnixSeconds now) {
    // A key seen before keeps its row, and with it the account it may already be linked to.
    transaction([&](Connection& c) {
        c.run("INSERT INTO game_players (key_hash, account_id, registered_at) VALUES ($1, NULL, $2)"
              " ON CONFLICT (key_hash) DO NOTHING",
              {keyHash, now});
    });
}

void PostgresStore::createServerCode(const std::string& codeHash, const std::string& keyHash, UnixSeconds expiresAt) {
    transaction([&](Connection& c) {
        c.run("INSERT INTO server_codes (code_hash, key_hash, expires_at, used) VALUES ($1, $2, $3, 0)",
              {codeHash, keyHash, expiresAt});
    });
}

std::optional<std::string> PostgresStore::consumeServerCode(const std::string& codeHash, UnixSeconds now) {
    return transaction([&](Connection& c) -> std::optional<std::string> {
        // Checking and marking happen in one statement, so a code works once even when two
        // requests bring it together: the second waits for the row, then finds used = 1. A code
        // whose expires_at equals now is already expired. Unknown, used and expired codes all give
        // the same empty answer.
        Result result = c.run("UPDATE server_codes SET used = 1 WHERE code_hash = $1 AND used = 0 AND expires_at > $2"
                              " RETURNING key_hash",
                              {codeHash, now});
        if (result.rows() == 0) return std::nullopt;
        return result.text(0, 0);
    });
}

std::optional<std::string> PostgresStore::accountOfGamePlayer(const std::string& keyHash, const Account& newAccount) {
    return transaction([&](Connection& c) -> std::optional<std::string> {
        // The row lock makes a second device signing in at the same moment wait, then see the link.
        Result player = c.run("SELECT account_id FROM game_players WHERE key_hash = $1 FOR UPDATE", {keyHash});
        // The player must have been registered first. Empty means an unknown key, not a player
        // without an account.
        if (player.rows() == 0) return std::nullopt;
        // An existing link wins and newAccount is dropped unused, so the caller must go on with
        // the returned id and not with the one it passed in.
        if (auto linked = player.optionalText(0, 0)) return linked;
        // The account and its link are written in one transaction, so a failure in between leaves
        // no account that nobody can reach.
        c.run("INSERT INTO accounts (id, email, password_hash, created_at) VALUES ($1, $2, $3, $4)",
              {newAccount.id, newAccount.email, newAccount.passwordHash, newAccount.createdAt});
        c.run("UPDATE game_players SET account_id = $1 WHERE key_hash = $2", {newAccount.id, keyHash});
        return newAccount.id;
    });
}

// --- sessions

namespace {

template <class Connection>
std::optional<Session> readSession(Connection& c, const char* where, const std::string& value) {
    // A column name cannot be bound as a parameter, so it is joined into the text. It must be a
    // constant from the code; the value from outside goes through $1.
    Result result = c.run(std::string("SELECT id_token_hash, refresh_token_hash, account_id, id_expires_at,"
                                      " refresh_expires_at FROM sessions WHERE ") + where + " = $1",
                          {value});
    if (result.rows() == 0) return std::nullopt;
    return Session{result.text(0, 0), result.text(0, 1), result.text(0, 2), result.number(0, 3), result.number(0, 4)};
}

template <class Connection>
void insertSession(Connection& c, const Session& s) {
    c.run("INSERT INTO sessions (id_token_hash, refresh_token_hash, account_id, id_expires_at, refresh_expires_at)"
          " VALUES ($1, $2, $3, $4, $5)",
          {s.idTokenHash, s.refreshTokenHash, s.accountId, s.idExpiresAt, s.refreshExpiresAt});
}

}  // namespace

void PostgresStore::createSession(const Session& session) {
    transaction([&](Connection& c) { insertSession(c, session); });
}

std::optional<Session> PostgresStore::findSessionByIdToken(const std::string& idTokenHash) {
    return read([&](Connection& c) { return readSession(c, "id_token_hash", idTokenHash); });
}

std::optional<Session> PostgresStore::findSessionByRefreshToken(const std::string& refreshTokenHash) {
    return read([&](Connection& c) { return readSession(c, "refresh_token_hash", refreshTokenHash); });
}

bool PostgresStore::replaceSession(const std::string& oldRefreshHash, const Session& next) {
    // The old session goes only if the new one is saved: should the insert fail, the rollback
    // brings the deleted row back and the old refresh token still works. Both old tokens are in
    // that one row, so they end together.
    return transaction([&](Connection& c) {
        // Two refreshes racing: the second waits on the row the first deletes, then finds nothing.
        if (c.run("DELETE FROM sessions WHERE refresh_token_hash = $1", {oldRefreshHash}).changed() == 0) return false;
        insertSession(c, next);
        return true;
    });
}

bool PostgresStore::deleteSession(const std::string& idTokenHash) {
    return transaction([&](Connection& c) {
        return c.run("DELETE FROM sessions WHERE id_token_hash = $1", {idTokenHash}).changed() > 0;
    });
}

int PostgresStore::deleteExpired(UnixSeconds now) {
    // The session stays until its refresh token runs out, even though its id token expires
    // earlier, since refreshing still needs the row. Codes go as soon as they are used. The answer
    // is the sum of both deletions.
    return transaction([&](Connection& c) {
        return c.run("DELETE FROM sessions WHERE refresh_expires_at <= $1", {now}).changed() +
               c.run("DELETE FROM server_codes WHERE used = 1 OR expires_at <= $1", {now}).changed();
    });
}

// --- records

std::optional<std::string> PostgresStore::getRecord(RecordSet set, const std::string& accountId) {
    return read([&](Connection& c) -> std::optional<std::string> {
        // The table name depends on the set and, like any identifier, cannot be bound; it comes
        // from the schema and not from the request.
        Result result = c.run(std::string("SELECT record FROM ") + schema::recordTable(set) + " WHERE account_id = $1", {accountId});
        if (result.rows() == 0) return std::nullopt;
        return result.text(0, 0);
    });
}

bool PostgresStore::createRecord(RecordSet set, const std::string& accountId, const std::string& recordJson,
                                 UnixSeconds now) {
    // An existing record is left as it is and the answer is false. $3 is used twice, so a new
    // record starts with equal creation and update times.
    return transaction([&](Connection& c) {
        return c.run(std::string("INSERT INTO ") + schema::recordTable(set) +
                         " (account_id, record, created_at, updated_at) VALUES ($1, $2, $3, $3)"
                         " ON CONFLICT (account_id) DO NOTHING",
                     {accountId, recordJson, now})
                   .changed() == 1;
    });
}

bool PostgresStore::updateRecordField(RecordSet set, const std::string& accountId, const std::string& key,
                                      const std::string& valueJson, UnixSeconds now) {
    return transaction([&](Connection& c) {
        // Locked until the commit, so two updates of different keys both survive.
        Result current = c.run(std::string("SELECT record FROM ") + schema::recordTable(set) + " WHERE account_id = $1 FOR UPDATE",
                               {accountId});
        if (current.rows() == 0) return false;
        // The new text is made here from the one just read and written back whole, so it must stay
        // in the same transaction as the locked read above.
        c.run(std::string("UPDATE ") + schema::recordTable(set) + " SET record = $1, updated_at = $2 WHERE account_id = $3",
              {storejson::setRecordField(current.text(0, 0), key, valueJson), now, accountId});
        return true;
    });
}

// --- remote configuration

void PostgresStore::setConfig(const std::string& key, const std::string& value, UnixSeconds now) {
    transaction([&](Connection& c) {
        // One statement both adds and replaces, so two programs setting the same new key at once
        // do not fail; the later one's value stays.
        c.run("INSERT INTO config (key, value, updated_at) VALUES ($1, $2, $3)"
              " ON CONFLICT (key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
              {key, value, now});
    });
}

bool PostgresStore::unsetConfig(const std::string& key) {
    return transaction([&](Connection& c) { return c.run("DELETE FROM config WHERE key = $1", {key}).changed() > 0; });
}

std::vector<std::pair<std::string, std::string>> PostgresStore::listConfig() {
    return read([](Connection& c) {
        // "C" compares bytes, whatever the database's own collation.
        Result result = c.run("SELECT key, value FROM config ORDER BY key COLLATE \"C\"");
        std::vector<std::pair<std::string, std::string>> values;
        for (int row = 0; row < result.rows(); ++row) values.emplace_back(result.text(row, 0), result.text(row, 1));
        return values;
    });
}

// --- analytics

InsertResult PostgresStore::insertEvents(const std::string& installation, const std::vector<AnalyticsEvent>& events,
                                         UnixSeconds receivedAt) {
    return transaction([&](Connection& c) {
        // Declared inside the lambda, so the counts start from zero again when the batch is
        // repeated after a lost connection.
        InsertResult result;
        for (const auto& event : events) {
            // The installation and the event id together mark an event, so a batch can be sent
            // again: if three of four events are stored already, the answer is 1 accepted and 3
            // duplicates. An id repeated within one batch counts as a duplicate too. All rows are
            // committed together or not at all.
            int added = c.run("INSERT INTO analytics_events"
                              " (installation, event_id, name, client_time_ms, params, received_at)"
                              " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (installation, event_id) DO NOTHING",
                              {installation, event.id, event.name, event.clientTimeMs,
                               storejson::encodeParams(event.params), receivedAt})
                            .changed();
            (added == 1 ? result.accepted : result.duplicates)++;
        }
        return result;
    });
}

std::vector<StoredEvent> PostgresStore::eventsNamed(const std::vector<std::string>& names) {
    // Without names the statement below would refer to $1 with nothing bound to it.
    if (names.empty()) return {};
    std::string sql = "SELECT installation, event_id, name, client_time_ms, params, received_at FROM analytics_events"
                      " WHERE name IN ($1";
    // Only placeholders are added to the text, for two names "IN ($1, $2)"; the names themselves
    // are bound when it runs.
    for (std::size_t i = 2; i <= names.size(); ++i) sql += ", $" + std::to_string(i);
    // Events of one batch share received_at, so arrival decides the order among them.
    sql += ") ORDER BY received_at, arrival";
    return read([&](Connection& c) {
        Result result = c.run(sql, names);
        std::vector<StoredEvent> stored;
        stored.reserve(static_cast<std::size_t>(result.rows()));
        for (int row = 0; row < result.rows(); ++row) {
            // Reads by position, in the order of the SELECT list above; the two must change
            // together.
            stored.push_back(StoredEvent{
                result.text(row, 0),
                AnalyticsEvent{result.text(row, 1), result.text(row, 2), result.number(row, 3),
                               storejson::decodeParams(result.text(row, 4))},
                result.number(row, 5)});
        }
        return stored;
    });
}

// --- failed sign-ins

int PostgresStore::addSignInFailure(const std::string& scope, UnixSeconds now, UnixSeconds window) {
    return transaction([&](Connection& c) {
        // The window includes its first second: with now 1000 and a window of 900, since is 100,
        // so a failure at 100 still counts and one at 99 is deleted.
        const UnixSeconds since = now - window;
        c.run("DELETE FROM sign_in_failures WHERE scope = $1 AND failed_at < $2", {scope, since});
        // Added before the count, so the answer includes this failure and is at least 1 for a
        // window that is not negative.
        c.run("INSERT INTO sign_in_failures (scope, failed_at) VALUES ($1, $2)", {scope, now});
        return static_cast<int>(
            c.run("SELECT COUNT(*) FROM sign_in_failures WHERE scope = $1 AND failed_at >= $2", {scope, since})
                .number(0, 0));
    });
}

int PostgresStore::countSignInFailures(const std::string& scope, UnixSeconds since) {
    return read([&](Connection& c) {
        // Uses the same bound as addSignInFailure, failed_at >= since, so both agree on what lies
        // within the window. Older rows may still be there and are passed over, since this call
        // deletes nothing.
        return static_cast<int>(
            c.run("SELECT COUNT(*) FROM sign_in_failures WHERE scope = $1 AND failed_at >= $2", {scope, since})
                .number(0, 0));
    });
}

void PostgresStore::clearSignInFailures(const std::string& scope) {
    // Forgets every failure of the scope, whatever its age; a scope without any is no error.
    transaction([&](Connection& c) { c.run("DELETE FROM sign_in_failures WHERE scope = $1", {scope}); });
}

}  // namespace territory::server
