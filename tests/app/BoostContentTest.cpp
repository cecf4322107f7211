/*
 * Guards the boost list that makeBoostDatas returns: its order, picture names, texts, prices and
 * durations.
 */
#include "app/BoostContent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace territory {
namespace {

TEST(BoostContent, ThreeBoostsInButtonOrderEachWithItsPicturesAndAFairPrice) {
    const std::vector<BoostSO> boosts = makeBoostDatas();
    // This has to be an ASSERT: the loop below indexes three entries, and a shorter list would be
    // read past its end.
    ASSERT_EQ(boosts.size(), 3u);
    const struct {
        BoostType type;
        const char* icon;
    } expected[] = {{BoostType::Shield, "boost_shield"}, {BoostType::Parachute, "boost_parachute"},
                    {BoostType::Cage, "boost_cage"}};
    for (std::size_t i = 0; i < 3; ++i) {
        // Adds the index to the failure messages of this pass, since the checks themselves do not
        // name the boost.
        SCOPED_TRACE(i);
        const BoostSO& b = boosts[i];
        EXPECT_EQ(b.boostType, expected[i].type);
        EXPECT_EQ(b.icon.texture, expected[i].icon);
        EXPECT_EQ(b.outline.texture, std::string(expected[i].icon) + "_outline");
        EXPECT_FALSE(b.title.empty());
        EXPECT_FALSE(b.description.empty());
        // Bought now and then from the pay of a battle: more than nothing, at most one loss's pay.
        EXPECT_GT(b.cost, 0);
        EXPECT_LE(b.cost, 250);
        EXPECT_GT(b.duration, 0);
    }
}

TEST(BoostContent, OnlyTheParachuteTextHasTheOneSlotForTheUnitCount) {
    const std::vector<BoostSO> boosts = makeBoostDatas();
    for (const BoostSO& b : boosts) {
        // A semicolon marks the slot for the number, so the texts cannot use one as ordinary
        // punctuation.
        const auto slots = std::count(b.description.begin(), b.description.end(), ';');
        EXPECT_EQ(slots, b.boostType == BoostType::Parachute ? 1 : 0) << b.title;
    }
}

}  // namespace
}  // namespace territory
