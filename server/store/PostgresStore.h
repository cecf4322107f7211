// The store in a PostgreSQL database, for several servers sharing one database. Connections come from a
// pool; a connection found broken is reset once and the call tried again before StoreError is thrown.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/Store.h"


namespace territory::server {

class PostgresStore final : public IStore {
public:
    // Connects to the libpq URI; throws StoreError when it cannot.
    explicit PostgresStore(std::string uri);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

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
    // Runs work(connection) in one transaction; rolls back when it throws, and runs it once more on a
    // fresh connection when the first one broke before the commit was sent.
    template <class Work>
    auto transaction(Work&& work);
    // Runs a work of one statement that changes nothing, outside a transaction, again once on a fresh
    // connection when the first one broke.
    template <class Work>
    auto read(Work&& work);

    std::string uri_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace territory::server
