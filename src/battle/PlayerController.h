// What drives a side: the touch controller for the user, a computer strategy, or nothing.
#pragma once

#include <cstdint>

namespace territory {

class BattleContext;
class Player;

enum class PlayerControllerType : std::int32_t { NONE = 0, HUMAN = 1, COMPUTER = 2 };

class IPlayerController {
public:
    virtual ~IPlayerController() = default;
    // Once, when the match starts.
    virtual void onStart() = 0;
    // Once per frame of a running match.
    virtual void processControlls() = 0;
    virtual PlayerControllerType type() const = 0;
};

// The controller of sides that never act: the neutral side, observers, extra human seats.
class EmptyPlayerController final : public IPlayerController {
public:
    // Makes the controller and installs it as the player's controller.
    static EmptyPlayerController& install(Player& player);

    void onStart() override {}
    void processControlls() override {}
    PlayerControllerType type() const override { return PlayerControllerType::NONE; }
};

// Gives each player the controller its type calls for (the computer strategies live above the
// rules, so the battle reaches them through this interface).
class IPlayerControllerFactory {
public:
    virtual ~IPlayerControllerFactory() = default;
    // Makes and installs the player's controller; returns it.
    virtual IPlayerController& setPlayerController(BattleContext& game, Player& player) = 0;
};

}  // namespace territory
