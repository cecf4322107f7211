// Opening stores, migrating them, reopening them, hostile values, many writers at once and a broken
// PostgreSQL connection.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/PgCluster.h"
#include "support/TempFolder.h"
#include "support/TestStores.h"

namespace territory::server::test {
namespace {

using nlohmann::json;

// These tests open real databases by argument and check what survives reopening, concurrent use
// and lost connections. The parameterised ones keep one database argument per test in db_, and
// each call of open() makes another store on it, which stands for a restart or a second process.
// Work done in threads is joined before the results are counted. The tests that need PostgreSQL
// alone skip themselves when it is unavailable.
TEST(OpenStore, RefusesAnythingButSqliteAndPostgresql) {
    // The prefix is case-sensitive and must be followed by a path, and an in-memory SQLite
    // database is refused too. The exception type separates a malformed argument from a database
    // that cannot be opened, which gives StoreError.
    for (const char* db : {"mysql://x", "sqlite:", "sqlite", "", "SQLITE:x.db", "postgresql:x", "sqlite::memory:", "x.db"})
        EXPECT_THROW(openStore(db), std::invalid_argument) << db;
}

TEST(OpenStore, SaysWhenTheDatabaseCannotBeReached) {
    // All three are well formed, so they pass the argument check and fail only on opening: a
    // folder that does not exist, and a port where no server is expected.
    for (const char* db : {"sqlite:/nonexistent-folder/territory.db", "postgresql://territory@127.0.0.1:1/none",
                           "postgres://territory@127.0.0.1:1/none"})
        EXPECT_THROW(openStore(db), StoreError) << db;
}

class StoreLifecycleTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        db_ = freshDbArgument(GetParam());
    }
    // Every call migrates, so migrate must accept a database that already has the schema, and must
    // do so while other stores are using it.
    std::unique_ptr<IStore> open() {
        auto store = openStore(db_);
        store->migrate();
        return store;
    }
    std::string db_;
};

TEST_P(StoreLifecycleTest, CommittedWritesSurviveClosingAndMigratingAgain) {
    {
        // The inner scope destroys this store before the file is examined and the database opened
        // again.
        auto store = open();
        ASSERT_TRUE(store->createAccount(Account{"u_a", "a@example.com", "hash", 5}));
        ASSERT_TRUE(store->createRecord(RecordSet::Users, "u_a", R"({"coins":3})", 6));
        ASSERT_TRUE(store->updateRecordField(RecordSet::Users, "u_a", "coins", "4", 7));
        store->setConfig("interstitial_spacing", "90", 8);
        store->insertEvents("device", {AnalyticsEvent{"e1", "level_start", 9, {{"level", "1"}}}}, 10);
    }
    if (GetParam() == StoreKind::Sqlite) {
        // Closing folds the write-ahead log back into the database file.
        const std::filesystem::path wal = db_.substr(7) + "-wal";
        EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
    }
    auto store = open();
    // open() has already migrated, so this is the third run on the same database, and the second
    // on this connection.
    store->migrate();
    EXPECT_EQ(store->findAccountByEmail("a@example.com")->id, "u_a");
    // 4 rather than 3 shows that the later update was kept, not just the creation.
    EXPECT_EQ(json::parse(*store->getRecord(RecordSet::Users, "u_a")), json({{"coins", 4}}));
    EXPECT_EQ(store->listConfig(), (std::vector<std::pair<std::string, std::string>>{{"interstitial_spacing", "90"}}));
    EXPECT_EQ(store->eventsNamed({"level_start"}).size(), 1u);
}

TEST_P(StoreLifecycleTest, ServersStartingTogetherMigrateOneSchema) {
    constexpr int kServers = 4;
    std::vector<std::thread> servers;
    std::atomic<int> failures{0};
    for (int i = 0; i < kServers; ++i) {
        servers.emplace_back([&] {
            // An exception leaving a thread's function would end the whole test program, so it is
            // caught and reported here.
            try {
                // The store returned is dropped at once; only opening and migrating at the same
                // time matters.
                open();
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& server : servers) server.join();
    EXPECT_EQ(failures.load(), 0);
    // One more open, followed by a write, shows that the schema left by the race can be used.
    EXPECT_TRUE(open()->createAccount(Account{"u_a", std::nullopt, std::nullopt, 1}));
}

TEST_P(StoreLifecycleTest, AnOperatorsCommandMigratesBesideARunningServersHousekeeping) {
    auto server = open();
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    // The running server keeps deleting expired sessions and codes (two tables in one transaction)
    // while the operator's commands open the same database, each migrating it first.
    std::thread housekeeping([&] {
        int round = 0;
        while (!done) {
            // A new number each round keeps ids, keys and codes distinct, so no round fails on a
            // duplicate.
            const std::string n = std::to_string(round++);
            try {
                server->createAccount(Account{"u_" + n, std::nullopt, std::nullopt, 1});
                server->registerGamePlayer("key" + n, 1);
                server->createServerCode("code" + n, "key" + n, 2);
                server->createSession(Session{"id" + n, "refresh" + n, "u_" + n, 2, 2});
                // The code and the session made above expire at 2, so a cleanup at 5 has rows to
                // delete from both tables in each round.
                server->deleteExpired(5);
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
            // A breath between rounds, as a real server has: SQLite's waiting writer is not served in
            // turn, and a loop writing without a pause could keep it out for the whole busy timeout.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int command = 0; command < 20; ++command) {
        try {
            // The temporary store lives until the end of this statement, so each of the 20
            // commands opens, migrates, writes and closes.
            open()->setConfig("k", std::to_string(command), 3);
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
    }
    // Must be set before the join, or the housekeeping loop would never end.
    done = true;
    housekeeping.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_P(StoreLifecycleTest, HostileTextIsStoredAndReadBackUnchanged) {
    // The samples cover quotes, backslashes, multi-byte characters, LIKE wildcards, placeholder
    // spellings and control characters, each of which could be changed or interpreted if text were
    // pasted into a statement.
    const std::vector<std::string> hostile{
        "O'Brien",   "'; DROP TABLE accounts; --", "\"double\" `back` quotes", "back\\slash \\x27",
        "Ünïcødé ✓ 日本語 🚀", "%_ LIKE *?", "$1 $2 ?1 :name @p", "line\nbreak\ttab\r",
    };
    auto store = open();
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        const std::string& text = hostile[i];
        // Adds the current text to any failure message from this round of the loop.
        SCOPED_TRACE(text);
        const std::string id = "u_" + std::to_string(i);
        ASSERT_TRUE(store->createAccount(Account{id, text, text, 1}));
        auto account = store->findAccountByEmail(text);
        ASSERT_TRUE(account);
        EXPECT_EQ(account->passwordHash, text);

        ASSERT_TRUE(store->createRecord(RecordSet::Users, id, json({{"name", text}}).dump(), 1));
        // Here the text is a key, so a store that builds a JSON path from it must quote it. dump()
        // turns the same text into a valid JSON string for the value.
        ASSERT_TRUE(store->updateRecordField(RecordSet::Users, id, text, json(text).dump(), 2));
        EXPECT_EQ(json::parse(*store->getRecord(RecordSet::Users, id)), json({{"name", text}, {text, text}}));

        store->registerGamePlayer(text, 1);
        store->createServerCode(text, text, 100);
        // The code expires at 100 and is consumed at 50, so it is still valid and gives back the
        // player it was made for.
        EXPECT_EQ(store->consumeServerCode(text, 50), text);
        // This player has no account yet, so the one offered is created and its id returned.
        EXPECT_EQ(store->accountOfGamePlayer(text, Account{id + "_game", std::nullopt, std::nullopt, 1}), id + "_game");

        store->createSession(Session{text, text + "/refresh", id, 10, 20});
        EXPECT_EQ(store->findSessionByIdToken(text)->refreshTokenHash, text + "/refresh");

        store->setConfig(text, text, 1);
        EXPECT_EQ(store->insertEvents(text, {AnalyticsEvent{text, text, 1, {{text, text}}}}, 1).accepted, 1);
        auto events = store->eventsNamed({text});
        // Exactly one event must match: a name treated as a pattern, such as the one with % and _,
        // could also find events from earlier rounds.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].installation, text);
        EXPECT_EQ(events[0].event.id, text);
        EXPECT_EQ(events[0].event.params, (std::vector<std::pair<std::string, std::string>>{{text, text}}));

        // Each text is a scope of its own, so its first failure counts as 1.
        EXPECT_EQ(store->addSignInFailure(text, 1, 900), 1);
    }
    auto config = store->listConfig();
    ASSERT_EQ(config.size(), hostile.size());
    // Every key was set to itself, so any change to either side shows as a difference.
    for (const auto& [key, value] : config) EXPECT_EQ(key, value);
    EXPECT_TRUE(store->findAccount("u_0")) << "every table is still there";
}

TEST_P(StoreLifecycleTest, ManyWritersAtOnceLoseNothing) {
    // All writers share this one store, so its own handling of concurrent calls is tested as well
    // as the database's.
    auto store = open();
    constexpr int kWriters = 8;
    constexpr int kEach = 20;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                const std::string name = std::to_string(w) + "_" + std::to_string(i);
                store->createAccount(Account{"u_" + name, name + "@example.com", "hash", 1});
                store->createSession(Session{"id-" + name, "refresh-" + name, "u_" + name, 10, 20});
                store->setConfig("key_" + name, name, 1);
                store->insertEvents("device-" + std::to_string(w), {AnalyticsEvent{name, "level_start", 1, {}}}, 1);
                // The other writes use names of their own; this one has all the threads adding to
                // the same scope, where a lost update would lower the count.
                store->addSignInFailure("address:shared", 1, 900);
            }
        });
    }
    for (auto& writer : writers) writer.join();
    int found = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i) {
            const std::string name = std::to_string(w) + "_" + std::to_string(i);
            // The two lookups give one true or false, so a name adds 1 only if both its account
            // and its session are found. The full total is 8 * 20 = 160.
            found += store->findAccountByEmail(name + "@example.com") && store->findSessionByRefreshToken("refresh-" + name);
        }
    EXPECT_EQ(found, kWriters * kEach);
    EXPECT_EQ(store->listConfig().size(), std::size_t{kWriters * kEach});
    EXPECT_EQ(store->eventsNamed({"level_start"}).size(), std::size_t{kWriters * kEach});
    EXPECT_EQ(store->countSignInFailures("address:shared", 0), kWriters * kEach);
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(StoreLifecycleTest);

TEST(PostgresStore, OpensEitherSpellingOfTheUri) {
    if (auto reason = unavailableReason(StoreKind::Postgresql)) GTEST_SKIP() << *reason;
    const std::string uri = freshDbArgument(StoreKind::Postgresql);
    // Confirms the prefix before substr(13) cuts off its 13 characters, so the rebuilt URI differs
    // only in the scheme.
    ASSERT_EQ(uri.rfind("postgresql://", 0), 0u);
    EXPECT_TRUE(openStore("postgres://" + uri.substr(13))->ping());
}

// The database dropping the store's connections, as when it restarts: the next calls connect again.
TEST(PostgresStore, ReconnectsAfterTheDatabaseDroppedItsConnection) {
    if (auto reason = unavailableReason(StoreKind::Postgresql)) GTEST_SKIP() << *reason;
    const std::string uri = freshDbArgument(StoreKind::Postgresql);
    // The database name is what follows the last slash; the queries below use it to find the
    // store's connections.
    const std::string database = uri.substr(uri.rfind('/') + 1);
    auto store = openStore(uri);
    store->migrate();
    ASSERT_TRUE(store->createAccount(Account{"u_a", std::nullopt, std::nullopt, 1}));

    // The admin connection goes to another database, so it is not counted among those that must
    // disappear.
    PGconn* admin = PQconnectdb(PgCluster::shared().uriOf("postgres").c_str());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
    // Ends the sessions on the test database and waits until none is listed. pg_terminate_backend
    // only sends a signal, so returning at once could let the next store call run before its
    // connection is really gone.
    auto dropConnections = [&] {
        const char* values[] = {database.c_str()};
        PQclear(PQexecParams(admin,
                             "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1"
                             " AND pid <> pg_backend_pid()",
                             1, nullptr, values, nullptr, nullptr, 0));
        // Up to 100 checks 20 ms apart, so about 2 seconds before the test reports a failure.
        for (int wait = 0; wait < 100; ++wait) {
            PGresult* left = PQexecParams(admin, "SELECT count(*) FROM pg_stat_activity WHERE datname = $1", 1, nullptr,
                                          values, nullptr, nullptr, 0);
            const bool gone = std::string(PQgetvalue(left, 0, 0)) == "0";
            PQclear(left);
            if (gone) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the connections did not end";
    };

    // The connections are dropped twice so that both a read and a write are the first call to meet
    // a dead connection.
    dropConnections();
    EXPECT_TRUE(store->findAccount("u_a"));
    dropConnections();
    EXPECT_TRUE(store->createAccount(Account{"u_b", std::nullopt, std::nullopt, 1}));
    EXPECT_TRUE(store->findAccount("u_b"));
    PQfinish(admin);
}

}  // namespace
}  // namespace territory::server::test
