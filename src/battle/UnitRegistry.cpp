/*
 * Keeps unit lists and the slot numbers stored in the units consistent. Both lists share the same
 * add and remove, told apart by which slot member is passed.
 */
#include "battle/UnitRegistry.h"

#include <cstddef>

#include "battle/Player.h"
#include "battle/Unit.h"
#include "world/GameScene.h"

namespace territory::UnitRegistry {
namespace {

void add(std::vector<Unit*>& list, Unit& unit, std::size_t Unit::*slot) {
    if (unit.*slot != Unit::noSlot) return;
    unit.*slot = list.size();
    list.push_back(&unit);
}

void remove(std::vector<Unit*>& list, Unit& unit, std::size_t Unit::*slot) {
    const std::size_t at = unit.*slot;
    // Leaves the list untouched unless the slot really points at this unit.
    if (at == Unit::noSlot || at >= list.size() || list[at] != &unit) return;
    Unit* last = list.back();
    // Removing A from [A, B, C] gives [C, B] with C's slot set to 0.
    list[at] = last;
    last->*slot = at;
    list.pop_back();
    // Must follow the slot update above: when the unit is itself the last one, that update writes
    // to it too.
    unit.*slot = Unit::noSlot;
}

}  // namespace

void addToScene(GameScene& scene, Unit& unit) { add(scene.units, unit, &Unit::sceneSlot); }
void removeFromScene(GameScene& scene, Unit& unit) { remove(scene.units, unit, &Unit::sceneSlot); }
void addToOwner(Player& player, Unit& unit) { add(player.ownedUnits, unit, &Unit::ownerSlot); }
void removeFromOwner(Player& player, Unit& unit) { remove(player.ownedUnits, unit, &Unit::ownerSlot); }

void markForRemoval(GameScene& scene, Unit& unit) {
    if (unit.removalPending) return;
    unit.removalPending = true;
    scene.unitRemoveList.push_back(&unit);
}

}  // namespace territory::UnitRegistry
