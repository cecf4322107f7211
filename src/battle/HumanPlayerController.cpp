#include "battle/HumanPlayerController.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/TownSpawn.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "world/GameNums.h"

namespace territory {
namespace {

bool ownedByUser(const Town& town) { return town.player && town.player->type() == PlayerType::USER; }

}  // namespace

HumanPlayerController::HumanPlayerController(BattleContext& game_, Player& player_)
    : game(game_), player(player_), _pickTime(game_.time()) {}

HumanPlayerController& HumanPlayerController::install(BattleContext& game, Player& player) {
    auto controller = std::make_unique<HumanPlayerController>(game, player);
    HumanPlayerController& ref = *controller;
    player.setController(std::move(controller));
    return ref;
}

bool HumanPlayerController::isSelected(const Town* town) const {
    return std::find(_selection.begin(), _selection.end(), town) != _selection.end();
}

void HumanPlayerController::processControlls() {
    if (!game.pointer) return;
    const PointerInput& input = game.pointer->pointer();
    _cursor_position = game.pointer->screenToWorld(input.position);
    // The finger went up while the match was not listening (a pause, the exit popup, a lost focus):
    // the drag is dropped without sending, so no arrow stays stuck to a finger that has gone.
    if (_isPressed && !input.held && !input.up && !input.down) cancelDrag();
    // A tap within one frame is a press followed by a release.
    if (input.down) setPressed();
    if (input.up) setReleased();
    if (_isPressed) dragOver();
}

void HumanPlayerController::setPressed() {
    _isPressed = true;
    Town* t = game.physics.pickTown(_cursor_position);
    Log::info("PRESSED " + (t ? t->text() : std::string()));
    toggleSelection(t);
    _latestTown = t;
    // Resting on the pressed town must not toggle it straight back out.
    _latestProcessedTown = t;
}

void HumanPlayerController::toggleSelection(Town* town) {
    if (!town) return;
    const auto selected = std::find(_selection.begin(), _selection.end(), town);
    if (selected != _selection.end()) {
        _selection.erase(selected);
        town->HideArrow();
        town->PlayReleaseAnimation();
        return;
    }
    if (!ownedByUser(*town)) return;
    _selection.push_back(town);
    town->PlayPressAnimation();
    game.vibration->Vibrate(VibrationType::MediumImpact);
    game.sound->PlaySound(SoundType::TerritorySelect);
}

void HumanPlayerController::dragOver() {
    Town* t = game.physics.pickTown(_cursor_position);
    for (Town* s : _selection) {
        if (ownedByUser(*s)) {
            s->SetArrow(_cursor_position);
        } else if (s->view->IsArrowEnabled()) {
            // Captured mid-drag: it stays selected but shows nothing and will not send. Once is
            // enough: replaying the release every frame would restart the region's tween each time.
            s->HideArrow();
            s->PlayReleaseAnimation();
        }
    }
    if (!player.owns(t)) {
        _latestTown = _latestProcessedTown = nullptr;
    } else if (t != _latestTown) {
        _latestTown = t;
        _latestProcessedTown = nullptr;
        _pickTime = game.time();
    } else if (game.time() > _pickTime + GameNums::Instance().town_pick_time && t != _latestProcessedTown) {
        toggleSelection(t);
        _latestProcessedTown = t;
    }
}

void HumanPlayerController::cancelDrag() {
    _isPressed = false;
    clearSelection();
}

void HumanPlayerController::clearSelection() {
    _latestTown = _latestProcessedTown = nullptr;
    for (Town* s : _selection) {
        s->HideArrow();
        s->PlayReleaseAnimation();
    }
    _selection.clear();
}

void HumanPlayerController::setReleased() {
    _isPressed = false;
    Town* target = game.physics.pickTown(_cursor_position);
    Log::info("Picked town: " + (target ? positionText(target->center) : std::string()));
    if (target) {
        for (Town* s : _selection) {
            if (player.owns(s) && s != target) TownSpawn::send(game, *s, *target);
        }
        game.driver->UnIdle();
    }
    clearSelection();
}

}  // namespace territory
