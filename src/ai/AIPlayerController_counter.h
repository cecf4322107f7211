// The counter strategy: answers a foreign town that has just started acting by hitting it from the
// nearest own town with a small force.
#pragma once

#include <unordered_set>

#include "ai/AIPlayerController.h"

namespace territory {

class AIPlayerController_counter final : public AIPlayerController {
public:
    using AIPlayerController::AIPlayerController;

    // Schedules the first pass after the initial delay and forgets what was seen.
    void onStart() override;
    // After the initial delay, every frame: detects one newly busy foreign town and hits it.
    void processControlls() override;

    float _last_command_time = 0;                     // time before which nothing happens
    float _initial_command_delay = 5;                 // seconds before decisions begin
    static constexpr float _send_amount = 50;         // limit of a counter-attack
    std::unordered_set<const Town*> inactive_enemies;  // foreign towns last seen idle (only looked up)

private:
    // The first foreign town, in list order, that was idle before and is busy now; null if none.
    Town* detectTarget();
    // The uncaged own town nearest to target (busy ones included); null if every one is caged.
    Town* nearestSource(const Town& target) const;
};

}  // namespace territory
