/*
 * Checks what a level-up reward offers and what buying it does to the user's data.
 * GetCustomization turns a reward into a record whose callback makes the purchase, and the tests
 * then read the coins, owned items, selection, change events and recorded feedback. The fixture
 * links just the feedback object to the manager; assets and user data are not passed in, so the
 * manager reaches them through shared state and the fixture has to keep them alive.
 */
#include "meta/LevelUpItemsManager.h"

#include <gtest/gtest.h>

#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Stands in for the shop's user interface and keeps what it was told, so a test can assert that a
// call did not happen.
class RecordingPurchase final : public IPurchaseFeedback {
public:
    int popups = 0;
    std::vector<std::string> purchases;
    void ShowNoMoneyPopup() override { ++popups; }
    void BuyLevelItem(const std::string& userCoins) override { purchases.push_back(userCoins); }
};

CastomisationItemSO item(int id, int cost) {
    CastomisationItemSO i;
    i.id = id;
    i.cost = cost;
    i.castomisationName = "item" + std::to_string(id);
    return i;
}

class LevelUpItemsManagerTest : public testing::Test {
protected:
    LevelUpItemsManagerTest() {
        // The lists are filled after the manager has been constructed, so lookups must see them as
        // they are at call time. Id 0 comes first in each list, which the fallback for unknown ids
        // relies on.
        assets.skinDatas = {item(0, 0), item(1, 0), item(6, 1500)};
        assets.unitDatas = {item(0, 0), item(4, 800)};
        assets.mapDatas = {item(0, 0), item(3, 1200)};
        levelUp.feedback = &feedback;
        UserDataManager::OnCustomizationChange.connect([this] { ++customizationEvents; });
    }
    // The event is static and outlives the fixture, while the handler captures this. Left
    // connected, it would be called on a destroyed object during a later test.
    ~LevelUpItemsManagerTest() override { UserDataManager::OnCustomizationChange.clear(); }

    // Declared first, so it is set up before the managers are constructed and removed after they
    // are gone.
    test::TempDataFolder data;
    AssetsManager assets;
    UserDataManager user{true};
    LevelUpItemsManager levelUp;
    RecordingPurchase feedback;
    int customizationEvents = 0;
};

TEST_F(LevelUpItemsManagerTest, OffersTheRewardRecordOfItsKind) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(levelUp.GetCustomization({ItemType::None, 0}), std::nullopt);
    EXPECT_EQ(levelUp.GetCustomization({static_cast<ItemType>(9), 0}), std::nullopt);
    // Reading the captured text also ends the capture, so both misses have to happen before this.
    // A type without a name is logged by its number.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No itemType None\n"), std::string::npos) << log;
    EXPECT_NE(log.find("No itemType 9\n"), std::string::npos) << log;
    const auto skin = levelUp.GetCustomization({ItemType::Skin, 6});
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->itemType, ItemType::Skin);
    EXPECT_EQ(skin->itemData.cost, 1500);
    const auto map = levelUp.GetCustomization({ItemType::Map, 3});
    ASSERT_TRUE(map);
    EXPECT_EQ(map->itemType, ItemType::Map);
    EXPECT_EQ(map->itemData.cost, 1200);
    const auto unknown = levelUp.GetCustomization({ItemType::Unit, 42});  // served with the first unit
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->itemData.id, 0);
}

TEST_F(LevelUpItemsManagerTest, BuyingWithExactlyTheCostGrantsSelectsAndEmptiesTheBalance) {
    struct Case {
        LevelItem reward;
        int cost;
        std::function<bool()> ownsAndSelects;
    } cases[] = {
        {{ItemType::Skin, 6}, 1500, [&] { return user.HasSkin(6) && user.GetCurrentSkinId() == 6; }},
        {{ItemType::Unit, 4}, 800, [&] { return user.HasUnit(4) && user.GetCurrentUnitId() == 4; }},
        {{ItemType::Map, 3}, 1200, [&] { return user.HasMap(3) && user.GetCurrentMapId() == 3; }},
    };
    for (const Case& c : cases) {
        user.SetCoins(c.cost);
        feedback.purchases.clear();
        // The counter runs on across the cases, so each is measured from its own start. Granting
        // and selecting together must raise one event, not two.
        const int eventsBefore = customizationEvents;
        levelUp.GetCustomization(c.reward)->buyCallback();
        EXPECT_EQ(user.GetCoinsCount(), 0);
        EXPECT_TRUE(c.ownsAndSelects()) << c.reward.itemId;
        EXPECT_EQ(customizationEvents, eventsBefore + 1);
        // The recorded string is the amount paid, not the zero balance left afterwards.
        EXPECT_EQ(feedback.purchases, std::vector<std::string>{std::to_string(c.cost)});
    }
    EXPECT_EQ(feedback.popups, 0);
}

TEST_F(LevelUpItemsManagerTest, OneCoinShortShowsThePopupAndBuysNothing) {
    // One below the cost of 1200, the closest balance that must still be refused.
    user.SetCoins(1199);
    levelUp.GetCustomization({ItemType::Map, 3})->buyCallback();
    EXPECT_EQ(feedback.popups, 1);
    EXPECT_EQ(user.GetCoinsCount(), 1199);
    EXPECT_FALSE(user.HasMap(3));
    EXPECT_TRUE(feedback.purchases.empty());
}

TEST_F(LevelUpItemsManagerTest, AnItemAlreadyOwnedIsChargedAndListedAgain) {
    user.SetCoins(2000);
    user.AddUnit(4);
    levelUp.GetCustomization({ItemType::Unit, 4})->buyCallback();
    EXPECT_EQ(user.GetCoinsCount(), 1200);
    // The 0 is there from the start, the first 4 comes from AddUnit and the second from the
    // purchase, as neither step removes duplicates. The charge is 2000 - 800 = 1200.
    EXPECT_EQ(user.CurrentUserData().units, (std::vector<int>{0, 4, 4}));
}

}  // namespace
}  // namespace territory
