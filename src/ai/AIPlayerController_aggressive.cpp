/*
 * Gathers every free own town and sends them all at one foreign town that holds fewer units than
 * they do together. Each decision first collects the towns, which also clears outdated entries
 * from the target memory, and then chooses a target using that total and that memory, so the two
 * steps cannot be swapped.
 */
#include "ai/AIPlayerController_aggressive.h"

#include "battle/Town.h"

namespace territory {

void AIPlayerController_aggressive::onStart() {
    // Lies in the future, and the command delay is added on top: a start at 100 gives 108 and a
    // first decision at 110.
    _last_command_time = gameTime() + _initial_command_delay;
    towns.clear();
    prev_targets.clear();
}

float AIPlayerController_aggressive::collectTowns() {
    float total = 0;
    for (Town* town : activeTowns()) {
        if (isOwn(*town)) {
            if (!isBusy(*town) && !isCaged(*town)) {
                towns.push_back(town);
                total += town->units;
            }
            // A captured target needs no more waiting: it is ours now.
            prev_targets.erase(town);
        } else if (auto it = prev_targets.find(town);
                   it != prev_targets.end() && _last_command_time > it->second + _target_delay) {
            prev_targets.erase(it);
        }
    }
    return total;
}

Town* AIPlayerController_aggressive::chooseTarget(float total) const {
    Town* best = nullptr;
    for (Town* town : activeTowns()) {
        if (isOwn(*town) || isShielded(*town) || !(town->units < total) || prev_targets.contains(town)) continue;
        if (!best || town->units < best->units) best = town;
    }
    return best;
}

void AIPlayerController_aggressive::processControlls() {
    const float now = gameTime();
    if (now < _last_command_time + _command_delay) return;
    _last_command_time = now;
    towns.clear();

    const float total = collectTowns();
    if (towns.empty()) return;
    Town* target = chooseTarget(total);
    if (!target) return;
    prev_targets[target] = _last_command_time;
    for (Town* town : towns) sendOrder(*town, *target, 0);
}

}  // namespace territory
