/*
 * Turns a store kind into a usable test database, or a skipped test. The fixture's SetUp calls
 * makeFreshStore, which takes its address from freshDbArgument, and that asks unavailableReason
 * first. The PostgreSQL cluster starts only when that kind is first asked about, so SQLite tests
 * never start it.
 */
#include "support/TestStores.h"

#include <atomic>

#include "support/PgCluster.h"
#include "support/TempFolder.h"

namespace territory::server::test {

const std::vector<StoreKind>& allStoreKinds() {
    static const std::vector<StoreKind> kinds{StoreKind::Sqlite, StoreKind::Postgresql};
    return kinds;
}

const char* storeKindName(StoreKind kind) {
    return kind == StoreKind::Sqlite ? "sqlite" : "postgresql";
}

std::optional<std::string> unavailableReason(StoreKind kind) {
    if (kind == StoreKind::Sqlite) return std::nullopt;
    const PgCluster& cluster = PgCluster::shared();
    if (cluster.running()) return std::nullopt;
    return "PostgreSQL tests skipped: " + cluster.whyNotRunning();
}

void skipIfUnavailable(StoreKind kind) {
    if (auto reason = unavailableReason(kind)) GTEST_SKIP() << *reason;
}

std::string freshDbArgument(StoreKind kind) {
    if (auto reason = unavailableReason(kind)) {
        // GTEST_SKIP returns without a value, so it needs a void function and cannot stand here
        // directly.
        skipIfUnavailable(kind);
        return {};
    }
    if (kind == StoreKind::Postgresql) return PgCluster::shared().freshDatabaseUri();
    // One folder for every SQLite file the program makes, removed when it ends.
    static TempFolder folder("territory-sqlite");
    static std::atomic<int> files{0};
    // Counting up before use names the first file store-1.db, the next store-2.db.
    return "sqlite:" + (folder / ("store-" + std::to_string(++files) + ".db")).string();
}

std::unique_ptr<IStore> makeFreshStore(StoreKind kind) {
    std::string db = freshDbArgument(kind);
    // The test is already marked skipped here, so nothing is opened.
    if (db.empty()) return nullptr;
    auto store = openStore(db);
    store->migrate();
    return store;
}

void EveryStoreTest::SetUp() {
    store_ = makeFreshStore(GetParam());
}

}  // namespace territory::server::test
