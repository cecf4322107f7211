// The late strategy: each free town builds up readiness, fast when nearly full, and once ready
// attacks the foreign town lying farthest toward the side's home corner.
#pragma once

#include <vector>

#include "ai/AIPlayerController.h"
#include "ai/OrderedTownMap.h"
#include "engine/Vec.h"

namespace territory {

class AIPlayerController_late final : public AIPlayerController {
public:
    using AIPlayerController::AIPlayerController;

    // Schedules the first pass after the initial delay and forgets all readiness.
    void onStart() override;
    // After the initial delay, every frame: readies the towns and sends those that are ready.
    void processControlls() override;

    float _last_command_time = 0;      // time of the last decision
    float _initial_command_delay = 5;  // seconds before decisions begin
    float _command_delay = 0;          // seconds between decisions (0: every frame)
    float _units_threshold = 0.9f;     // fraction of maxUnits above which readiness grows faster
    float _min_probability = 0.1f;     // readiness gained per second below the threshold
    float _max_probability = 1;        // readiness gained per second when the town is full
    OrderedTownMap<float> towns;       // own towns being readied and their readiness
    std::vector<Town*> targets;        // scratch: foreign towns that may be attacked

private:
    // Brings the readiness table and the target list up to date with the active towns.
    void classifyTowns();
    // Orders the targets from the nearest to the farthest toward the home corner.
    void orderTargets();
    // Readiness gained per second by a town with this garrison and limit.
    float readinessRate(const Town& town) const;

    std::vector<float2> targetCenters_;  // scratch for orderTargets
    std::vector<Town*> orderedTargets_;  // scratch: targets nearest first, farthest last
};

}  // namespace territory
