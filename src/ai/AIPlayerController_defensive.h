// The defensive strategy: reinforces an own town as soon as an attack on it starts, and otherwise
// attacks the weakest foreign town from its strongest town every few seconds.
#pragma once

#include <unordered_set>

#include "ai/AIPlayerController.h"

namespace territory {

class AIPlayerController_defensive final : public AIPlayerController {
public:
    using AIPlayerController::AIPlayerController;

    // Schedules the first attack after the initial delay and forgets the known attackers.
    void onStart() override;
    // Every frame: a reinforcement when a new attack starts, otherwise a periodic attack.
    void processControlls() override;

    float _last_command_time = 0;                      // time of the last order
    float _initial_command_delay = 5;                  // seconds before the first attack
    float _command_delay = 5;                          // seconds between attacks
    static constexpr float _send_amount = 100;         // limit of a reinforcement, least limit of an attack
    std::unordered_set<const Town*> attacking_enemies;  // foreign towns known to attack us (only looked up)

private:
    // Updates the known attackers; returns the own town hit by the first new attack, or null.
    Town* detectAttackedTown();
    // The strongest own town able to reinforce target (free, uncaged, not target); null if none.
    Town* reinforcementSource(const Town& target) const;
    // The periodic attack, when its time has come.
    void attack();
};

}  // namespace territory
