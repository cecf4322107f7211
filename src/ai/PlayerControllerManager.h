// Gives every side the controller its type calls for: the user's touch controller, the six computer
// strategies, and the empty controller for everyone else.
#pragma once

#include <memory>
#include <optional>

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
    // returns it: the touch controller for the user (a computer strategy while a ComputerAtUserSeat
    // lives). Unknown types and players without data get the empty controller (logged).
    static IPlayerController& setPlayerController(BattleContext& game, Player& player);

    // The computer strategy of that type for player, or null when the type is not a computer one.
    static std::unique_ptr<IPlayerController> makeComputerController(PlayerType type, BattleContext& game,
                                                                     Player& player);

    // While it lives, the user's seat is played by the computer strategy of that type (headless
    // simulations, screenshots and watched battles); whatever played the seat before comes back after.
    class ComputerAtUserSeat {
    public:
        explicit ComputerAtUserSeat(PlayerType type);
        ~ComputerAtUserSeat();
        ComputerAtUserSeat(const ComputerAtUserSeat&) = delete;
        ComputerAtUserSeat& operator=(const ComputerAtUserSeat&) = delete;

    private:
        std::optional<PlayerType> previous_;
    };

    // The one factory of the process.
    static Factory& Instance();

private:
    // The computer strategy that plays the user's seat now; none: the user plays by touch.
    static std::optional<PlayerType> computerAtUserSeat_;
};

}  // namespace territory
