// Gives every side the controller its type calls for: the six computer strategies, the user's
// controller when one is plugged in, and the empty controller for everyone else.
#pragma once

#include <functional>
#include <memory>

#include "battle/PlayerController.h"
#include "world/GameTypes.h"

namespace territory {

class BattleContext;
class Player;

class PlayerControllerManager {
public:
    // The manager as the battle's controller factory: game.controllers = &Instance().
    class Factory final : public IPlayerControllerFactory {
    public:
        // Same as PlayerControllerManager::setPlayerController.
        IPlayerController& setPlayerController(BattleContext& game, Player& player) override;
    };

    // Makes the controller for player.data.type, installs it as the player's controller and
    // returns it. Unknown types and players without data get the empty controller (logged).
    static IPlayerController& setPlayerController(BattleContext& game, Player& player);

    // Makes the user's controller; when unset, the user gets the empty controller and is driven
    // by scripted orders (headless simulations).
    static std::function<std::unique_ptr<IPlayerController>(BattleContext&, Player&)> userControllerMaker;

    // The computer strategy of that type for player, or null when the type is not a computer one.
    static std::unique_ptr<IPlayerController> makeComputerController(PlayerType type, BattleContext& game,
                                                                     Player& player);

    // While it lives, the user's seat is played by the computer strategy of that type (headless
    // simulations, screenshots and watched battles); the previous user controller comes back after.
    class ComputerAtUserSeat {
    public:
        explicit ComputerAtUserSeat(PlayerType type);
        ~ComputerAtUserSeat();
        ComputerAtUserSeat(const ComputerAtUserSeat&) = delete;
        ComputerAtUserSeat& operator=(const ComputerAtUserSeat&) = delete;

    private:
        std::function<std::unique_ptr<IPlayerController>(BattleContext&, Player&)> previous_;
    };

    // The one factory of the process.
    static Factory& Instance();
};

}  // namespace territory
