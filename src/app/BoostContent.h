// The boosts the player can buy and play in a battle, authored for the game: titles, descriptions,
// prices, durations and pictures.
#pragma once

#include <vector>

#include "battle/BoostSO.h"

namespace territory {

// The three descriptions in the order the battle screen shows them: Shield, Parachute, Cage.
std::vector<BoostSO> makeBoostDatas();

}  // namespace territory
