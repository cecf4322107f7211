/*
 * Checks what a player takes from its description, how setUp gives it pictures and a controller,
 * and when it counts as lost. The loss rule is tried first by calling updateState directly and
 * then inside a running match, where a wave outlives its home town. The neutral side is one object
 * shared by everything that asks for defaultPlayer(), so a change made to it in one test would
 * still be there in the next.
 */
#include "battle/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/TownSpawn.h"
#include "battle/Unit.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::BattleFixture;

TEST(PlayerTest, TypeIsTheDescriptionsTypeAndNoneWithoutOne) {
    PlayerData data;
    data.type = PlayerType::AI_LATE;
    Player p(data);
    EXPECT_EQ(p.type(), PlayerType::AI_LATE);
    // The type has no copy of its own: setType writes into the description and type() reads it
    // from there.
    p.setType(PlayerType::USER);
    EXPECT_EQ(p.data->type, PlayerType::USER);

    Player bare(std::nullopt);
    EXPECT_EQ(bare.type(), PlayerType::NONE);
    // Without a description there is nowhere to store the type, so the call is ignored and does
    // not create one.
    bare.setType(PlayerType::USER);
    EXPECT_EQ(bare.type(), PlayerType::NONE);
    EXPECT_FALSE(bare.data.has_value());
    EXPECT_EQ(bare.name(), "");
}

TEST(PlayerTest, SetUpTakesThePicturesFromTheDescriptionAndAsksForAController) {
    struct Factory final : IPlayerControllerFactory {
        std::vector<Player*> asked;
        IPlayerController& setPlayerController(BattleContext&, Player& player) override {
            asked.push_back(&player);
            // The interface has to return a controller, so the recording factory installs the
            // empty one.
            return EmptyPlayerController::install(player);
        }
    };
    BattleFixture f;
    PlayerData data;
    data.type = PlayerType::AI_DEFAULT;
    data.icon = "icon_wolf";
    data.unit = "unit_wolf";
    Player p(data, ColorPack{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    // The constructor sets the colours but leaves a placeholder icon; the described pictures
    // arrive only with setUp.
    EXPECT_EQ(p.icon_image.texture, "icon_empty");
    EXPECT_EQ(p.color_main, Color(1, 0, 0, 1));
    EXPECT_EQ(p.color_faint, Color(0, 1, 0, 1));
    EXPECT_EQ(p.color_detail, Color(0, 0, 1, 1));

    p.setUp(f.game);  // no factory: the empty controller
    EXPECT_EQ(p.icon_image.texture, "icon_wolf");
    EXPECT_EQ(p.unit_image, (Sprite{"unit_wolf", "units", 1}));
    ASSERT_NE(p.controller, nullptr);
    EXPECT_EQ(p.controller->type(), PlayerControllerType::NONE);

    Factory factory;
    f.game.controllers = &factory;
    // The same player is set up a second time, now with a factory in place, so exactly one request
    // is recorded.
    p.setUp(f.game);
    EXPECT_EQ(factory.asked, std::vector<Player*>{&p});
}

TEST(PlayerTest, TheNeutralSideIsOneGreyPlayerOutsideEveryMatch) {
    BattleFixture f;
    Player& neutral = Player::defaultPlayer();
    EXPECT_EQ(&Player::defaultPlayer(), &neutral);
    EXPECT_EQ(neutral.type(), PlayerType::NONE);
    EXPECT_EQ(neutral.data->corner, float2(-1, 0));
    EXPECT_EQ(neutral.color_main, Color(0.5f, 0.5f, 0.5f, 1));
    ASSERT_NE(neutral.controller, nullptr);
    EXPECT_EQ(neutral.controller->type(), PlayerControllerType::NONE);
    f.addTown({0, 0}, nullptr, 5);
    EXPECT_TRUE(f.scene.players.empty());
    // The neutral side keeps no list of its towns, so an empty ownedTowns does not mean that no
    // neutral town exists.
    EXPECT_TRUE(neutral.ownedTowns.empty());
}

TEST(PlayerTest, LostOnlyWithNeitherTownsNorUnitsAndNeverBack) {
    struct Case {
        bool town, unit, lost;
    };
    // All four combinations are covered: a town or a unit alone is enough to stay in the match.
    for (const Case c : {Case{true, true, false}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "town " << c.town << ", unit " << c.unit);
        BattleFixture f;
        Player& p = f.addPlayer("P", PlayerType::AI_DEFAULT);
        if (c.town) f.addTown({0, 0}, &p, 1);
        if (c.unit) f.addUnit(p, {0, 0});
        p.updateState();
        EXPECT_EQ(p.state == PlayerState::LOST, c.lost);
        // LOST is final: a town gained afterwards does not bring the player back.
        if (c.lost) {
            f.addTown({0, 0}, &p, 1);
            p.updateState();
            EXPECT_EQ(p.state, PlayerState::LOST);
        }
    }
}

TEST(PlayerTest, APlayerWhoseLastTownFellIsNotLostWhileItsUnitsStillWalk) {
    BattleFixture f;
    Player& a = f.addPlayer("A", PlayerType::AI_DEFAULT);
    Player& b = f.addPlayer("B", PlayerType::AI_DEFAULT);
    Town& home = f.addTown({0, 0}, &a, 5, 100, 0);
    Town& target = f.addTown({40, 0}, &b, 50, 100, 0);  // a second's walk
    f.startMatch();
    TownSpawn::send(f.game, home, target);
    // The wave leaves at the 0.3 s slot and takes all five units, so home is now empty and makes
    // no more.
    f.run(0.4f);  // the wave of 5 is on its way
    ASSERT_EQ(a.ownedUnits.size(), 5u);

    // One unit is enough to capture the empty town, while the wave still has most of its way to
    // go.
    home.inputUnits(b, 1);
    f.step();
    ASSERT_EQ(home.player, &b);
    EXPECT_TRUE(a.ownedTowns.empty());
    // About 0.9 s have passed and the wave needs until about 1.3 s, so the walking units are all
    // that keeps A in the match.
    f.run(0.5f);
    EXPECT_NE(a.state, PlayerState::LOST);
    EXPECT_NE(std::find(f.scene.players.begin(), f.scene.players.end(), &a), f.scene.players.end());

    f.run(1.5f);  // arrived, died away and removed
    EXPECT_TRUE(a.ownedUnits.empty());
    EXPECT_EQ(a.state, PlayerState::LOST);
    EXPECT_EQ(std::find(f.scene.players.begin(), f.scene.players.end(), &a), f.scene.players.end());
    // Each of the five arrivals took one unit from the garrison: 50 - 5 = 45, with no production
    // to blur the count.
    EXPECT_FLOAT_EQ(target.units, 45.0f);
}

}  // namespace
}  // namespace territory
