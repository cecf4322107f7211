/*
 * Checks the table of effect descriptions and the manager that looks them up by type. A manager is
 * built from a list and registers itself as Instance if none is registered yet.
 */
#include "app/TerritoryEffectContent.h"

#include <gtest/gtest.h>

namespace territory {
namespace {

TEST(TerritoryEffectContent, EveryEffectHasOneDescriptionTheManagerFinds) {
    TeritoryEffectManager manager(territoryEffectDescriptions());
    ASSERT_EQ(TeritoryEffectManager::Instance, &manager);
    for (auto type : {TerritoryEffectType::IncreasedLimits, TerritoryEffectType::FastAttack,
                      TerritoryEffectType::InfiniteProduction, TerritoryEffectType::AirDefenseSystem}) {
        const TerritiryEffectSO* d = manager.GetTerritoryEffectData(type);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->territiryEffectType, type);
        EXPECT_FALSE(d->title.empty());
        EXPECT_FALSE(d->description.empty());
    }
    // None is a valid argument without a description, so callers must expect null.
    EXPECT_EQ(manager.GetTerritoryEffectData(TerritoryEffectType::None), nullptr);
}

TEST(TeritoryEffectManager, FirstDescriptionOfATypeWinsAndTheFirstManagerStaysRegistered) {
    TeritoryEffectManager first({{TerritoryEffectType::FastAttack, "A", "", 0, {}}, {TerritoryEffectType::FastAttack, "B", "", 0, {}}});
    EXPECT_EQ(first.GetTerritoryEffectData(TerritoryEffectType::FastAttack)->title, "A");
    {
        // Neither building nor destroying a later manager may touch Instance, hence the check
        // inside the scope and again after it.
        TeritoryEffectManager second({});
        EXPECT_EQ(TeritoryEffectManager::Instance, &first);
    }
    EXPECT_EQ(TeritoryEffectManager::Instance, &first);
}

}  // namespace
}  // namespace territory
