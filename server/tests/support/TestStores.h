// Running one server test on both stores: the kinds, a fresh migrated store of a kind, the --db argument
// naming a fresh empty database of a kind, and a value-parameterised fixture over both kinds.
//
//   class AccountsTest : public territory::server::test::EveryStoreTest {};
//   TEST_P(AccountsTest, ...) { store().createAccount(...); }
//   TERRITORY_INSTANTIATE_FOR_EVERY_STORE(AccountsTest);
//
// The PostgreSQL runs skip, with the reason, where the throwaway cluster cannot start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "store/Store.h"

namespace territory::server::test {

enum class StoreKind { Sqlite, Postgresql };

// Both kinds, SQLite first.
const std::vector<StoreKind>& allStoreKinds();
// "sqlite" or "postgresql".
const char* storeKindName(StoreKind kind);

// Why stores of this kind cannot be made here (only PostgreSQL ever has a reason); nothing when they can.
std::optional<std::string> unavailableReason(StoreKind kind);
// Marks the running test skipped with the reason when the kind is unavailable. GTEST_SKIP only leaves
// this function: the caller checks IsSkipped() (or the nullptr / empty answer below) and returns.
void skipIfUnavailable(StoreKind kind);

// The --db argument of a fresh, empty (not migrated) database: "sqlite:" + a new file in the program's
// temporary folder, or the URI of a new database t_N in the cluster. Empty after skipping the test
// when the kind is unavailable.
std::string freshDbArgument(StoreKind kind);
// A migrated empty store of that kind; nullptr after skipping the test when the kind is unavailable.
std::unique_ptr<IStore> makeFreshStore(StoreKind kind);

// A test run once per store kind, with a fresh migrated store made before the test body.
class EveryStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    StoreKind kind() const { return GetParam(); }
    IStore& store() { return *store_; }

    std::unique_ptr<IStore> store_;
};

// How gtest prints a kind in a failure message.
inline void PrintTo(StoreKind kind, std::ostream* out) {
    *out << storeKindName(kind);
}

// Readable test names: .../sqlite and .../postgresql.
struct StoreKindName {
    std::string operator()(const ::testing::TestParamInfo<StoreKind>& info) const { return storeKindName(info.param); }
};

}  // namespace territory::server::test

// Instantiates a suite derived from EveryStoreTest (or any TestWithParam<StoreKind>) for both stores.
#define TERRITORY_INSTANTIATE_FOR_EVERY_STORE(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::ValuesIn(::territory::server::test::allStoreKinds()),    \
                             ::territory::server::test::StoreKindName())
