/*
 * Supplies the default battle as scenario JSON held in a string literal, so the returned view
 * stays valid for the whole run and needs no file on disk.
 */
#include "app/Scenario.h"

namespace territory {

// Four computer players, one of each aggressive kind, around a ring of neutral towns: the battle the
// game plays when it is started without a scenario.
std::string_view builtinScenario() {
    // The owner fields repeat the player names exactly, so renaming a player means changing its
    // town too. The four home towns sit at the corners (±120, ±120) with equal garrisons, limits
    // and rates, which leaves strategy and position as the differences between the sides. Effects
    // 1 to 4 appear once each on the outer neutral towns, and the centre has the highest limit,
    // 150. The text names no seed; the command line draws a fresh one for each run.
    return R"({
  "players": [
    {"name": "Red", "type": 22},
    {"name": "Blue", "type": 23},
    {"name": "Green", "type": 24},
    {"name": "Gold", "type": 20}
  ],
  "town_size": 10,
  "towns": [
    {"x": -120, "y": -120, "owner": "Red",   "units": 30, "max_units": 100, "production_rate": 2, "effect": 0},
    {"x":  120, "y": -120, "owner": "Blue",  "units": 30, "max_units": 100, "production_rate": 2, "effect": 0},
    {"x":  120, "y":  120, "owner": "Green", "units": 30, "max_units": 100, "production_rate": 2, "effect": 0},
    {"x": -120, "y":  120, "owner": "Gold",  "units": 30, "max_units": 100, "production_rate": 2, "effect": 0},
    {"x":    0, "y": -130, "owner": "", "units": 10, "max_units": 60, "production_rate": 2, "effect": 1},
    {"x":  130, "y":    0, "owner": "", "units": 10, "max_units": 60, "production_rate": 2, "effect": 2},
    {"x":    0, "y":  130, "owner": "", "units": 10, "max_units": 60, "production_rate": 2, "effect": 3},
    {"x": -130, "y":    0, "owner": "", "units": 10, "max_units": 60, "production_rate": 2, "effect": 4},
    {"x":  -60, "y":  -40, "owner": "", "units": 15, "max_units": 80, "production_rate": 2, "effect": 0},
    {"x":   60, "y":  -40, "owner": "", "units": 15, "max_units": 80, "production_rate": 2, "effect": 0},
    {"x":   60, "y":   40, "owner": "", "units": 15, "max_units": 80, "production_rate": 2, "effect": 0},
    {"x":  -60, "y":   40, "owner": "", "units": 15, "max_units": 80, "production_rate": 2, "effect": 0},
    {"x":    0, "y":    0, "owner": "", "units": 20, "max_units": 150, "production_rate": 3, "effect": 0}
  ],
  "max_time": 900
})";
}

}  // namespace territory
