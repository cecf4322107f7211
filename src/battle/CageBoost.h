// The cage: the town's running send order stops and computer players give it no new ones for the
// cage's duration. Its production and the deliveries it receives go on as before.
#pragma once

#include "battle/TownBoost.h"

namespace territory {

class CageBoost final : public TownBoost {
public:
    using TownBoost::TownBoost;

    // Puts the cage on target for data.duration seconds, stops the town's send order and plays its sound.
    void Init(const BoostSO& data, Town& target, CompleteCallback completeCallback);
    BoostType GetBoostType() const override { return BoostType::Cage; }
};

}  // namespace territory
