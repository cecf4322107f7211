/*
 * Walks a single unit along a lane and checks when it arrives, where it is on the way and what its
 * arrival does. Walk builds two towns, the route between them and a unit whose UnitMove the tests
 * tick directly. On arrival the unit books itself with the target and its action is replaced by
 * UnitDie; the target is not resolved, so the booking can still be read.
 */
#include "battle/UnitMove.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/Route.h"
#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "support/BattleFixture.h"
#include "support/FakeBoost.h"

namespace territory {
namespace {

// A unit of A walking the middle lane from A's town to a town 10 units away at 5 units per second.
struct Walk : test::BattleFixture {
    Player& a = addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = addPlayer("B", PlayerType::AI_DEFAULT);
    Town& home = addTown({0, 0}, &a, 0);
    Town& target = addTown({10, 0}, &b, 50);
    // Members are initialised in the order they are declared, so both towns have to stand above
    // the route, and the route above the constructor's use of it.
    Route& route = game.physics.getRoute(&home, &target, home.center, target.center);
    Unit& unit = game.factory.createUnit(scene, a, home.center, std::nullopt, 5.0f);
    std::shared_ptr<UnitMove> move;

    explicit Walk(int lane = 0) {
        move = std::make_shared<UnitMove>(game, unit, target, route, route.getLane(lane));
        unit.activeAction = move;
        move->init();
    }
    float delivered(const Player& p) const {
        for (const auto& [who, count] : target.unitInputs) {
            if (who == &p) return count;
        }
        // Kept apart from 0, which is what a shielded town books for a unit it turned away.
        return -1;  // no entry
    }
};

TEST(UnitMoveTest, DeliversInTheStepWhoseTimesFirstReachTheWalkingTime) {
    // Lane length 10 at velocity 5 takes 2 seconds.
    struct Case {
        float dt;
        int deliveringStep;
    };
    // The step is the first whose summed time reaches 2 s: with 0.3, six steps make 1.8 and seven
    // make 2.1; with 0.7, three make 2.1. A single step of 2.5 passes the end and still delivers
    // one unit.
    for (const Case c : {Case{0.5f, 4}, Case{0.25f, 8}, Case{0.3f, 7}, Case{0.7f, 3}, Case{2.5f, 1}}) {
        SCOPED_TRACE(c.dt);
        Walk w;
        for (int step = 1; step < c.deliveringStep; ++step) {
            w.move->tick(c.dt);
            ASSERT_EQ(w.delivered(w.a), -1) << "delivered early, step " << step;
            ASSERT_EQ(w.unit.activeAction, w.move);
            ASSERT_FALSE(w.unit.isDead);
        }
        w.move->tick(c.dt);
        EXPECT_EQ(w.delivered(w.a), 1.0f);
        EXPECT_TRUE(std::dynamic_pointer_cast<UnitDie>(w.unit.activeAction)) << "arrived units start dying";
        EXPECT_TRUE(w.unit.isDead);
        // The position is the exact centre even when the step was longer than the rest of the way.
        EXPECT_EQ(w.unit.position, w.target.center);
    }
}

TEST(UnitMoveTest, FollowsItsLaneAndFacesWhereItGoes) {
    Walk w(2);  // 20 units left of the way once spread out
    // 0.5 s at 5 units per second is 2.5 of the 10 units.
    w.move->tick(0.5f);  // a quarter of the way: fully spread
    EXPECT_NEAR(w.unit.position.x, 2.5f, 1e-5f);
    EXPECT_NEAR(w.unit.position.y, 20.0f, 1e-5f);
    EXPECT_EQ(w.unit.nodePosition.xy(), w.unit.position);
    w.move->tick(0.5f);  // parallel stretch: straight along the way
    EXPECT_NEAR(w.unit.heading.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.unit.heading.y, 0.0f, 1e-5f);
    const float2 before = w.unit.heading;
    // Without movement there is no direction to compute, so the last heading has to stay.
    w.move->tick(0.0f);  // no movement keeps the heading
    EXPECT_EQ(w.unit.heading, before);
}

TEST(UnitMoveTest, ArrivalAtAShieldedEnemyTownDeliversNothingAndDiesVisibly) {
    struct Case {
        const char* name;
        bool shield;
        bool ownTown;
        float delivered;
        int deathEffects;
    };
    const Case cases[] = {
        {"plain enemy town", false, false, 1, 0},
        {"shielded enemy town", true, false, 0, 1},
        {"own shielded town", true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk w;
        test::RecordingEffects effects;
        w.game.vfx = &effects;
        // Done before the shield is put on, so that the shield belongs to the walker's own side.
        if (c.ownTown) w.target.changePlayer(w.a, -1, true);
        test::FakeBoost shield(BoostType::Shield, &w.target);
        if (c.shield) w.target.temporaryEffect = &shield;

        // One tick covers the whole walk of 2 s.
        w.move->tick(2.0f);
        EXPECT_EQ(w.delivered(w.a), c.delivered);
        EXPECT_EQ(static_cast<int>(effects.unitDeaths.size()), c.deathEffects);
        EXPECT_EQ(shield.hits, c.shield && !c.ownTown ? 1 : 0);
        EXPECT_TRUE(w.unit.isDead);
        // The shield goes out of scope before the towns do.
        w.target.temporaryEffect = nullptr;
    }
}

}  // namespace
}  // namespace territory
