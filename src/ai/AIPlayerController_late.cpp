/*
 * Builds up a readiness score for own towns and spends it on one attack once it reaches 1. A pass
 * refills the target list and updates the readiness table, then sorts the targets and walks the
 * table, so classifyTowns must run before orderTargets and both before the walk. The table carries
 * over from pass to pass, while the target lists are rebuilt.
 */
#include "ai/AIPlayerController_late.h"

#include <algorithm>
#include <cmath>

#include "battle/Player.h"
#include "battle/Town.h"
#include "geometry/Utils.h"

namespace territory {

void AIPlayerController_late::onStart() {
    // Set ahead of the clock: with the default delays of 5 and 0, a start at 10 s stores 15, and
    // passes begin at 15 s.
    _last_command_time = gameTime() + _initial_command_delay;
    towns.clear();
    targets.clear();
}

void AIPlayerController_late::classifyTowns() {
    for (Town* town : activeTowns()) {
        if (isOwn(*town)) {
            const bool known = towns.contains(town);
            if (!known && !isBusy(*town) && !isCaged(*town)) {
                towns.add(town, 0.0f);
            } else if (known && isCaged(*town)) {
                // A cage wastes the build-up: the town starts again from nothing once freed.
                towns.erase(town);
            }
        } else {
            // A town we lost forgets its readiness.
            towns.erase(town);
            if (!isShielded(*town)) targets.push_back(town);
        }
    }
}

void AIPlayerController_late::orderTargets() {
    targetCenters_.clear();
    for (const Town* town : targets) targetCenters_.push_back(town->center);
    const float2 corner = player.data ? player.data->corner : PlayerData{}.corner;
    orderedTargets_.clear();
    for (std::size_t i : Utils::sortedIndices(targetCenters_, corner)) orderedTargets_.push_back(targets[i]);
}

float AIPlayerController_late::readinessRate(const Town& town) const {
    const float start = town.maxUnits * _units_threshold;
    // With a limit of 100 and a threshold of 0.9, 95 units give (95 - 90) / 10 = 0.5, hence 0.1 +
    // 0.5 * 0.9 = 0.55 per second.
    float u = (town.units - start) / (town.maxUnits - start);
    // A town without a usable limit counts as full.
    u = std::isfinite(u) ? std::clamp(u, 0.0f, 1.0f) : 1.0f;
    return _min_probability + u * (_max_probability - _min_probability);
}

void AIPlayerController_late::processControlls() {
    const float now = gameTime();
    if (now < _last_command_time + _command_delay) return;
    _last_command_time = now;
    const float dt = frameTime();
    targets.clear();

    classifyTowns();
    if (towns.empty() || targets.empty()) return;
    orderTargets();

    towns.forEach([&](Town& town, float& readiness) {
        readiness += dt * readinessRate(town);
        if (readiness >= 1) {
            // Each town ready in the same pass takes the next farthest target.
            sendOrder(town, *orderedTargets_.back(), 0);
            // A target is used once per pass; when none is left the walk stops, and the towns
            // after this one gain no readiness until the next pass.
            orderedTargets_.pop_back();
            towns.erase(&town);
        }
        return !orderedTargets_.empty();
    });
}

}  // namespace territory
