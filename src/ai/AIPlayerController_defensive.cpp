/*
 * Answers attacks on its own towns first and attacks only in frames where no reinforcement was
 * sent. Both paths share the command timer: a reinforcement restarts it and so postpones the next
 * attack, but does not wait for it.
 */
#include "ai/AIPlayerController_defensive.h"

#include <algorithm>

#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/TownSpawn.h"

namespace territory {

void AIPlayerController_defensive::onStart() {
    _last_command_time = gameTime() + _initial_command_delay;
    attacking_enemies.clear();
}

Town* AIPlayerController_defensive::detectAttackedTown() {
    Town* target = nullptr;
    for (Town* town : activeTowns()) {
        if (isOwn(*town)) {
            attacking_enemies.erase(town);
            continue;
        }
        // Null for an idle town and for any action that is not a send order.
        const auto* order = dynamic_cast<const TownSpawn*>(town->activeAction.get());
        const bool attacksUs = order && isOwn(order->target);
        // One attacker is reported per pass. A second one is not remembered yet, so the next frame
        // picks it up. The reported one is remembered even if no town can help, so it is not
        // answered again while its attack lasts.
        if (attacksUs && !target && !attacking_enemies.contains(town)) {
            attacking_enemies.insert(town);
            target = &order->target;
        } else if (!isBusy(*town) || (order && !attacksUs)) {
            // An attacker is forgotten once it stops or turns on someone else; any other action
            // (not a send order) keeps it on the list.
            attacking_enemies.erase(town);
        }
    }
    return target;
}

Town* AIPlayerController_defensive::reinforcementSource(const Town& target) const {
    Town* best = nullptr;
    for (Town* town : player.ownedTowns) {
        if (town == &target || isCaged(*town) || isBusy(*town)) continue;
        if (!best || town->units > best->units) best = town;
    }
    return best;
}

void AIPlayerController_defensive::attack() {
    const float now = gameTime();
    if (now < _last_command_time + _command_delay) return;
    Town* source = nullptr;
    Town* target = nullptr;
    for (Town* town : activeTowns()) {
        if (isOwn(*town)) {
            if (!isCaged(*town) && (!source || town->units > source->units)) source = town;
        } else if (!target || town->units < target->units) {
            target = town;
        }
    }
    // Leaves the timer untouched, so a side that is too weak checks again on the next frame.
    if (!source || !target || source->units < target->units) return;
    // The limit is at least the target's garrison: 80 units there give 80, while 20 give
    // _send_amount if that is larger.
    sendOrder(*source, *target, std::max(target->units, _send_amount));
    _last_command_time = now;
}

void AIPlayerController_defensive::processControlls() {
    // Defence has no timer: a reinforcement can leave on the first frame of the match.
    if (Town* attacked = detectAttackedTown()) {
        if (Town* source = reinforcementSource(*attacked)) {
            sendOrder(*source, *attacked, _send_amount);
            _last_command_time = gameTime();
            return;
        }
    }
    attack();
}

}  // namespace territory
