/*
 * Follows units as they pass between the factory's pool, their owner's list and the scene's list.
 * The pool tests use a bare factory, while creation and removal need a whole battle, since
 * createUnit takes its sizes from the level and registers the unit with its owner and the scene. A
 * disposed unit returns to the pool and is handed out again, so an old pointer may later refer to
 * another player's unit.
 */
#include "battle/ObjectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "battle/UnitRegistry.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

bool contains(const std::vector<Unit*>& list, const Unit* u) {
    return std::find(list.begin(), list.end(), u) != list.end();
}

TEST(ObjectFactoryTest, UnitsAreMadeInBlocksOfAHundredWhenThePoolRunsDry) {
    ObjectFactory factory;
    std::set<Unit*> taken;
    // Collected in a set so that a unit handed out twice would show up as a smaller count at the
    // end.
    for (int i = 0; i < 100; ++i) taken.insert(&factory.takeUnitFromPool());
    EXPECT_EQ(factory.unitsMade(), 100u);
    EXPECT_TRUE(factory.unitPool.empty());

    Unit& hundredFirst = factory.takeUnitFromPool();
    // The empty pool is refilled with 100 units and one of them is taken at once, which leaves 99.
    EXPECT_EQ(factory.unitsMade(), 200u);
    EXPECT_EQ(factory.unitPool.size(), 99u);
    taken.insert(&hundredFirst);
    EXPECT_EQ(taken.size(), 101u) << "every unit taken is a different one";
    EXPECT_TRUE(hundredFirst.visible);
}

TEST(ObjectFactoryTest, ReturnedUnitsAreReusedLastInFirstOut) {
    ObjectFactory factory;
    Unit& first = factory.takeUnitFromPool();
    Unit& second = factory.takeUnitFromPool();
    factory.disposeUnit(first);
    factory.disposeUnit(second);
    EXPECT_FALSE(first.visible);
    // second was returned last and so comes out first. The total stays at 100 because the pool
    // still had units.
    EXPECT_EQ(&factory.takeUnitFromPool(), &second);
    EXPECT_EQ(&factory.takeUnitFromPool(), &first);
    EXPECT_EQ(factory.unitsMade(), 100u);
}

TEST(ObjectFactoryTest, CreatedUnitTakesTheLevelSizesAndJoinsItsOwnerAndTheScene) {
    test::BattleFixture f;  // unit size 6, speed 40
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    a.color_detail = {0.1f, 0.2f, 0.3f, 0.4f};
    Unit& u = f.game.factory.createUnit(f.scene, a, {3, 4});
    EXPECT_EQ(u.player, &a);
    EXPECT_EQ(u.position, float2(3, 4));
    EXPECT_EQ(u.nodePosition, float3(3, 4, f.game.factory.unit_z_offset));
    // The radius is half the unit size, 6 / 2 = 3, while the scale takes the full size.
    EXPECT_FLOAT_EQ(u.radius, 3.0f);
    EXPECT_EQ(u.scale, float3(6, 6, 6));
    EXPECT_FLOAT_EQ(u.velocity, 40.0f);
    EXPECT_EQ(u.color, Color(0.2f, 0.4f, 0.6f, 0.8f)) << "the owner's detail colour doubled";
    EXPECT_EQ(u.sprite, a.unit_image);
    EXPECT_TRUE(u.isCollide);
    EXPECT_FALSE(u.isDead);
    EXPECT_TRUE(contains(a.ownedUnits, &u));
    EXPECT_TRUE(contains(f.scene.units, &u));

    // Size and speed passed explicitly replace the level's values: size 2 gives radius 1.
    Unit& sized = f.game.factory.createUnit(f.scene, a, {0, 0}, 2.0f, 7.0f);
    EXPECT_FLOAT_EQ(sized.radius, 1.0f);
    EXPECT_FLOAT_EQ(sized.velocity, 7.0f);
}

TEST(ObjectFactoryTest, RemovedUnitLeavesItsOwnerAndComesBackAliveForTheNextOwner) {
    test::BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = f.addPlayer("B", PlayerType::AI_DEFAULT);
    Unit& u = f.addUnit(a, {0, 0});
    Unit& other = f.addUnit(a, {50, 0});
    // Flying and dying are set on purpose, so that the checks on the reused unit prove that both
    // flags are reset.
    u.isCollide = false;
    UnitDie::start(f.game, u, false);
    // A weak pointer, taken before remove() clears activeAction, watches the action without
    // keeping it alive.
    std::weak_ptr<IGameAction> die = u.activeAction;

    u.remove();
    // remove() takes the unit from its owner and returns it to the pool, but the scene's list is a
    // separate step. Skipping it would leave a pooled unit listed in the scene.
    UnitRegistry::removeFromScene(f.scene, u);  // the caller's part
    EXPECT_EQ(u.activeAction, nullptr);
    EXPECT_TRUE(die.expired()) << "nothing keeps the finished action";
    EXPECT_FALSE(contains(a.ownedUnits, &u));
    EXPECT_TRUE(contains(a.ownedUnits, &other));
    EXPECT_EQ(f.game.factory.unitPool.back(), &u);

    Unit& again = f.game.factory.createUnit(f.scene, b, {9, 9});
    EXPECT_EQ(&again, &u);
    EXPECT_FALSE(again.isDead);
    EXPECT_TRUE(again.isCollide);
    EXPECT_EQ(again.player, &b);
    EXPECT_TRUE(contains(b.ownedUnits, &again));
    EXPECT_FALSE(contains(a.ownedUnits, &again));
}

}  // namespace
}  // namespace territory
