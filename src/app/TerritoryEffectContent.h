// The descriptions of the territory effects the battle intro shows, authored for the game.
#pragma once

#include <vector>

#include "battle/TerritoryEffects.h"

namespace territory {

// One description per effect type that does something, in the order of the types.
std::vector<TerritiryEffectSO> territoryEffectDescriptions();

}  // namespace territory
