// The unit lists of a battle (the scene's live units, each player's units, the remove list) are sets
// with O(1) add and remove: each unit keeps its slot in the list, and removal moves the last unit
// into the freed slot. Iteration order is deterministic for a given history.
#pragma once

#include <vector>

namespace territory {

class GameScene;
class Player;
class Unit;

namespace UnitRegistry {

void addToScene(GameScene& scene, Unit& unit);
void removeFromScene(GameScene& scene, Unit& unit);
void addToOwner(Player& player, Unit& unit);
void removeFromOwner(Player& player, Unit& unit);
// Queues the unit for removal after the frame's updates; a unit is queued once.
void markForRemoval(GameScene& scene, Unit& unit);

}  // namespace UnitRegistry
}  // namespace territory
