/*
 * Sorts the active towns into possible sources and targets once per command delay, then lets the
 * battle's random generator decide whether one attacks another. The timer restarts even when no
 * order follows, so a failed roll waits for the next delay.
 */
#include "ai/AIPlayerController_default.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/Town.h"
#include "engine/Random.h"

namespace territory {

void AIPlayerController_default::onStart() {
    _last_command_time = gameTime() + _initial_command_delay;
    towns.clear();
    targets.clear();
}

float AIPlayerController_default::attackProbability(float units) const {
    // The clamp keeps the chance within its limits for any garrison. With the default values 75
    // units give c = 0.5 and a chance of 0.1, while 50 or fewer give 0 and never attack.
    const float c = std::clamp((units - _min_units) / (_max_units - _min_units), 0.0f, 1.0f);
    return _min_probability + c * (_max_probability - _min_probability);
}

void AIPlayerController_default::processControlls() {
    const float now = gameTime();
    if (now < _last_command_time + _command_delay) return;
    _last_command_time = now;
    towns.clear();
    targets.clear();

    for (Town* town : activeTowns()) {
        if (isOwn(*town)) {
            if (!isBusy(*town) && !isCaged(*town)) towns.push_back(town);
        } else if (!isShielded(*town)) {
            targets.push_back(town);
        }
    }
    if (towns.empty()) return;

    // The draws come in a fixed order (source, chance, target) so a seeded battle replays.
    Town& source = *towns[static_cast<std::size_t>(game.random.range(static_cast<int>(towns.size())))];
    const float p = attackProbability(source.units);
    if (game.random.fraction() >= p) return;
    if (targets.empty()) return;
    Town& target = *targets[static_cast<std::size_t>(game.random.range(static_cast<int>(targets.size())))];
    sendOrder(source, target, 0);
}

}  // namespace territory
