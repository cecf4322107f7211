// The players' records and remote configuration, on both stores.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>
#include <vector>

#include "support/TestStores.h"

namespace territory::server::test {
namespace {

using nlohmann::json;

// These tests write records and configuration values and read them back, checking the returned
// flags along with the stored content. RecordsTest first creates the accounts u_a and u_b, then
// works on their records as JSON text. Tests that loop over this array repeat the same steps on
// both record sets, which also shows that a write to the first set did not reach the second.
// ConfigTest needs no accounts and compares the whole list after its changes.
constexpr RecordSet kBothSets[] = {RecordSet::Users, RecordSet::TestUsers};

class RecordsTest : public EveryStoreTest {
protected:
    void SetUp() override {
        EveryStoreTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on to use a store that may not exist.
        if (IsSkipped()) return;
        // A failed assertion here also keeps the test body from running.
        for (const char* id : {"u_a", "u_b"}) ASSERT_TRUE(store().createAccount(Account{id, std::nullopt, std::nullopt, 1}));
    }
    // A missing record becomes a null JSON value, so a comparison fails cleanly instead of reading
    // an empty optional. Comparing parsed values also leaves a store free to change spacing and
    // key order.
    json record(RecordSet set, const std::string& id) {
        auto text = store().getRecord(set, id);
        return text ? json::parse(*text) : json();
    }
};

TEST_P(RecordsTest, ARecordIsCreatedOnceAndTheSecondCreationChangesNothing) {
    for (RecordSet set : kBothSets) {
        EXPECT_FALSE(store().getRecord(set, "u_a"));
        EXPECT_TRUE(store().createRecord(set, "u_a", R"({"coins":5})", 10));
        EXPECT_FALSE(store().createRecord(set, "u_a", R"({"coins":999})", 11));
        EXPECT_EQ(record(set, "u_a"), json({{"coins", 5}}));
    }
}

TEST_P(RecordsTest, PlayersAndTestTwinsAreKeptApart) {
    ASSERT_TRUE(store().createRecord(RecordSet::Users, "u_a", R"({"coins":1})", 10));
    EXPECT_FALSE(store().getRecord(RecordSet::TestUsers, "u_a"));
    // The player's own record exists at this point, so an update that ignored the set would return
    // true here.
    EXPECT_FALSE(store().updateRecordField(RecordSet::TestUsers, "u_a", "coins", "2", 11));
    ASSERT_TRUE(store().createRecord(RecordSet::TestUsers, "u_a", R"({"coins":7})", 10));
    EXPECT_TRUE(store().updateRecordField(RecordSet::TestUsers, "u_a", "coins", "8", 11));
    EXPECT_EQ(record(RecordSet::Users, "u_a"), json({{"coins", 1}}));
    EXPECT_EQ(record(RecordSet::TestUsers, "u_a"), json({{"coins", 8}}));
}

TEST_P(RecordsTest, AnUpdateSetsOneKeyAndKeepsTheOthers) {
    for (RecordSet set : kBothSets) {
        ASSERT_TRUE(store().createRecord(set, "u_a", R"({"level":3,"coins":5,"skins":[0,2],"ads":true})", 10));
        ASSERT_TRUE(store().createRecord(set, "u_b", R"({"coins":50})", 10));
        // The value is JSON text, not a plain string: "7" is stored as the number 7, and "[0,2,4]"
        // replaces the whole array rather than adding to it.
        EXPECT_TRUE(store().updateRecordField(set, "u_a", "coins", "7", 11));
        EXPECT_TRUE(store().updateRecordField(set, "u_a", "skins", "[0,2,4]", 12));
        EXPECT_EQ(record(set, "u_a"), json::parse(R"({"level":3,"coins":7,"skins":[0,2,4],"ads":true})"));
        EXPECT_EQ(record(set, "u_b"), json({{"coins", 50}})) << "another account's record";
    }
}

TEST_P(RecordsTest, UpdatingAMissingRecordCreatesNothing) {
    for (RecordSet set : kBothSets) {
        EXPECT_FALSE(store().updateRecordField(set, "u_a", "coins", "7", 11));
        EXPECT_FALSE(store().getRecord(set, "u_a"));
    }
}

TEST_P(RecordsTest, AValueThatIsNotJsonIsRefusedAndChangesNothing) {
    ASSERT_TRUE(store().createRecord(RecordSet::Users, "u_a", R"({"coins":5})", 10));
    // The second write below matters as much as the throw: a transaction left open by the refused
    // value could block or break it.
    EXPECT_THROW(store().updateRecordField(RecordSet::Users, "u_a", "coins", "{broken", 11), std::invalid_argument);
    EXPECT_EQ(record(RecordSet::Users, "u_a"), json({{"coins", 5}}));
    EXPECT_TRUE(store().updateRecordField(RecordSet::Users, "u_a", "coins", "6", 12)) << "the store still works";
}

// Each device of a player pushes its own key at the same time: no update may overwrite another's.
TEST_P(RecordsTest, UpdatesOfDifferentKeysAtOnceAreAllKept) {
    // The record starts as an empty object, so every key in the final comparison comes from a
    // writer.
    ASSERT_TRUE(store().createRecord(RecordSet::Users, "u_a", "{}", 10));
    constexpr int kWriters = 8;
    constexpr int kUpdates = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value because the loop changes it while the threads run. The store can
        // be used by reference since all threads are joined before the test ends.
        writers.emplace_back([&, w] {
            for (int i = 1; i <= kUpdates; ++i)
                store().updateRecordField(RecordSet::Users, "u_a", "key" + std::to_string(w), std::to_string(i), 11);
        });
    }
    for (auto& writer : writers) writer.join();
    json expected = json::object();
    // Each writer sends 1 to 25 in order to its own key, so every key must end at 25. An update
    // that read the record, changed it and wrote it back without a lock could drop another
    // writer's key.
    for (int w = 0; w < kWriters; ++w) expected["key" + std::to_string(w)] = kUpdates;
    EXPECT_EQ(record(RecordSet::Users, "u_a"), expected);
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(RecordsTest);

class ConfigTest : public EveryStoreTest {};

TEST_P(ConfigTest, ValuesAreSetOverwrittenUnsetAndListedInByteOrder) {
    using Values = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store().listConfig(), Values{});
    // The keys separate byte order from a language's collation: B, Z, _ and a are 0x42, 0x5A, 0x5F
    // and 0x61, and "a" precedes "a.b" as its prefix.
    for (const char* key : {"a.b", "_x", "B", "a", "Z9"}) store().setConfig(key, std::string("v-") + key, 10);
    store().setConfig("a", "overwritten", 11);
    EXPECT_EQ(store().listConfig(),
              (Values{{"B", "v-B"}, {"Z9", "v-Z9"}, {"_x", "v-_x"}, {"a", "overwritten"}, {"a.b", "v-a.b"}}));

    EXPECT_TRUE(store().unsetConfig("_x"));
    // The result tells whether a value was removed, so repeating the call gives false.
    EXPECT_FALSE(store().unsetConfig("_x"));
    EXPECT_FALSE(store().unsetConfig("never-set"));
    EXPECT_EQ(store().listConfig(), (Values{{"B", "v-B"}, {"Z9", "v-Z9"}, {"a", "overwritten"}, {"a.b", "v-a.b"}}));
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(ConfigTest);

}  // namespace
}  // namespace territory::server::test
