// Where the server keeps everything: accounts, game-services players and their one-time codes,
// sessions, the players' records (and the separate test records), remote configuration values,
// analytics events and failed sign-ins. The server holds no state of its own outside a store, so
// several servers can share one database.
//
// Two stores speak the same schema: SQLite (one file, WAL) and PostgreSQL. Every method is safe to
// call from many threads at once; each is one transaction (all or nothing). Secrets never reach a
// store: tokens, codes and game-services keys arrive as hashes, passwords as Argon2id hashes. Every
// value goes to the database as a bound parameter, never inside SQL text. A database failure throws
// StoreError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace territory::server {

// A failure of the database itself (unreachable, full, broken): the request answers 503 or 500.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Seconds since 1970; the caller's clock (tests move it).
using UnixSeconds = std::int64_t;

struct Account {
    std::string id;                          // "u_" + random letters
    std::optional<std::string> email;        // lower case; none for a game-services account
    std::optional<std::string> passwordHash; // libsodium's Argon2id string; none without a password
    UnixSeconds createdAt = 0;
};

struct Session {
    std::string idTokenHash;       // hashes of the two tokens of one sign-in
    std::string refreshTokenHash;
    std::string accountId;
    UnixSeconds idExpiresAt = 0;
    UnixSeconds refreshExpiresAt = 0;
};

// The players' records and the test twins' records are kept apart.
enum class RecordSet { Users, TestUsers };

struct AnalyticsEvent {
    std::string id;                                           // unique per installation
    std::string name;
    std::int64_t clientTimeMs = 0;
    std::vector<std::pair<std::string, std::string>> params;  // in the order sent
};

struct StoredEvent {
    std::string installation;
    AnalyticsEvent event;
    UnixSeconds receivedAt = 0;
};

struct InsertResult {
    int accepted = 0;
    int duplicates = 0;
};

class IStore {
public:
    virtual ~IStore() = default;

    // Creates the tables and indexes when they are missing (safe to run on every start and from
    // several servers at once).
    virtual void migrate() = 0;
    // Whether the database answers.
    virtual bool ping() = 0;

    // --- accounts
    // False (nothing written) when the e-mail is taken.
    virtual bool createAccount(const Account& account) = 0;
    virtual std::optional<Account> findAccount(const std::string& id) = 0;
    virtual std::optional<Account> findAccountByEmail(const std::string& email) = 0;

    // --- game-services players (known by the hash of their key) and their one-time codes
    // Registers the player when new; keeps its account link when known.
    virtual void registerGamePlayer(const std::string& keyHash, UnixSeconds now) = 0;
    virtual void createServerCode(const std::string& codeHash, const std::string& keyHash, UnixSeconds expiresAt) = 0;
    // Takes a code once: the player's key hash when the code exists, is unused and has not expired at
    // now; the code is then used up. Anything else: nothing (and the code stays as it was).
    virtual std::optional<std::string> consumeServerCode(const std::string& codeHash, UnixSeconds now) = 0;
    // The account of a registered player. When it has none yet, newAccount is created and linked, in
    // the same transaction, so two devices signing in at once end with one account. Returns the
    // linked account's id; nothing when the player is not registered.
    virtual std::optional<std::string> accountOfGamePlayer(const std::string& keyHash, const Account& newAccount) = 0;

    // --- sessions
    virtual void createSession(const Session& session) = 0;
    virtual std::optional<Session> findSessionByIdToken(const std::string& idTokenHash) = 0;
    virtual std::optional<Session> findSessionByRefreshToken(const std::string& refreshTokenHash) = 0;
    // Replaces the session holding oldRefreshHash by next in one step; false (nothing written) when no
    // session holds it any more (a refresh token works once).
    virtual bool replaceSession(const std::string& oldRefreshHash, const Session& next) = 0;
    // Ends the session holding this id token; false when there was none.
    virtual bool deleteSession(const std::string& idTokenHash) = 0;
    // Removes sessions whose refresh token has expired at now, and used or expired codes; returns how
    // many rows went.
    virtual int deleteExpired(UnixSeconds now) = 0;

    // --- the players' records (JSON objects, stored as text)
    virtual std::optional<std::string> getRecord(RecordSet set, const std::string& accountId) = 0;
    // False (nothing written) when the account has a record already.
    virtual bool createRecord(RecordSet set, const std::string& accountId, const std::string& recordJson,
                              UnixSeconds now) = 0;
    // Sets one key of the record to a JSON value (valueJson is JSON text) in one step; false when the
    // account has no record.
    virtual bool updateRecordField(RecordSet set, const std::string& accountId, const std::string& key,
                                   const std::string& valueJson, UnixSeconds now) = 0;

    // --- remote configuration (text values)
    virtual void setConfig(const std::string& key, const std::string& value, UnixSeconds now) = 0;
    // False when the key was not set.
    virtual bool unsetConfig(const std::string& key) = 0;
    // Every value, by key in byte order.
    virtual std::vector<std::pair<std::string, std::string>> listConfig() = 0;

    // --- analytics
    // Stores the events not seen before for this installation (all in one transaction).
    virtual InsertResult insertEvents(const std::string& installation, const std::vector<AnalyticsEvent>& events,
                                      UnixSeconds receivedAt) = 0;
    // Every stored event with one of these names, oldest received first.
    virtual std::vector<StoredEvent> eventsNamed(const std::vector<std::string>& names) = 0;

    // --- failed sign-ins (scope: "account:" + e-mail or "address:" + client address)
    // Records one failure at now; returns the failures of that scope since now - window (this one
    // included), and forgets the scope's failures older than that.
    virtual int addSignInFailure(const std::string& scope, UnixSeconds now, UnixSeconds window) = 0;
    // The failures of that scope since `since`.
    virtual int countSignInFailures(const std::string& scope, UnixSeconds since) = 0;
    virtual void clearSignInFailures(const std::string& scope) = 0;
};

// Opens the store a --db argument names: "sqlite:PATH" (the file is created when missing; WAL) or
// "postgresql://..." / "postgres://..." (a libpq connection URI). Throws StoreError when it cannot
// connect, std::invalid_argument for any other form. Does not migrate.
std::unique_ptr<IStore> openStore(const std::string& db);

}  // namespace territory::server
