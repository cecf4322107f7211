/*
 * Checks which controller PlayerControllerManager::setPlayerController installs for each kind of
 * player, and that the reference it returns is the very object the player then holds. The tests
 * add players to a fresh BattleFixture, call the setter and identify the result by its dynamic
 * type. The computer seat switch is tested as a scoped object whose effect ends with its block.
 * The last test sets the battle's own controllers pointer and lets addPlayer install the
 * controller instead.
 */
#include "ai/PlayerControllerManager.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "ai/AIPlayerController_aggressive.h"
#include "ai/AIPlayerController_counter.h"
#include "ai/AIPlayerController_default.h"
#include "ai/AIPlayerController_defensive.h"
#include "ai/AIPlayerController_late.h"
#include "ai/AIPlayerController_passive.h"
#include "battle/HumanPlayerController.h"
#include "support/BattleFixture.h"

namespace territory::test {
namespace {

// A row holds a std::type_index because std::type_info itself cannot be copied into a table.
struct TypeCase {
    PlayerType type;
    std::type_index controller;
};

class PlayerControllerManagerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees the players another
    // one added.
    BattleFixture battle;
};

TEST_F(PlayerControllerManagerTest, EachComputerTypeGetsItsStrategyInstalled) {
    const TypeCase cases[] = {
        {PlayerType::AI_DEFAULT, typeid(AIPlayerController_default)},
        {PlayerType::AI_PASSIVE, typeid(AIPlayerController_passive)},
        {PlayerType::AI_AGGRESSIVE, typeid(AIPlayerController_aggressive)},
        {PlayerType::AI_LATE, typeid(AIPlayerController_late)},
        {PlayerType::AI_DEFENSIVE, typeid(AIPlayerController_defensive)},
        {PlayerType::AI_COUNTER, typeid(AIPlayerController_counter)},
    };
    for (const TypeCase& c : cases) {
        // The tests that call the setter themselves pass false as the last argument; the factory
        // test at the end leaves it out and finds a controller already in place.
        Player& p = battle.addPlayer("side", c.type, false);
        IPlayerController& made = PlayerControllerManager::setPlayerController(battle.game, p);
        EXPECT_EQ(&made, p.controller.get()) << toString(c.type);
        // typeid on a polymorphic reference gives the exact dynamic type, so a class derived from
        // the expected one would fail here, while a dynamic_cast would accept it.
        EXPECT_EQ(std::type_index(typeid(made)), c.controller) << toString(c.type);
        EXPECT_EQ(made.type(), PlayerControllerType::COMPUTER) << toString(c.type);
        // The reference form of dynamic_cast throws std::bad_cast when the controller is no
        // AIPlayerController, so the test fails before the members below are read.
        const auto& ai = dynamic_cast<const AIPlayerController&>(made);
        EXPECT_EQ(&ai.player, &p);
        EXPECT_EQ(&ai.game, &battle.game);
    }
}

TEST_F(PlayerControllerManagerTest, OtherTypesAndMissingDataGetTheEmptyControllerWithALogLine) {
    // Built from an empty optional and not added to the battle, this player makes the setter work
    // without any player data.
    Player none(std::nullopt);
    // HUMAN0 is expected to get the empty controller too, unlike USER in the next test.
    for (PlayerType type : {PlayerType::NONE, PlayerType::NEUTRAL, PlayerType::OBSERVER, PlayerType::HUMAN0}) {
        Player& p = battle.addPlayer("side", type, false);
        ::testing::internal::CaptureStderr();
        IPlayerController& made = PlayerControllerManager::setPlayerController(battle.game, p);
        // Reading the text also ends the capture. GoogleTest allows one stderr capture at a time,
        // so each pass has to start and end its own.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(dynamic_cast<EmptyPlayerController*>(&made), nullptr) << toString(type);
        EXPECT_EQ(&made, p.controller.get());
        // The search text has to match the log line letter for letter; a change of wording there
        // has to be made here as well.
        EXPECT_NE(log.find("EmptyPlayerControler used!"), std::string::npos) << toString(type);
    }
    ::testing::internal::CaptureStderr();
    IPlayerController& made = PlayerControllerManager::setPlayerController(battle.game, none);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("EmptyPlayerControler used!"), std::string::npos);
    EXPECT_EQ(made.type(), PlayerControllerType::NONE);
    EXPECT_EQ(none.controller.get(), &made);
}

TEST_F(PlayerControllerManagerTest, UserGetsTheTouchControllerSilently) {
    Player& user = battle.addPlayer("user", PlayerType::USER, false);
    ::testing::internal::CaptureStderr();
    IPlayerController& made = PlayerControllerManager::setPlayerController(battle.game, user);
    // Reading the capture here ends it before the ASSERT below, which can leave the test early.
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("EmptyPlayerControler used!"), std::string::npos);
    const auto* human = dynamic_cast<const HumanPlayerController*>(&made);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(made.type(), PlayerControllerType::HUMAN);
    EXPECT_EQ(user.controller.get(), &made);
    EXPECT_EQ(&human->player, &user);
    EXPECT_EQ(&human->game, &battle.game);
}

// Constructing a ComputerAtUserSeat changes what the setter picks for the USER player, and
// destroying it brings back what held before. Nested blocks destroy the inner object first, so the
// user's seat goes from passive to counter, back to passive and then to touch. Each check calls
// the setter again, because the choice is seen at that call.
TEST_F(PlayerControllerManagerTest, ComputerAtUserSeatPlaysTheSeatWhileItLivesAndNestsBack) {
    Player& user = battle.addPlayer("user", PlayerType::USER, false);
    Player& rival = battle.addPlayer("rival", PlayerType::AI_LATE, false);
    {
        // The object needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, before the setter runs.
        const PlayerControllerManager::ComputerAtUserSeat outer(PlayerType::AI_PASSIVE);
        EXPECT_NE(dynamic_cast<AIPlayerController_passive*>(&PlayerControllerManager::setPlayerController(battle.game, user)),
                  nullptr);
        {
            const PlayerControllerManager::ComputerAtUserSeat inner(PlayerType::AI_COUNTER);
            EXPECT_NE(
                dynamic_cast<AIPlayerController_counter*>(&PlayerControllerManager::setPlayerController(battle.game, user)),
                nullptr);
            // Only the user's seat changes hands.
            EXPECT_NE(dynamic_cast<AIPlayerController_late*>(&PlayerControllerManager::setPlayerController(battle.game, rival)),
                      nullptr);
        }
        EXPECT_NE(dynamic_cast<AIPlayerController_passive*>(&PlayerControllerManager::setPlayerController(battle.game, user)),
                  nullptr)
            << "the outer switch is back";
    }
    EXPECT_NE(dynamic_cast<HumanPlayerController*>(&PlayerControllerManager::setPlayerController(battle.game, user)), nullptr);
    {
        // A type that is no computer strategy leaves the seat to the touch controller.
        const PlayerControllerManager::ComputerAtUserSeat none(PlayerType::NEUTRAL);
        EXPECT_NE(dynamic_cast<HumanPlayerController*>(&PlayerControllerManager::setPlayerController(battle.game, user)),
                  nullptr);
    }
}

TEST_F(PlayerControllerManagerTest, InstanceServesAsTheBattleFactory) {
    // This has to come before addPlayer, which takes the new player's controller from this
    // factory.
    battle.game.controllers = &PlayerControllerManager::Instance();
    EXPECT_EQ(&PlayerControllerManager::Instance(), &PlayerControllerManager::Instance());
    Player& p = battle.addPlayer("late", PlayerType::AI_LATE);
    EXPECT_NE(dynamic_cast<AIPlayerController_late*>(p.controller.get()), nullptr);
}

}  // namespace
}  // namespace territory::test
