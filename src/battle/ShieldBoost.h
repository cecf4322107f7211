// The shield: for its duration the town turns away every delivery of another player, and each one
// turned away makes the shield's icon pulse. Computer players leave a shielded town alone.
#pragma once

#include "battle/TownBoost.h"

namespace territory {

class ShieldBoost final : public TownBoost {
public:
    // The hit pulse: the icon swells to scalePercent in scaleTime and settles back in scaleTime.
    static constexpr float scalePercent = 1.2f;
    static constexpr float scaleTime = 0.1f;

    using TownBoost::TownBoost;

    // Puts the shield on target for data.duration seconds and plays its sound.
    void Init(const BoostSO& data, Town& target, CompleteCallback completeCallback);
    BoostType GetBoostType() const override { return BoostType::Shield; }
    void PlayHitAnimation() override { view().PlayHitAnimation(); }
};

}  // namespace territory
