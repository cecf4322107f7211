/*
 * Checks the plain records of the world: sizes derived from a town size, lookup of a player by
 * name, the empty start of a scene, and the helpers for player types and boost flags. The tests
 * share no state and build what they need on the spot.
 */
#include "world/WorldRecords.h"

#include <gtest/gtest.h>

#include "world/GameScene.h"

namespace territory {
namespace {

TEST(Level, SizesFollowTheTownSizeThroughTheFactors) {
    Level level;
    // The last three arguments are factors of the first: 10 * 0.6 = 6, 10 * 4 = 40 and 10 * 1 =
    // 10.
    level.setSizes(10, 0.6f, 4, 1);
    EXPECT_FLOAT_EQ(level.town_size, 10);
    EXPECT_FLOAT_EQ(level.unit_size, 6);
    EXPECT_FLOAT_EQ(level.unit_speed, 40);
    EXPECT_FLOAT_EQ(level.lane_width, 10);
    // Rewards are the same on every level.
    EXPECT_EQ(level.win_reward, 500);
    EXPECT_EQ(level.loose_reward, 200);
    EXPECT_EQ(level.num_lanes, 5);
    EXPECT_EQ(level.availableBoosts, BoostType::All);
}

TEST(LevelPack, GetPlayerFindsTheFirstExactName) {
    LevelPack pack;
    // Two entries share a name but differ in type, so the type shows which one was returned.
    pack.players = {PlayerData{PlayerType::AI_LATE, "Rex", "", "", {}}, PlayerData{PlayerType::AI_COUNTER, "Rex", "", "", {}},
                    PlayerData{PlayerType::AI_DEFAULT, "rex", "", "", {}}};
    ASSERT_NE(pack.getPlayer("Rex"), nullptr);
    EXPECT_EQ(pack.getPlayer("Rex")->type, PlayerType::AI_LATE);
    EXPECT_EQ(pack.getPlayer("rex")->type, PlayerType::AI_DEFAULT);
    EXPECT_EQ(pack.getPlayer("REX"), nullptr);
}

TEST(GameScene, StartsEmptyWithNoLevelIndex) {
    Level level;
    GameScene scene({}, &level);
    EXPECT_EQ(scene.i_level, -1);
    EXPECT_EQ(scene.level, &level);
    EXPECT_TRUE(scene.players.empty());
    EXPECT_TRUE(scene.units.empty());
    EXPECT_FALSE(scene.clickableDomain.has_value());
}

TEST(PlayerType, NamesAndValidValues) {
    EXPECT_EQ(toString(PlayerType::AI_COUNTER), "AI_COUNTER");
    EXPECT_EQ(toString(PlayerType::USER), "USER");
    // Valid values have gaps between them, so a plain range check would wrongly accept 4 or 14.
    for (int v : {0, 1, 2, 3, 10, 13, 20, 25}) EXPECT_TRUE(isPlayerType(v)) << v;
    for (int v : {-1, 4, 9, 14, 19, 26}) EXPECT_FALSE(isPlayerType(v)) << v;
}

TEST(BoostType, FlagsOfALevelsAllowedSet) {
    EXPECT_TRUE(hasFlag(BoostType::All, BoostType::Cage));
    EXPECT_TRUE(hasFlag(BoostType::Shield | BoostType::Parachute, BoostType::Parachute));
    EXPECT_FALSE(hasFlag(BoostType::Shield, BoostType::Cage));
    // None has to be handled on its own: a bare (set & flag) == flag test would be true for an
    // empty flag.
    EXPECT_FALSE(hasFlag(BoostType::All, BoostType::None));
}

}  // namespace
}  // namespace territory
