// Boosts played by scenarios: the scripted boost acts as a tap would, and every trace line shows the
// boosts running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "app/Simulation.h"
#include "support/FileText.h"

namespace territory {
namespace {

using nlohmann::json;

Scenario load(const std::string& name) {
    return parseScenario(test::fileText(std::string(TERRITORY_TEST_DATA_DIR) + "/scenarios/" + name));
}

struct Played {
    SimulationResult result;
    std::vector<json> frames;
};

Played play(const Scenario& s) {
    std::stringstream trace;
    Played run{runSimulation(s, &trace), {}};
    std::string line;
    while (std::getline(trace, line)) run.frames.push_back(json::parse(line));
    return run;
}

// The time left of the boost of that type on that town in a trace line, or -1 when there is none.
double boostLeft(const json& frame, const std::string& type, int town) {
    for (const json& b : frame["boosts"]) {
        if (b[0] == type && b[1] == town) return b[2].get<double>();
    }
    return -1;
}

double units(const json& frame, int town) { return frame["towns"][town][1].get<double>(); }
std::string owner(const json& frame, int town) { return frame["towns"][town][0].get<std::string>(); }
double time(const json& frame) { return frame["time"].get<double>(); }

TEST(BoostScenario, AShieldBouncesAWaveThatWouldHaveTakenTheTown) {
    Scenario s = load("boost_shield.json");
    const Played shielded = play(s);
    // Forty units bounce off the ten in the shielded town.
    EXPECT_EQ(shielded.result.result, "timeout");
    EXPECT_EQ(shielded.result.towns[0].owner, "Ann");
    EXPECT_FLOAT_EQ(shielded.result.towns[0].units, 10);
    EXPECT_FLOAT_EQ(shielded.result.towns[1].units, 0);
    // The shield counts its own duration down from its start, then leaves the list.
    for (const json& f : shielded.frames) {
        const double left = boostLeft(f, "Shield", 0);
        if (time(f) < 0.2 - 1e-3) {
            EXPECT_EQ(left, -1) << time(f);
        }
        if (time(f) > 0.25 && time(f) < 8.15) {
            EXPECT_NEAR(left, 8.2 - time(f), 0.02) << time(f);
        }
        if (time(f) > 8.25) {
            EXPECT_EQ(left, -1) << time(f);
        }
        EXPECT_EQ(units(f, 0), 10) << time(f);
    }

    s.boosts.clear();
    EXPECT_EQ(play(s).result.result, "lose");
}

TEST(BoostScenario, ACageStopsTheRunningOrderAndTheTownTakesNoNewOne) {
    testing::internal::CaptureStderr();
    const Played run = play(load("boost_cage_order.json"));
    const std::string log = testing::internal::GetCapturedStderr();
    // The order's first wave left at 0.8 s; the cage at 0.9 s stopped the rest, and the order at 2 s
    // was never given.
    EXPECT_FLOAT_EQ(run.result.towns[1].units, 35);
    EXPECT_FLOAT_EQ(run.result.towns[0].units, 5);
    EXPECT_THAT(log, testing::HasSubstr("order 1 skipped: its town is caged"));
    EXPECT_GT(boostLeft(run.frames[60], "Cage", 1), 4.5);
}

TEST(BoostScenario, ComputersNeitherSendFromACagedTownNorAttackAShieldedOne) {
    Scenario s = load("boost_ai_choices.json");
    const Played boosted = play(s);
    bool idleAttacked = false;
    bool cagedTownSentLater = false;
    for (const json& f : boosted.frames) {
        const double t = time(f);
        if (t > 9.05 && t < 14.95) {
            EXPECT_EQ(units(f, 1), 40) << t;  // caged: nothing leaves
            EXPECT_EQ(owner(f, 0), "Ann") << t;
            EXPECT_EQ(units(f, 0), 10) << t;  // shielded: the weakest town is left alone
            idleAttacked = idleAttacked || units(f, 2) < 30;
        }
        if (t > 15.1 && units(f, 1) < 40) cagedTownSentLater = true;
    }
    EXPECT_TRUE(idleAttacked);
    EXPECT_TRUE(cagedTownSentLater);

    // Without the boosts both of the computer's towns go for the user's weakest town at once.
    s.boosts.clear();
    const Played plain = play(s);
    EXPECT_EQ(plain.result.result, "lose");
    EXPECT_LT(plain.result.time, 14);
}

TEST(BoostScenario, AParachuteDropsTenWavesOfFiveOntoAnOwnTown) {
    const Played run = play(load("boost_parachute.json"));
    EXPECT_FLOAT_EQ(run.result.towns[0].units, 60);
    // The garrison rises wave by wave: every step of five from 15 to 60 is held for a while.
    std::vector<int> held(13, 0);
    for (const json& f : run.frames) {
        const double u = units(f, 0);
        if (u == static_cast<int>(u) && static_cast<int>(u) % 5 == 0) ++held[static_cast<int>(u) / 5];
    }
    for (int step = 3; step <= 11; ++step) EXPECT_GE(held[step], 20) << step * 5;
    // First landing half a second (the flight) after the drop started, the last wave when its 4.5 s ran out.
    double first = -1, last = -1;
    for (std::size_t i = 1; i < run.frames.size(); ++i) {
        if (units(run.frames[i], 0) > units(run.frames[i - 1], 0)) {
            if (first < 0) first = time(run.frames[i]);
            last = time(run.frames[i]);
        }
    }
    EXPECT_NEAR(first, 0.5 + 0.5, 0.04);
    EXPECT_NEAR(last, 0.5 + 4.5 + 0.5, 0.04);
}

TEST(BoostScenario, CapturingACagedTownRemovesTheCage) {
    const Played run = play(load("boost_capture.json"));
    ASSERT_EQ(run.result.towns[1].owner, "Ann");
    double capturedAt = -1, cageGoneAt = -1;
    for (const json& f : run.frames) {
        if (capturedAt < 0 && owner(f, 1) == "Ann") capturedAt = time(f);
        if (cageGoneAt < 0 && time(f) > 0.2 && boostLeft(f, "Cage", 1) < 0) cageGoneAt = time(f);
        // Whatever is still listed after the capture has no time left.
        if (capturedAt >= 0 && boostLeft(f, "Cage", 1) >= 0) {
            EXPECT_EQ(boostLeft(f, "Cage", 1), 0) << time(f);
        }
    }
    ASSERT_GT(capturedAt, 0);
    EXPECT_LE(cageGoneAt - capturedAt, 1.5 / 60);  // at the capture's next step, far before its 20 s
}

TEST(BoostScenario, ABoostOnATargetItCannotTakeIsAScenarioError) {
    const struct {
        const char* boost;
        const char* message;
    } cases[] = {
        {R"({"time": 0, "type": "Shield", "town": 1, "by": "Ann"})",
         "boosts[0]: Shield by \"Ann\" cannot be played on town 1, which belongs to \"Idle\""},
        {R"({"time": 0, "type": "Cage", "town": 0, "by": "Ann"})", "Cage by \"Ann\" cannot be played on town 0"},
        {R"({"time": 0, "type": "Cage", "town": 2, "by": "Ann"})", "which belongs to the neutral side"},
        // Taken by the user at 3.4 s: a cage at 5 s no longer fits the town.
        {R"({"time": 5, "type": "Cage", "town": 1, "by": "Ann"})", "cannot be played on town 1, which belongs to \"Ann\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boost);
        const std::string text = R"({"players": [{"name": "Ann", "type": 3}, {"name": "Idle", "type": 21}],
            "town_size": 10,
            "towns": [{"x": 0, "y": 0, "owner": "Ann", "units": 40, "max_units": 100, "production_rate": 0, "effect": 0},
                      {"x": 100, "y": 0, "owner": "Idle", "units": 5, "max_units": 100, "production_rate": 0, "effect": 0},
                      {"x": 50, "y": 80, "owner": "", "units": 5, "max_units": 100, "production_rate": 0, "effect": 0},
                      {"x": 100, "y": 100, "owner": "Idle", "units": 5, "max_units": 100, "production_rate": 0, "effect": 0}],
            "orders": [{"time": 0.5, "from": 0, "to": 1, "max_units": 0}],
            "boosts": [)" + std::string(c.boost) + R"(], "max_time": 8})";
        const Scenario s = parseScenario(text);
        try {
            runSimulation(s);
            ADD_FAILURE() << "played";
        } catch (const ScenarioError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace territory
