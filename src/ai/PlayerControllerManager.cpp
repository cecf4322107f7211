/*
 * Decides which controller drives a side and installs it on the player. A USER side gets the human
 * controller unless a ComputerAtUserSeat object has put a computer type in its place; other sides
 * get the strategy matching their type, and whatever matches none gets the empty controller.
 * Factory hands the same decision out through an object.
 */
#include "ai/PlayerControllerManager.h"

#include "ai/AIPlayerController_aggressive.h"
#include "ai/AIPlayerController_counter.h"
#include "ai/AIPlayerController_default.h"
#include "ai/AIPlayerController_defensive.h"
#include "ai/AIPlayerController_late.h"
#include "ai/AIPlayerController_passive.h"
#include "battle/HumanPlayerController.h"
#include "battle/Player.h"
#include "engine/Log.h"

namespace territory {
namespace {

IPlayerController& install(Player& player, std::unique_ptr<IPlayerController> controller) {
    // Taken before the move, which gives the pointer away; the reference is good only while the
    // player keeps this controller.
    IPlayerController& ref = *controller;
    player.setController(std::move(controller));
    return ref;
}

}  // namespace

// Read only while a controller is being installed, so changing it leaves sides already set up as
// they are.
std::optional<PlayerType> PlayerControllerManager::computerAtUserSeat_;

IPlayerController& PlayerControllerManager::setPlayerController(BattleContext& game, Player& player) {
    if (player.data && player.data->type == PlayerType::USER) {
        if (computerAtUserSeat_) {
            // A type without a strategy, such as USER itself, gives null here and falls through to
            // the human controller.
            if (auto controller = makeComputerController(*computerAtUserSeat_, game, player)) {
                return install(player, std::move(controller));
            }
        }
        // Without a pointer the touch controller stays still and scripted orders play the seat.
        return HumanPlayerController::install(game, player);
    }
    if (player.data) {
        if (auto controller = makeComputerController(player.data->type, game, player)) {
            return install(player, std::move(controller));
        }
    }
    Log::info("EmptyPlayerControler used!");
    return EmptyPlayerController::install(player);
}

std::unique_ptr<IPlayerController> PlayerControllerManager::makeComputerController(PlayerType type,
                                                                                  BattleContext& game,
                                                                                  Player& player) {
    switch (type) {
        case PlayerType::AI_DEFAULT: return std::make_unique<AIPlayerController_default>(game, player);
        case PlayerType::AI_PASSIVE: return std::make_unique<AIPlayerController_passive>(game, player);
        case PlayerType::AI_AGGRESSIVE: return std::make_unique<AIPlayerController_aggressive>(game, player);
        case PlayerType::AI_LATE: return std::make_unique<AIPlayerController_late>(game, player);
        case PlayerType::AI_DEFENSIVE: return std::make_unique<AIPlayerController_defensive>(game, player);
        case PlayerType::AI_COUNTER: return std::make_unique<AIPlayerController_counter>(game, player);
        // Null leaves the choice of fallback to the caller.
        default: return nullptr;
    }
}

// The old value is saved before the body overwrites it, so scopes nest: AI_LATE inside AI_PASSIVE
// gives AI_PASSIVE back when the inner one ends. They must end in reverse order of creation.
PlayerControllerManager::ComputerAtUserSeat::ComputerAtUserSeat(PlayerType type) : previous_(computerAtUserSeat_) {
    computerAtUserSeat_ = type;
}

PlayerControllerManager::ComputerAtUserSeat::~ComputerAtUserSeat() { computerAtUserSeat_ = previous_; }

IPlayerController& PlayerControllerManager::Factory::setPlayerController(BattleContext& game, Player& player) {
    return PlayerControllerManager::setPlayerController(game, player);
}

PlayerControllerManager::Factory& PlayerControllerManager::Instance() {
    static Factory factory;
    return factory;
}

}  // namespace territory
