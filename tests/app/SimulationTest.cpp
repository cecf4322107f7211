/*
 * Runs small matches from JSON text through parseScenario and runSimulation and checks the result
 * that comes back. The duel helper fixes the map and leaves the town size, the orders and the two
 * garrisons to the test. No town produces, so each outcome hangs on the single order given. One
 * test checks when the sent unit arrives, the other whose towns obey an order.
 */
#include "app/Simulation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Scenario.h"
#include "world/GameNums.h"

namespace territory {
namespace {

// A user seat "U" and a passive side "B" whose towns stand 100 apart, plus a neutral town of 10;
// no town produces.
std::string duel(float townSize, const std::string& orders, float userUnits, float enemyUnits) {
    const std::string u = std::to_string(userUnits);
    const std::string b = std::to_string(enemyUnits);
    return R"({"players": [{"name": "U", "type": 3}, {"name": "B", "type": 21}], "town_size": )" +
           std::to_string(townSize) + R"(,
        "towns": [{"x": 0, "y": 0, "owner": "U", "units": )" + u + R"(, "max_units": 10, "production_rate": 0, "effect": 0},
                  {"x": 100, "y": 0, "owner": "B", "units": )" + b + R"(, "max_units": 10, "production_rate": 0, "effect": 0},
                  {"x": 50, "y": 80, "owner": "", "units": 10, "max_units": 100, "production_rate": 0, "effect": 0}],
        "orders": )" + orders + R"(, "max_time": 20})";
}

struct ArrivalCase {
    float townSize;
    float orderTime;
};

TEST(Simulation, UnitsLeaveAtTheOrdersTimeAndWalkAtTheSpeedTheTownSizeGives) {
    const GameNums& k = GameNums::Instance();
    // With a wave_send_time of 0.3 and a level_unit_speed_k of 4, size 10 walks at 40 and arrives
    // at 1 + 0.3 + 2.5 = 3.8, size 20 at 2.55 and size 5 at 5.8.
    const ArrivalCase cases[] = {{10, 1}, {20, 1}, {5, 0.5f}};
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "town size " << c.townSize << ", order at " << c.orderTime);
        const std::string order =
            R"([{"time": )" + std::to_string(c.orderTime) + R"(, "from": 0, "to": 1, "max_units": 0}])";
        // One unit marches on an empty town, so the match ends on arrival and r.time can stand for
        // the arrival time. A max_units of 0 in the order does not hold the unit back.
        const Scenario s = parseScenario(duel(c.townSize, order, 1, 0));
        const SimulationResult r = runSimulation(s);
        // The one unit takes the empty town as it arrives, and with it the match.
        ASSERT_EQ(r.result, "win");
        const float arrival = c.orderTime + k.wave_send_time + 100 / (c.townSize * k.level_unit_speed_k);
        // The lower bound forgives only float rounding. The upper one allows two steps, because
        // time advances in steps of dt and the arrival falls between them.
        EXPECT_GE(r.time, arrival - 1e-4f);
        EXPECT_LT(r.time, arrival + 2 * s.dt);
    }
}

struct OrderCase {
    const char* what;
    int from, to;
    const char* result;
    const char* winner;  // null for none
    const char* ownerOfTown0;
    const char* ownerOfTown1;
};

TEST(Simulation, OrdersAreGivenToWhoeverOwnsTheSourceButNeverToTheNeutralSide) {
    const OrderCase cases[] = {
        {"the user's town", 0, 1, "win", "U", "U", "U"},
        {"the passive side's town", 1, 0, "lose", "B", "B", "B"},
        {"a neutral town", 2, 0, "timeout", nullptr, "U", "B"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string order = R"([{"time": 1, "from": )" + std::to_string(c.from) + R"(, "to": )" +
                                  std::to_string(c.to) + R"(, "max_units": 0}])";
        // Capturing has to start before the run, since the skipped order is reported on stderr
        // while the match plays.
        testing::internal::CaptureStderr();
        // Five units against five: whoever attacks takes the other's only town on a tie.
        const SimulationResult r = runSimulation(parseScenario(duel(10, order, 5, 5)));
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.winner.value_or("(none)"), c.winner ? c.winner : "(none)");
        ASSERT_EQ(r.towns.size(), 3u);
        EXPECT_EQ(r.towns[0].owner, c.ownerOfTown0);
        EXPECT_EQ(r.towns[1].owner, c.ownerOfTown1);
        EXPECT_EQ(r.towns[2].owner, "");
        // The order is dropped, so nobody attacks, the neutral town keeps its 10 units and the
        // match runs to its max_time of 20.
        if (c.from == 2) {
            EXPECT_FLOAT_EQ(r.towns[2].units, 10);
            EXPECT_FLOAT_EQ(r.time, 20);
            EXPECT_THAT(log, testing::HasSubstr("order 0 skipped: its town is neutral"));
        }
    }
}

}  // namespace
}  // namespace territory
