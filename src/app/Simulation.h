// Plays a scenario headless from start to result, frame by frame, with the seeded random source,
// and reports the outcome (and optionally every frame) as JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "world/GameTypes.h"

namespace territory {

struct SimulationResult {
    // "win" or "lose" (a USER seat's match ended), "decided" (without a USER seat, at most one side
    // is left), "timeout" (max_time reached first).
    std::string result;
    std::optional<std::string> winner;
    float time = 0;  // game seconds since the match started
    std::uint64_t frames = 0;
    struct TownState {
        std::string owner;
        float units = 0;
    };
    std::vector<TownState> towns;
    struct PlayerState {
        std::string name;
        std::string state;
    };
    std::vector<PlayerState> players;

    // The report printed by `territory sim`: one compact JSON object.
    std::string toJson() const;
};

// Plays the scenario; with trace, writes one JSON line per frame to it.
SimulationResult runSimulation(const Scenario& scenario, std::ostream* trace = nullptr);

// A level of the generated world played headless, the user's seat by a computer strategy.
struct LevelSimulation {
    int level = 0;  // the user level: past the last level of the world it wraps into a harder pass
    PlayerType user_ai = PlayerType::AI_DEFAULT;
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    float max_time = 600;
};

// Plays the level of the world the world model holds (which must have been generated).
SimulationResult runLevelSimulation(const LevelSimulation& simulation, std::ostream* trace = nullptr);

}  // namespace territory
