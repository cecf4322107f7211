/*
 * Checks lookup by id, reward ordering and the shared instance against small hand-made item lists.
 * The first test reads the lists without changing them, the second runs LoadRewardData and looks
 * at the order it leaves in skinDatas, and the third sorts a list with the class's own comparison.
 * Results are compared as pointers into the lists or as bare id sequences.
 */
#include "presentation/AssetsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace territory {
namespace {

CastomisationItemSO item(int id, int level = 0) {
    CastomisationItemSO i;
    i.id = id;
    i.levelToUnlock = level;
    return i;
}

std::vector<int> ids(const std::vector<CastomisationItemSO>& items) {
    std::vector<int> r;
    for (const auto& i : items) r.push_back(i.id);
    return r;
}

TEST(AssetsManager, LooksItemsUpByIdAndFallsBackToTheFirstWithAnError) {
    AssetsManager assets;
    assets.skinDatas = {item(3), item(5), item(5, 9)};
    assets.unitDatas = {item(0)};
    // Id 5 is there twice; the earlier entry, at index 1, wins, and comparing addresses shows
    // which of the two came back.
    EXPECT_EQ(assets.GetSkinData(5), &assets.skinDatas[1]);
    testing::internal::CaptureStderr();
    const CastomisationItemSO* missing = assets.GetSkinData(42);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, &assets.skinDatas[0]);
    EXPECT_NE(log.find("No skin by id 42"), std::string::npos) << log;
    EXPECT_EQ(assets.GetUnitData(7), &assets.unitDatas[0]);
    EXPECT_EQ(assets.GetMapData(0), nullptr);  // an empty list has no first item
    EXPECT_EQ(assets.GetSkinsCount(), 3);
}

// The default skin trades places with index 0 rather than being inserted there: for 2, {0, 1, 2,
// 3} becomes {2, 1, 0, 3}. With 0 or -1 the order stays as it was.
TEST(AssetsManager, LoadRewardDataPutsTheDefaultSkinFirst) {
    struct Case {
        int defaultSkin;
        std::vector<int> expected;
    } cases[] = {
        {0, {0, 1, 2, 3}},
        {-1, {0, 1, 2, 3}},
        {2, {2, 1, 0, 3}},
        {3, {3, 1, 2, 0}},
        {1, {1, 0, 2, 3}},
        {42, {1, 0, 2, 3}},  // an unknown skin: the one at index 1
    };
    for (const Case& c : cases) {
        AssetsManager assets;
        assets.skinDatas = {item(0), item(1), item(2), item(3)};
        assets.LoadRewardData(EntireMap{}, c.defaultSkin);
        EXPECT_EQ(ids(assets.skinDatas), c.expected) << c.defaultSkin;
    }
}

TEST(AssetsManager, TheFirstManagerIsTheInstanceAndItemsSortByUnlockLevel) {
    AssetsManager first;
    {
        AssetsManager second;
        EXPECT_EQ(AssetsManager::Instance, &first);
    }
    // Destroying a later manager must leave Instance pointing at the first.
    EXPECT_EQ(AssetsManager::Instance, &first);
    std::vector<CastomisationItemSO> items{item(1, 5), item(2, 0), item(3, 2)};
    std::stable_sort(items.begin(), items.end(), AssetsManager::CompareByLevel);
    EXPECT_EQ(ids(items), (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace territory
