/*
 * Checks how a user level and a preset world become a battle: which level is played, which players
 * join, which towns they own, and in what colours. Most tests go through one fixture, which
 * generates the five-level world, runs prepareForBattle and then reads the towns and players left
 * in the scene. Map data is reached through MapDataManager's static calls, so a test that changes
 * the preset must generate again before it prepares. The last test calls the geometry helpers
 * directly, without a battle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleContext.h"
#include "battle/BattleRoster.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "presentation/ColorSelector.h"
#include "world/GameNums.h"
#include "world/GameScene.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "scene/Configurator.h"
#include "support/WorldPresets.h"

namespace territory {
namespace {

// A world of 5 levels (packs of 2 and 3). Level 2, the first of the second pack, has towns fixed to
// the user and to AI_1 and neutral towns with their own numbers.
EntirePreset fiveLevelWorld() {
    // Two packs of 2 and 3 levels with 6 towns each. Pack 0 holds levels 0 and 1, so
    // packs[1].levels[0] is level 2 of the whole map.
    EntirePreset preset = test::squareWorld({2, 3}, 6);
    PackPreset& pack = preset.packs[1];
    pack.color = {0.2f, 0.4f, 0.6f};
    LevelPreset& level = pack.levels[0];
    level.towns[0].fixed_owner = "USER";
    level.towns[1].fixed_owner = "AI_1";
    level.towns[2].starting_units = 30;
    level.towns[2].max_units = 40;
    level.towns[2].production_rate = 3;
    level.towns[2].effect = TerritoryEffectType::FastAttack;
    level.towns[3].fixed_owner = "stranger";  // nobody of the cast: a neutral town
    return preset;
}

class ConfiguratorTest : public testing::Test {
protected:
    ConfiguratorTest() {
        const EntirePreset preset = fiveLevelWorld();
        MapDataManager::Generate(&preset);
        game.scene = &scene;
    }
    // The roster is emptied while the scene and context it refers to still exist.
    ~ConfiguratorTest() override { roster.clear(); }

    void prepare(int userLevel, UserLook look = {}) {
        Configurator::Instance().prepareForBattle(game, scene, roster, *MapDataManager::getEntireMap(), userLevel,
                                                  look);
    }
    // The result is dereferenced unchecked, so ask only for names that have joined the prepared
    // battle.
    Player& player(const std::string& name) { return *Configurator::findPlayer(scene.players, name); }

    // The declaration order matters: game is built from clock and random, and roster from game and
    // scene, so each must follow what it refers to.
    Clock clock;
    SeededRandom random{1};
    BattleContext game{clock, random};
    GameScene scene;
    BattleRoster roster{game, scene};
};

TEST_F(ConfiguratorTest, UserLevelsWrapIntoPassesThatScaleTheFixedTowns) {
    // Five levels make one pass, so 7 is level 2 of pass 1, while 4 is still the last level of
    // pass 0.
    EXPECT_EQ(Configurator::calcLevelDif(7), std::make_pair(2, 1));
    EXPECT_EQ(Configurator::calcLevelDif(4), std::make_pair(4, 0));

    // (user level, user's fixed town, AI_1's fixed town)
    const std::tuple<int, float, float> cases[] = {{2, 10, 10}, {7, 8, 12}, {12, 6.4f, 14.4f}};
    // Levels 2, 7 and 12 are all map level 2, in passes 0, 1 and 2. Each pass multiplies the
    // user's fixed town by 0.8 (10, 8, 6.4) and the computer's by 1.2 (10, 12, 14.4), so the same
    // map gets harder.
    for (const auto& [userLevel, userUnits, aiUnits] : cases) {
        prepare(userLevel);
        EXPECT_EQ(scene.i_level, 2);
        // The addresses are compared: the scene must point at the stored level itself, not at an
        // equal copy.
        EXPECT_EQ(scene.level, &MapDataManager::getLevel(2));
        EXPECT_EQ(scene.level_pack, MapDataManager::getPack(1));
        ASSERT_EQ(scene.activeTowns.size(), 6u);
        EXPECT_EQ(scene.activeTowns[0]->player, &player("USER"));
        EXPECT_NEAR(scene.activeTowns[0]->units, userUnits, 1e-4) << "user level " << userLevel;
        EXPECT_EQ(scene.activeTowns[1]->player, &player("AI_1"));
        EXPECT_NEAR(scene.activeTowns[1]->units, aiUnits, 1e-4) << "user level " << userLevel;
        // Neutral and home towns keep the listed numbers in every pass.
        for (std::size_t i = 2; i < scene.activeTowns.size(); ++i) {
            EXPECT_EQ(scene.activeTowns[i]->units, i == 2 ? 30 : 10) << "town " << i;
        }
        // The next round prepares the same scene again, so this round's battle has to be cleared
        // first.
        roster.clear();
    }
}

// The sums behind the counts: of 6 towns, 2 are fixed and 4 are free. Three listed players take
// one home each, which leaves 4 - 3 = 1 neutral town.
TEST_F(ConfiguratorTest, TownsTakeTheirNumbersEffectsAndHomes) {
    prepare(2);
    const Level& level = MapDataManager::getLevel(2);
    Town& rich = *scene.activeTowns[2];
    EXPECT_EQ(rich.maxUnits, 40);
    EXPECT_EQ(rich.generationRate, 3);
    EXPECT_EQ(rich.permanentEffect, TerritoryEffectType::FastAttack);
    EXPECT_FLOAT_EQ(rich.scale, level.town_size);
    EXPECT_FALSE(rich.visible) << "the battle shows its towns when it starts";

    // Every listed player gets one home town, even the user who already holds a fixed one; the
    // stranger's town is neutral and may be such a home.
    EXPECT_EQ(player("USER").ownedTowns.size(), 2u);
    EXPECT_EQ(player("AI_1").ownedTowns.size(), 2u);
    EXPECT_EQ(player("AI_2").ownedTowns.size(), 1u);
    int neutral = 0;
    for (const Town* t : scene.activeTowns) neutral += t->isNeutral() ? 1 : 0;
    EXPECT_EQ(neutral, 1);

    // Home towns lie toward each side's corner: AI_1 (1, 1) gets the free town furthest that way.
    const Town& aiHome = *player("AI_1").ownedTowns.back();
    // The dot product with (1, 1) measures how far a town lies toward that corner. The home is
    // read with back(), which relies on the fixed town having been added before it.
    for (const Town* t : scene.activeTowns) {
        if (t->isNeutral()) {
            EXPECT_LE(dot(t->center, float2(1, 1)), dot(aiHome.center, float2(1, 1)));
        }
    }

    EXPECT_FLOAT_EQ(scene.town_pick_range, level.town_size * GameNums::Instance().level_town_pick_size_k);
    // Every centre keeps at least one pick range from the left and right edges of the towns'
    // domain. The 1e-4 only absorbs float rounding.
    for (const Town* t : scene.activeTowns) {
        EXPECT_GE(t->center.x, scene.townsDomain.x() + scene.town_pick_range - 1e-4f);
        EXPECT_LE(t->center.x, scene.townsDomain.x() + scene.townsDomain.width() - scene.town_pick_range + 1e-4f);
    }
}

// A skipped colour moves the queue on. AI_1 still gets the first entry, 0; AI_2 would be next with
// 3, which is taken, and so gets 1.
TEST_F(ConfiguratorTest, ComputerColoursSkipTheUsersOwn) {
    // The pack hands out 0, 3, 1, ...; the user wears 3, so the computers get 0 and 1.
    UserLook look;
    look.currentMapId = 3;
    prepare(2, look);
    const auto& palete = ColorSelector::palete();
    EXPECT_EQ(player("USER").color_main, palete[3].main);
    EXPECT_EQ(player("AI_1").color_main, palete[0].main);
    EXPECT_EQ(player("AI_2").color_main, palete[1].main);
    EXPECT_EQ(player("AI_2").color_detail, palete[1].detail);
}

TEST_F(ConfiguratorTest, AFixedOwnerOutsideTheLevelJoinsTheBattle) {
    EntirePreset preset = fiveLevelWorld();
    // AI_2 is dropped from the list but still owns town 4, so it joins after the two listed
    // players, at index 2. Homes go to listed players only, which leaves it with one town.
    preset.packs[1].levels[0].players = {"USER", "AI_1"};
    preset.packs[1].levels[0].towns[4].fixed_owner = "AI_2";
    MapDataManager::Generate(&preset);
    prepare(2);
    ASSERT_EQ(scene.players.size(), 3u);
    EXPECT_EQ(scene.players[2]->name(), "AI_2");
    EXPECT_EQ(scene.activeTowns[4]->player, scene.players[2]);
    EXPECT_EQ(player("AI_2").ownedTowns.size(), 1u) << "it plays from its fixed town only";
}

TEST_F(ConfiguratorTest, PlayersBeyondTheFreeTownsGoWithoutAHome) {
    EntirePreset preset = fiveLevelWorld();
    LevelPreset& level = preset.packs[0].levels[0];
    // Three towns with one fixed to AI_2 leave two free ones for three players. USER and AI_1 are
    // served first, and AI_2 keeps just its fixed town.
    level.towns.resize(3);
    level.towns[0].fixed_owner = "AI_2";
    MapDataManager::Generate(&preset);
    prepare(0);
    EXPECT_EQ(player("USER").ownedTowns.size(), 1u);
    EXPECT_EQ(player("AI_1").ownedTowns.size(), 1u);
    EXPECT_EQ(player("AI_2").ownedTowns.size(), 1u) << "only its fixed town: no free town was left";
}

TEST(ConfiguratorLookups, FurthestAlongADirectionFirstOnATie) {
    std::vector<Polygon> polys;
    for (float2 c : {float2(0, 0), float2(5, 1), float2(5, 1), float2(-3, 2)}) {
        Polygon p;
        p.center = c;
        polys.push_back(p);
    }
    // Along (1, 0) the centres project to 0, 5, 5 and -3, so the first 5 wins at index 1. Along
    // (0, 1) the values are 0, 1, 1 and 2, giving index 3. A zero direction ties them all at 0,
    // giving index 0.
    EXPECT_EQ(Configurator::findFurthestPoly(polys, {1, 0}), 1);
    EXPECT_EQ(Configurator::findFurthestPoly(polys, {0, 1}), 3);
    EXPECT_EQ(Configurator::findFurthestPoly(polys, {0, 0}), 0);
    // The lone centre projects to -3. It must still be found, so the search cannot start from a
    // best value of 0.
    EXPECT_EQ(Configurator::findFurthestPoly({polys[3]}, {1, 0}), 0);

    // The square spans 0 to 2 on both axes, so its middle is (1, 1). The {5, 5} passed in must not
    // survive in either point.
    const Polygon region = Configurator::prepareTownPoly(Polygon(std::vector<float2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}},
                                                                 {5, 5}));
    EXPECT_EQ(region.spawn_point, float2(1, 1));
    EXPECT_EQ(region.center, float2(1, 1));
}

}  // namespace
}  // namespace territory
