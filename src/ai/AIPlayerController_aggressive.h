// The aggressive strategy: every two seconds all free towns together attack the weakest foreign
// town they can overwhelm, and leave a chosen target alone for a while afterwards.
#pragma once

#include <unordered_map>
#include <vector>

#include "ai/AIPlayerController.h"

namespace territory {

class AIPlayerController_aggressive final : public AIPlayerController {
public:
    using AIPlayerController::AIPlayerController;

    // Schedules the first decision after the initial delay and forgets every target.
    void onStart() override;
    // At most one decision per command delay: one target for every free town.
    void processControlls() override;

    float _last_command_time = 0;      // time of the last decision
    float _initial_command_delay = 8;  // seconds before decisions begin
    float _command_delay = 2;          // seconds between decisions
    float _target_delay = 10;          // seconds a chosen target is left alone afterwards
    std::vector<Town*> towns;          // scratch: own towns able to send
    // Recently chosen targets and when they were chosen (only looked up, never walked).
    std::unordered_map<const Town*, float> prev_targets;

private:
    // Walks the towns once: collects the free ones with their total garrison, and lets go of the
    // remembered targets that are now own or whose time is up.
    float collectTowns();
    // The weakest unshielded, unremembered foreign town with fewer units than total, or null.
    Town* chooseTarget(float total) const;
};

}  // namespace territory
