// Accounts, game-services players with their one-time codes, and sessions, on both stores.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "support/TestStores.h"

namespace territory::server::test {
namespace {

// Checks the store's own promises, below the service: what a call keeps, what a repeat of it
// answers, and that of several threads doing the same thing one wins. The store does not read a
// clock here; the caller passes the time, so expiry is tested with small plain numbers. Rows
// depend on each other, so the fixtures first create the account that sessions belong to, or
// register the player that codes are issued for. The helpers fill the remaining fields with fixed
// values that the tests can predict.
Account account(const std::string& id, std::optional<std::string> email = std::nullopt) {
    std::optional<std::string> hash;
    // A password hash goes with an e-mail only; without one both stay empty, as for a player who
    // came through game services.
    if (email) hash = "$argon2id$v=19$hash";
    return Account{id, std::move(email), std::move(hash), 1000};
}

// Token hashes are derived from the name, so session "one" is found by "id-one" and "refresh-one".
// The id token ends at 1000 + 3600 = 4600 and the refresh token at 5000 unless given.
Session session(const std::string& name, const std::string& accountId, UnixSeconds refreshExpiresAt = 5000) {
    return Session{"id-" + name, "refresh-" + name, accountId, 1000 + 3600, refreshExpiresAt};
}

class AccountsTest : public EveryStoreTest {};

TEST_P(AccountsTest, AnAccountIsFoundByIdAndByEmailWithEveryField) {
    ASSERT_TRUE(store().createAccount(Account{"u_a", "ann@example.com", "$argon2id$v=19$ann", 1234}));
    ASSERT_TRUE(store().createAccount(account("u_game")));  // a game-services account: no e-mail, no password

    // Both lookups must give the same complete row, so they share one set of checks.
    for (const auto& found : {store().findAccount("u_a"), store().findAccountByEmail("ann@example.com")}) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id, "u_a");
        EXPECT_EQ(found->email, "ann@example.com");
        EXPECT_EQ(found->passwordHash, "$argon2id$v=19$ann");
        EXPECT_EQ(found->createdAt, 1234);
    }
    auto game = store().findAccount("u_game");
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->email);
    EXPECT_FALSE(game->passwordHash);
    EXPECT_FALSE(store().findAccount("u_nobody"));
    EXPECT_FALSE(store().findAccountByEmail("nobody@example.com"));
}

TEST_P(AccountsTest, AnEmailBelongsToOneAccount) {
    ASSERT_TRUE(store().createAccount(account("u_first", "same@example.com")));
    // A taken e-mail is reported as false, not thrown, and the next check makes sure that no
    // half-made account remains.
    EXPECT_FALSE(store().createAccount(account("u_second", "same@example.com")));
    EXPECT_FALSE(store().findAccount("u_second"));
    EXPECT_EQ(store().findAccountByEmail("same@example.com")->id, "u_first");
    // Accounts without an e-mail never collide.
    EXPECT_TRUE(store().createAccount(account("u_game1")));
    EXPECT_TRUE(store().createAccount(account("u_game2")));
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(AccountsTest);

// Codes can be stored only for a registered player, so each test starts with one under "key-hash".
class GamePlayersTest : public EveryStoreTest {
protected:
    void SetUp() override {
        EveryStoreTest::SetUp();
        if (IsSkipped()) return;
        store().registerGamePlayer("key-hash", 100);
    }
};

TEST_P(GamePlayersTest, ACodeIsTakenOnce) {
    store().createServerCode("code", "key-hash", 400);
    // The code expires at 400, which makes 399 the last second it is good for.
    EXPECT_EQ(store().consumeServerCode("code", 399), "key-hash");
    // The same time as before, so the only reason left is that the code was taken.
    EXPECT_FALSE(store().consumeServerCode("code", 399));
}

TEST_P(GamePlayersTest, AFailedTakeLeavesTheCodeAsItWas) {
    store().createServerCode("code", "key-hash", 400);
    struct Case {
        const char* what;
        const char* code;
        UnixSeconds now;
    };
    // At 400 the code is already expired: the expiry itself is outside the valid time.
    for (const Case& failing : {Case{"unknown code", "other", 100}, Case{"at its expiry", "code", 400},
                                Case{"after its expiry", "code", 401}}) {
        EXPECT_FALSE(store().consumeServerCode(failing.code, failing.now)) << failing.what;
    }
    // The clock the caller passes is its own: the same code is still good at a time before its expiry.
    EXPECT_EQ(store().consumeServerCode("code", 300), "key-hash");
}

TEST_P(GamePlayersTest, ACodeNeedsARegisteredPlayerAndTheErrorQuotesNoValue) {
    try {
        // Names that are easy to search for in the error text, as the checks below do.
        store().createServerCode("code-hash-value", "never-registered-key", 400);
        ADD_FAILURE() << "a code for a player that is not registered was stored";
    } catch (const StoreError& error) {
        // The message goes to the server's log.
        EXPECT_EQ(std::string(error.what()).find("never-registered-key"), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find("code-hash-value"), std::string::npos) << error.what();
    }
    // The failed call must not have left the code behind either.
    EXPECT_FALSE(store().consumeServerCode("code-hash-value", 100));
}

TEST_P(GamePlayersTest, APlayerGetsOneAccountAndKeepsIt) {
    // The account passed in is only a candidate: the store creates it when the player has none
    // yet, and otherwise returns the id already linked.
    EXPECT_FALSE(store().accountOfGamePlayer("never-registered", account("u_x")));
    EXPECT_FALSE(store().findAccount("u_x")) << "no account for a player that is not registered";

    EXPECT_EQ(store().accountOfGamePlayer("key-hash", account("u_first")), "u_first");
    EXPECT_TRUE(store().findAccount("u_first"));
    store().registerGamePlayer("key-hash", 200);  // the same player asking for a code again
    // The second candidate is dropped and leaves no account, even after the player was registered
    // again.
    EXPECT_EQ(store().accountOfGamePlayer("key-hash", account("u_second")), "u_first");
    EXPECT_FALSE(store().findAccount("u_second"));
}

// The store's first calls open its connections one by one, which keeps racers apart: the later rounds,
// with every connection open, are the real races.
constexpr int kRounds = 5;
// Also the count of the latch below, so it must equal the number of threads started; with fewer
// threads they would wait forever.
constexpr int kRacers = 8;

// Runs race(i) for i = 0 .. kRacers-1 on as many threads, let go together.
template <class Race>
void raceTogether(Race race) {
    // Holds every thread until the last one has arrived, so that the calls overlap as much as
    // possible.
    std::latch ready(kRacers);
    std::vector<std::thread> racers;
    for (int i = 0; i < kRacers; ++i) {
        // i is copied because the loop goes on changing it while the thread runs. The rest is
        // taken by reference, which holds because all threads are joined before this function
        // returns.
        racers.emplace_back([&, i] {
            ready.arrive_and_wait();
            race(i);
        });
    }
    for (auto& racer : racers) racer.join();
}

TEST_P(GamePlayersTest, DevicesSigningInAtOnceEndWithOneAccount) {
    for (int round = 0; round < kRounds; ++round) {
        const std::string key = "key-" + std::to_string(round);
        // A different id for each round and racer, so that afterwards one can tell whose candidate
        // became the account.
        auto candidate = [&](int i) { return "u_" + std::to_string(round) + "_" + std::to_string(i); };
        store().registerGamePlayer(key, 100);
        // Given its full size beforehand, so each thread writes only to its own element and no
        // lock is needed.
        std::vector<std::optional<std::string>> linked(kRacers);
        raceTogether([&](int i) { linked[i] = store().accountOfGamePlayer(key, account(candidate(i))); });

        // One distinct value means that all racers got the same answer. That could also be "no
        // account" for all of them, which the check on linked[0] rules out.
        std::set<std::optional<std::string>> distinct(linked.begin(), linked.end());
        ASSERT_EQ(distinct.size(), 1u) << "round " << round;
        ASSERT_TRUE(linked[0]);
        int made = 0;
        // The losing candidates must not remain as accounts that no player is linked to.
        for (int i = 0; i < kRacers; ++i) made += store().findAccount(candidate(i)) ? 1 : 0;
        EXPECT_EQ(made, 1) << "round " << round;
    }
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(GamePlayersTest);

class SessionsTest : public EveryStoreTest {
protected:
    void SetUp() override {
        EveryStoreTest::SetUp();
        if (IsSkipped()) return;
        // The account that every session in these tests belongs to.
        ASSERT_TRUE(store().createAccount(account("u_a", "a@example.com")));
    }
};

TEST_P(SessionsTest, ASessionIsFoundByEitherToken) {
    store().createSession(session("one", "u_a"));
    for (const auto& found : {store().findSessionByIdToken("id-one"), store().findSessionByRefreshToken("refresh-one")}) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->idTokenHash, "id-one");
        EXPECT_EQ(found->refreshTokenHash, "refresh-one");
        EXPECT_EQ(found->accountId, "u_a");
        EXPECT_EQ(found->idExpiresAt, 4600);
        EXPECT_EQ(found->refreshExpiresAt, 5000);
    }
    // Each lookup knows only its own kind of token, so one kind cannot stand in for the other.
    EXPECT_FALSE(store().findSessionByIdToken("refresh-one")) << "a token of the other kind";
    EXPECT_FALSE(store().findSessionByRefreshToken("id-one"));
}

TEST_P(SessionsTest, ARefreshTokenReplacesItsSessionOnce) {
    store().createSession(session("old", "u_a"));
    // The old session ends and the new one begins in a single call, keyed by the old refresh
    // token.
    EXPECT_TRUE(store().replaceSession("refresh-old", session("new", "u_a")));
    EXPECT_FALSE(store().findSessionByIdToken("id-old"));
    EXPECT_FALSE(store().findSessionByRefreshToken("refresh-old"));
    EXPECT_TRUE(store().findSessionByIdToken("id-new"));

    // The old token is spent, so the call answers false and must not store the session offered
    // with it.
    EXPECT_FALSE(store().replaceSession("refresh-old", session("again", "u_a")));
    EXPECT_FALSE(store().findSessionByIdToken("id-again"));
    EXPECT_TRUE(store().findSessionByRefreshToken("refresh-new"));
}

TEST_P(SessionsTest, RacingRefreshesOfOneTokenLetOneWin) {
    for (int round = 0; round < kRounds; ++round) {
        const std::string old = "old" + std::to_string(round);
        auto next = [&](int i) { return std::to_string(round) + "_" + std::to_string(i); };
        store().createSession(session(old, "u_a"));
        // Atomic because all racers add to it at once.
        std::atomic<int> won{0};
        raceTogether([&](int i) { won += store().replaceSession("refresh-" + old, session(next(i), "u_a")) ? 1 : 0; });
        EXPECT_EQ(won.load(), 1) << "round " << round;
        // The number of wins alone would not show a loser that had stored its session anyway, so
        // the sessions are counted too.
        int sessions = 0;
        for (int i = 0; i < kRacers; ++i) sessions += store().findSessionByIdToken("id-" + next(i)) ? 1 : 0;
        EXPECT_EQ(sessions, 1) << "round " << round;
    }
}

TEST_P(SessionsTest, SigningOutEndsTheSessionOnce) {
    store().createSession(session("one", "u_a"));
    store().createSession(session("two", "u_a"));
    EXPECT_TRUE(store().deleteSession("id-one"));
    EXPECT_FALSE(store().deleteSession("id-one"));
    EXPECT_FALSE(store().findSessionByRefreshToken("refresh-one"));
    EXPECT_TRUE(store().findSessionByIdToken("id-two")) << "another device's session stays";
}

TEST_P(SessionsTest, ExpiredSessionsAndSpentCodesAreSweptAway) {
    // With the sweep at 200, refresh expiries of 150, 200 and 201 lie before, at and after it. All
    // three id tokens last until 4600, so the refresh expiry is what decides.
    store().createSession(session("ended", "u_a", 150));
    store().createSession(session("at-now", "u_a", 200));
    store().createSession(session("live", "u_a", 201));
    store().registerGamePlayer("key-hash", 100);
    store().createServerCode("used", "key-hash", 1000);
    // Spent well before its expiry at 1000, so the sweep can remove it only for having been used.
    ASSERT_TRUE(store().consumeServerCode("used", 100));
    store().createServerCode("expired", "key-hash", 200);
    store().createServerCode("live", "key-hash", 201);

    // Two sessions, "ended" and "at-now", and two codes, "used" and "expired", make 4.
    EXPECT_EQ(store().deleteExpired(200), 4);
    EXPECT_FALSE(store().findSessionByIdToken("id-ended"));
    EXPECT_FALSE(store().findSessionByIdToken("id-at-now"));
    EXPECT_TRUE(store().findSessionByIdToken("id-live"));
    EXPECT_EQ(store().consumeServerCode("live", 200), "key-hash");
    // Taking a code only marks it; the row stays until the next sweep, which counts it here.
    EXPECT_EQ(store().deleteExpired(200), 1) << "the code just used";
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(SessionsTest);

}  // namespace
}  // namespace territory::server::test
