/*
 * Checks that the map walks its entries in the order they were added, whatever is erased or added
 * in between. The fixture owns forty towns that serve as keys, and walk() turns a traversal into a
 * list that can be compared with the expected order. The int values show which addition an entry
 * came from.
 */
#include "ai/OrderedTownMap.h"

#include <gtest/gtest.h>

#include "support/BattleFixture.h"

namespace territory::test {
namespace {

class OrderedTownMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) towns.push_back(&battle.addTown({10.0f * static_cast<float>(i), 0}, nullptr, 0));
    }
    std::vector<Town*> walk() {
        std::vector<Town*> seen;
        map.forEach([&](Town& t, int&) {
            seen.push_back(&t);
            return true;
        });
        return seen;
    }

    BattleFixture battle;
    std::vector<Town*> towns;
    OrderedTownMap<int> map;
};

TEST_F(OrderedTownMapTest, KeepsTheOrderOfAdditionThroughErasuresAndCompaction) {
    std::vector<Town*> expected;
    for (int i = 0; i < 40; ++i) map.add(towns[i], i);
    // Erase most of them so later additions compact the storage.
    for (int i = 0; i < 40; ++i) {
        // Eight of the forty entries survive: 0, 5, 10 and so on up to 35.
        if (i % 5 != 0) map.erase(towns[i]);
        else expected.push_back(towns[i]);
    }
    for (int i = 1; i < 40; i += 5) {
        // An erased town comes back at the end, not in its old place. The negative value marks the
        // second addition, so town 11 now holds -11.
        map.add(towns[i], -i);
        expected.push_back(towns[i]);
    }
    EXPECT_EQ(walk(), expected);
    EXPECT_EQ(map.size(), expected.size());
    ASSERT_NE(map.find(towns[11]), nullptr);
    EXPECT_EQ(*map.find(towns[11]), -11);
    EXPECT_EQ(*map.find(towns[10]), 10);
    EXPECT_EQ(map.find(towns[12]), nullptr);

    // Adding a present town changes neither its place nor its value.
    map.add(towns[0], 99);
    EXPECT_EQ(*map.find(towns[0]), 0);
    EXPECT_EQ(walk(), expected);
}

TEST_F(OrderedTownMapTest, EntriesMayBeErasedDuringAWalkAndTheWalkCanStop) {
    for (int i = 0; i < 6; ++i) map.add(towns[i], i);
    std::vector<int> seen;
    map.forEach([&](Town& t, int& v) {
        seen.push_back(v);
        map.erase(&t);
        // Entry 2 goes before the walk reaches it and must be skipped; returning false at 4 then
        // leaves 5 unvisited and still present.
        if (v == 1) map.erase(towns[2]);  // a later entry
        return v != 4;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(walk(), (std::vector<Town*>{towns[5]}));
    EXPECT_FALSE(map.contains(towns[0]));
    EXPECT_TRUE(map.contains(towns[5]));
}

}  // namespace
}  // namespace territory::test
