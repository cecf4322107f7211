// The user's touch controller: press on an own town, drag over further own towns and rest on each
// to add (or take back) it, every selected town's arrow following the finger; release over any town
// and every selected town sends its units there.
#pragma once

#include <vector>

#include "battle/PlayerController.h"
#include "engine/Vec.h"

namespace territory {

class BattleContext;
class Player;
class Town;

class HumanPlayerController final : public IPlayerController {
public:
    // Remembers the battle and the side; the resting clock starts now. Does not install itself.
    HumanPlayerController(BattleContext& game, Player& player);
    // Makes the controller and installs it as the player's controller.
    static HumanPlayerController& install(BattleContext& game, Player& player);

    BattleContext& game;  // the battle; its pointer view is what the finger does
    Player& player;       // the side the user plays
    // The selected towns, each once, in the order they were selected (the order orders go out in).
    std::vector<Town*> _selection;
    float2 _cursor_position;               // the world point under the pointer, refreshed every frame
    bool _isPressed = false;               // the pointer is down, as this controller saw it
    Town* _latestTown = nullptr;           // the own town the pointer rests on
    Town* _latestProcessedTown = nullptr;  // the town last toggled by resting (or by the press)
    float _pickTime = 0;                   // game clock when the pointer arrived on _latestTown

    void onStart() override {}
    // One frame of a running match: cursor, then press, release and drag, in that order. Does
    // nothing without a pointer view (headless runs).
    void processControlls() override;
    PlayerControllerType type() const override { return PlayerControllerType::HUMAN; }

    // The pointer went down: the town under it joins the selection when it is the user's.
    void setPressed();
    // The pointer came up: every selected own town other than the one under the pointer sends
    // there; the selection empties.
    void setReleased();
    // While held: the arrows follow the cursor, and resting on an own town toggles it once.
    void dragOver();
    // Takes a selected town out of the selection, or puts a user's town in; null and others' towns
    // change nothing.
    void toggleSelection(Town* town);

    // The finger went away unseen: the selection empties without sending.
    void cancelDrag();

    // Whether the town is in the selection.
    bool isSelected(const Town* town) const;

private:
    // Hides the arrows, lets the regions settle and empties the selection.
    void clearSelection();
};

}  // namespace territory
