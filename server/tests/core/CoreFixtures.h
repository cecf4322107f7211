// What the service and HTTP tests share: a clock the test moves, a valid record, and a store that
// can be made to fail like a lost database.
#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "store/Store.h"

namespace territory::server::test {

// 2026-01-01 00:00:00 UTC, moved by the tests.
class TestClock {
public:
    UnixSeconds now() const { return now_.load(); }
    void advance(UnixSeconds seconds) { now_ += seconds; }

private:
    // Atomic because the server's worker threads read the time through the Service while the test
    // thread moves it. Time stands still between calls to advance(), so limits can be tested to
    // the second: after advance(3600) now() gives 1767229200.
    std::atomic<UnixSeconds> now_{1767225600};
};

// A whole record as the game creates it for a new player.
inline nlohmann::json sampleRecord() {
    using nlohmann::json;
    // The set of keys matters as much as the values. The HTTP tests add one key or drop one and
    // expect the record to be refused, so a key added to the server's record has to be added here
    // too. Tests that change coins rely on the start value of 250 being different from theirs.
    return json{{"level", 3},        {"coins", 250},
                {"selectedSkin", 1}, {"selectedUnit", 0},
                {"selectedMap", 0},  {"defaultSkin", 1},
                {"skins", json::array({0, 1})},
                {"units", json::array({0})},
                {"maps", json::array({0})},
                {"ads", true},       {"notification", true},
                {"tutorial", false}};
}

// An analytics parameter list: pairs of texts, in order.
inline nlohmann::json eventParams(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // Built as an explicit array because nlohmann::json turns a braced list of pairs that start
    // with a text into an object, which would lose the order and any repeated name. The pair
    // level, 3 becomes [["level","3"]].
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : pairs) list.push_back(nlohmann::json::array({name, value}));
    return list;
}

// Passes every call to a real store until `failing` is set; then every call throws StoreError with a
// message a player must never see. `beforeCall`, when set, runs first (a test holds a request there).
class FailingStore : public IStore {
public:
    explicit FailingStore(IStore& inner) : inner_(inner) {}
    // Atomic so that the test thread can switch the failure on and off while the server's workers
    // are running. Setting it back to false restores the store with its data intact, since the
    // failing calls never reached it.
    std::atomic<bool> failing{false};
    // A plain function without a lock: set or clear it only while no store call can be running. It
    // runs on the thread that makes the call, so blocking in it holds that request and not the
    // test.
    std::function<void()> beforeCall;
    // Tests search answers and log lines for the "secret-path" part of this text, so keep that
    // part if the message changes.
    static constexpr const char* kDetails = "disk I/O error in /var/lib/territory/secret-path.db";

    // Each override uses the comma operator: check() runs to its end first, then the inner call
    // gives the result. When check() throws, the inner store is not touched, so a failed call
    // leaves no half-done write. A new method of IStore needs the same form here, or it would get
    // round the failure switch.
    void migrate() override { check(), inner_.migrate(); }
    bool ping() override { return check(), inner_.ping(); }
    bool createAccount(const Account& a) override { return check(), inner_.createAccount(a); }
    std::optional<Account> findAccount(const std::string& id) override { return check(), inner_.findAccount(id); }
    std::optional<Account> findAccountByEmail(const std::string& e) override {
        return check(), inner_.findAccountByEmail(e);
    }
    void registerGamePlayer(const std::string& k, UnixSeconds now) override { check(), inner_.registerGamePlayer(k, now); }
    void createServerCode(const std::string& c, const std::string& k, UnixSeconds at) override {
        check(), inner_.createServerCode(c, k, at);
    }
    std::optional<std::string> consumeServerCode(const std::string& c, UnixSeconds now) override {
        return check(), inner_.consumeServerCode(c, now);
    }
    std::optional<std::string> accountOfGamePlayer(const std::string& k, const Account& a) override {
        return check(), inner_.accountOfGamePlayer(k, a);
    }
    void createSession(const Session& s) override { check(), inner_.createSession(s); }
    std::optional<Session> findSessionByIdToken(const std::string& h) override {
        return check(), inner_.findSessionByIdToken(h);
    }
    std::optional<Session> findSessionByRefreshToken(const std::string& h) override {
        return check(), inner_.findSessionByRefreshToken(h);
    }
    bool replaceSession(const std::string& h, const Session& s) override { return check(), inner_.replaceSession(h, s); }
    bool deleteSession(const std::string& h) override { return check(), inner_.deleteSession(h); }
    int deleteExpired(UnixSeconds now) override { return check(), inner_.deleteExpired(now); }
    std::optional<std::string> getRecord(RecordSet set, const std::string& id) override {
        return check(), inner_.getRecord(set, id);
    }
    bool createRecord(RecordSet set, const std::string& id, const std::string& r, UnixSeconds now) override {
        return check(), inner_.createRecord(set, id, r, now);
    }
    bool updateRecordField(RecordSet set, const std::string& id, const std::string& k, const std::string& v,
                           UnixSeconds now) override {
        return check(), inner_.updateRecordField(set, id, k, v, now);
    }
    void setConfig(const std::string& k, const std::string& v, UnixSeconds now) override {
        check(), inner_.setConfig(k, v, now);
    }
    bool unsetConfig(const std::string& k) override { return check(), inner_.unsetConfig(k); }
    std::vector<std::pair<std::string, std::string>> listConfig() override { return check(), inner_.listConfig(); }
    InsertResult insertEvents(const std::string& i, const std::vector<AnalyticsEvent>& e, UnixSeconds at) override {
        return check(), inner_.insertEvents(i, e, at);
    }
    std::vector<StoredEvent> eventsNamed(const std::vector<std::string>& n) override {
        return check(), inner_.eventsNamed(n);
    }
    int addSignInFailure(const std::string& s, UnixSeconds now, UnixSeconds w) override {
        return check(), inner_.addSignInFailure(s, now, w);
    }
    int countSignInFailures(const std::string& s, UnixSeconds since) override {
        return check(), inner_.countSignInFailures(s, since);
    }
    void clearSignInFailures(const std::string& s) override { check(), inner_.clearSignInFailures(s); }

private:
    // The hook comes before the flag is read, so a call held in the hook still fails if `failing`
    // is set while it waits. An empty hook is skipped, because calling an empty std::function
    // throws.
    void check() const {
        if (beforeCall) beforeCall();
        if (failing) throw StoreError(kDetails);
    }
    // Not owned: the real store has to outlive this wrapper. Tests may also use that store
    // directly, to look at the data while the wrapper is failing or held.
    IStore& inner_;
};

}  // namespace territory::server::test
