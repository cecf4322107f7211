// The default strategy: once a second a random free town may attack a random unshielded foreign
// town, the more likely the fuller it is.
#pragma once

#include <vector>

#include "ai/AIPlayerController.h"

namespace territory {

class AIPlayerController_default final : public AIPlayerController {
public:
    using AIPlayerController::AIPlayerController;

    // Schedules the first decision after the initial delay.
    void onStart() override;
    // At most one decision per command delay: pick a source, roll the attack chance, pick a target.
    void processControlls() override;

    float _last_command_time = 0;       // game time of the last decision
    float _initial_command_delay = 10;  // seconds after the start before the first decision
    float _command_delay = 1;           // seconds between decisions
    float _min_units = 50;              // garrison at or below which the attack chance is minimal
    float _max_units = 100;             // garrison at or above which it is maximal
    float _min_probability = 0;         // attack chance at _min_units
    float _max_probability = 0.2f;      // attack chance at _max_units
    std::vector<Town*> towns;           // scratch: own towns able to send
    std::vector<Town*> targets;         // scratch: towns that may be attacked

private:
    // The chance that a town with this garrison attacks at a decision.
    float attackProbability(float units) const;
};

}  // namespace territory
