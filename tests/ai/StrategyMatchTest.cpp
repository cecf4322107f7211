// Every strategy, installed by the manager, playing real matches against the others.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ai/PlayerControllerManager.h"
#include "support/BattleFixture.h"

namespace territory::test {
namespace {

// Owner and garrison of every town, once per second of a seeded six-strategy battle.
std::vector<long long> playMatch(std::uint32_t seed, int* orders) {
    BattleFixture battle(10.0f, seed);
    // Set before the players are added, so that each side gets its strategy as it joins.
    battle.game.controllers = &PlayerControllerManager::Instance();
    const PlayerType types[] = {PlayerType::AI_DEFAULT, PlayerType::AI_PASSIVE, PlayerType::AI_AGGRESSIVE,
                                PlayerType::AI_LATE, PlayerType::AI_DEFENSIVE, PlayerType::AI_COUNTER};
    std::vector<Player*> sides;
    for (PlayerType t : types) sides.push_back(&battle.addPlayer(std::string(toString(t)), t));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
        // Twelve towns stand 30 degrees apart on a circle of radius 300. With i % 6 each side owns
        // two opposite ones: side 0 gets those at 0 and 180 degrees.
        battle.addTown({300 * std::cos(a), 300 * std::sin(a)}, sides[static_cast<std::size_t>(i % 6)], 40, 100, 3);
    }
    // Four neutral towns on the middle line, at x = -150, -50, 50 and 150.
    for (int i = 0; i < 4; ++i) battle.addTown({100.0f * static_cast<float>(i) - 150, 0}, nullptr, 10, 100, 1);
    battle.startMatch();

    std::vector<long long> trace;
    for (int second = 0; second < 90; ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            battle.step();
            for (const auto& town : battle.towns) {
                // An order given this frame has not launched anything yet.
                if (town->activeAction && town->activeAction->start_time == battle.clock.time()) ++*orders;
            }
        }
        for (const auto& town : battle.towns) {
            // Stays -1 for a town that none of the six sides owns.
            long long owner = -1;
            for (std::size_t p = 0; p < sides.size(); ++p) {
                if (town->player == sides[p]) owner = static_cast<long long>(p);
            }
            trace.push_back(owner);
            // Whole units are compared; the fraction is dropped.
            trace.push_back(static_cast<long long>(std::trunc(town->units)));
        }
    }
    return trace;
}

TEST(StrategyMatch, ASeededBattleOfAllStrategiesReplaysExactly) {
    // playMatch adds to the counter it is given, so both must start at zero.
    int firstOrders = 0, secondOrders = 0;
    const std::vector<long long> first = playMatch(11, &firstOrders);
    const std::vector<long long> second = playMatch(11, &secondOrders);
    // Without this floor, two matches in which nobody acted would also count as an exact replay.
    EXPECT_GT(firstOrders, 20);
    EXPECT_EQ(firstOrders, secondOrders);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace territory::test
