// The store in one SQLite file (WAL), the server's default. Connections come from a small pool so the
// HTTP server's threads read at once; writes in this process take turns on a mutex before SQLite's own
// lock, and other processes on the same file (an operator's command) wait on busy_timeout.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/Store.h"

struct sqlite3;

namespace territory::server {

class SqliteStore final : public IStore {
public:
    // Opens (or creates) the file; throws StoreError when it cannot.
    explicit SqliteStore(std::string path);
    // Checkpoints the WAL into the file and closes every connection.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void migrate() override;
    bool ping() override;

    bool createAccount(const Account& account) override;
    std::optional<Account> findAccount(const std::string& id) override;
    std::optional<Account> findAccountByEmail(const std::string& email) override;

    void registerGamePlayer(const std::string& keyHash, UnixSeconds now) override;
    void createServerCode(const std::string& codeHash, const std::string& keyHash, UnixSeconds expiresAt) override;
    std::optional<std::string> consumeServerCode(const std::string& codeHash, UnixSeconds now) override;
    std::optional<std::string> accountOfGamePlayer(const std::string& keyHash, const Account& newAccount) override;

    void createSession(const Session& session) override;
    std::optional<Session> findSessionByIdToken(const std::string& idTokenHash) override;
    std::optional<Session> findSessionByRefreshToken(const std::string& refreshTokenHash) override;
    bool replaceSession(const std::string& oldRefreshHash, const Session& next) override;
    bool deleteSession(const std::string& idTokenHash) override;
    int deleteExpired(UnixSeconds now) override;

    std::optional<std::string> getRecord(RecordSet set, const std::string& accountId) override;
    bool createRecord(RecordSet set, const std::string& accountId, const std::string& recordJson,
                      UnixSeconds now) override;
    bool updateRecordField(RecordSet set, const std::string& accountId, const std::string& key,
                           const std::string& valueJson, UnixSeconds now) override;

    void setConfig(const std::string& key, const std::string& value, UnixSeconds now) override;
    bool unsetConfig(const std::string& key) override;
    std::vector<std::pair<std::string, std::string>> listConfig() override;

    InsertResult insertEvents(const std::string& installation, const std::vector<AnalyticsEvent>& events,
                              UnixSeconds receivedAt) override;
    std::vector<StoredEvent> eventsNamed(const std::vector<std::string>& names) override;

    int addSignInFailure(const std::string& scope, UnixSeconds now, UnixSeconds window) override;
    int countSignInFailures(const std::string& scope, UnixSeconds since) override;
    void clearSignInFailures(const std::string& scope) override;

    class Connection;

private:
    class Lease;
    Lease lease();
    void giveBack(std::unique_ptr<Connection> connection);
    // Runs work(connection) in one BEGIN IMMEDIATE transaction; rolls back when it throws.
    template <class Work>
    auto write(Work&& work);

    std::string path_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex writeMutex_;
};

}  // namespace territory::server
