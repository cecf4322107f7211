/*
 * Starts the shield through the setup inherited from TownBoost, then plays its sound.
 */
#include "battle/ShieldBoost.h"

#include "battle/BattleContext.h"

namespace territory {

void ShieldBoost::Init(const BoostSO& data, Town& town, CompleteCallback completeCallback) {
    begin(data, town, std::move(completeCallback));
    game_.sound->PlaySound(SoundType::Shield);
}

}  // namespace territory
