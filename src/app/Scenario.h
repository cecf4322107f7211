// A battle described in JSON for headless play: the players, the towns, the level's town size,
// scripted send orders and the run settings.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

// A scenario that cannot be played; the message names the field at fault.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenarioPlayer {
    std::string name;
    PlayerType type = PlayerType::NONE;
};

struct ScenarioTown {
    float2 position;
    std::string owner;  // "" for neutral
    float units = 0;
    float max_units = 0;
    float production_rate = 0;
    TerritoryEffectType effect = TerritoryEffectType::None;
    std::optional<std::vector<float2>> contour;  // world coordinates; a square of town_size by default
};

// "At time t, whoever owns town `from` sends to town `to`."
struct ScenarioOrder {
    float time = 0;
    int from = 0;
    int to = 0;
    float max_units = 0;
};

// "At time t, player `by` plays a boost on town `town`", as a tap on the town would, without paying.
struct ScenarioBoost {
    float time = 0;
    BoostType type = BoostType::None;
    int town = 0;
    std::string by;
    std::optional<float> duration;  // seconds; the shipped duration when none
    std::optional<float2> from;     // the parachute's world start point
    std::size_t listed = 0;         // its place in the scenario's list, for messages
};

struct Scenario {
    std::vector<ScenarioPlayer> players;
    std::vector<ScenarioTown> towns;
    float town_size = 0;
    std::vector<ScenarioOrder> orders;  // in the order they are issued (by time, then as listed)
    std::vector<ScenarioBoost> boosts;  // in the order they are played (by time, then as listed)
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    float max_time = 600;

    // The outline of town i: its contour, or the square of side town_size around its position.
    std::vector<float2> contourOf(std::size_t i) const;
    // Index of the player with that name, or -1.
    int playerIndex(std::string_view name) const;
};

// The boost type named "Shield", "Parachute" or "Cage", or None.
BoostType boostTypeNamed(std::string_view name);
std::string_view boostTypeName(BoostType type);

// Reads and checks a scenario; throws ScenarioError naming the problem.
Scenario parseScenario(std::string_view json);

// The scenario the game plays when it is started without one.
std::string_view builtinScenario();

}  // namespace territory
