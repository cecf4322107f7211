// The common ground of the computer strategies: the battle and the side they drive, and the words
// they decide with (own, foreign, busy, caged, shielded, send order).
#pragma once

#include <vector>

#include "battle/PlayerController.h"

namespace territory {

class BattleContext;
class Player;
class Town;

// A computer controller: it never moves units itself, it only orders its side's towns to send.
class AIPlayerController : public IPlayerController {
public:
    // Remembers the battle and the side; whoever makes the controller installs it on the side.
    AIPlayerController(BattleContext& game_, Player& player_);

    // Every computer strategy reports COMPUTER.
    PlayerControllerType type() const override { return PlayerControllerType::COMPUTER; }

    BattleContext& game;  // the battle the side plays in
    Player& player;       // the side this controller drives

protected:
    // The game clock in seconds.
    float gameTime() const;
    // The duration of the current frame in seconds.
    float frameTime() const;
    // The battle's active towns, in the scene's list order.
    const std::vector<Town*>& activeTowns() const;

    // The town belongs to the side this controller drives.
    bool isOwn(const Town& town) const;
    // Enemy or neutral: every town that is not own.
    bool isForeign(const Town& town) const { return !isOwn(town); }
    // The town is carrying out an action (usually a send order).
    static bool isBusy(const Town& town);
    // A cage holds the town: it cannot send.
    static bool isCaged(const Town& town);
    // A shield covers the town: attacking it is wasted.
    static bool isShielded(const Town& town);

    // Orders source to send waves to target; limit 0 leaves the budget uncapped.
    void sendOrder(Town& source, Town& target, float limit);
};

}  // namespace territory
