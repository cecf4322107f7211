/*
 * Hands a player a controller that does nothing; the reference is taken before the move empties
 * the local pointer.
 */
#include "battle/PlayerController.h"

#include "battle/Player.h"

namespace territory {

EmptyPlayerController& EmptyPlayerController::install(Player& player) {
    auto controller = std::make_unique<EmptyPlayerController>();
    EmptyPlayerController& ref = *controller;
    player.setController(std::move(controller));
    return ref;
}

}  // namespace territory
