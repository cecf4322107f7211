#include "ai/AIPlayerController_counter.h"

#include "battle/Player.h"
#include "battle/Town.h"

namespace territory {

void AIPlayerController_counter::onStart() {
    _last_command_time = gameTime() + _initial_command_delay;
    inactive_enemies.clear();
}

Town* AIPlayerController_counter::detectTarget() {
    Town* target = nullptr;
    for (Town* town : activeTowns()) {
        if (isOwn(*town)) {
            inactive_enemies.erase(town);
        } else if (isBusy(*town)) {
            // Only a change from idle to busy counts: a town already busy when first seen is ignored.
            if (!target && inactive_enemies.erase(town) > 0) target = town;
        } else {
            inactive_enemies.insert(town);
        }
    }
    return target;
}

Town* AIPlayerController_counter::nearestSource(const Town& target) const {
    Town* best = nullptr;
    float bestDistance = 0;
    for (Town* town : player.ownedTowns) {
        if (isCaged(*town)) continue;
        const float2 d = town->center - target.center;
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = town;
            bestDistance = distance;
        }
    }
    return best;
}

void AIPlayerController_counter::processControlls() {
    const float now = gameTime();
    if (_last_command_time > now) return;
    _last_command_time = now;

    Town* target = detectTarget();
    if (!target || player.ownedTowns.empty()) return;
    // The nearest town answers even when busy: the counter-attack replaces its order.
    if (Town* source = nearestSource(*target)) sendOrder(*source, *target, _send_amount);
}

}  // namespace territory
