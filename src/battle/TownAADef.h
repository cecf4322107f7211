// A town's anti-air: at a fixed interval it shoots the enemy unit nearest to its centre when that
// unit is inside the town and the garrison is at least half its limit.
#pragma once

#include <optional>
#include <vector>

#include "battle/Actions.h"
#include "engine/Vec.h"

namespace territory {

class BattleContext;
class Town;

class TownAADef final : public IGameAction {
public:
    // shape: the defended area; the town's outline when none is given.
    TownAADef(BattleContext& game, Town& target, std::optional<std::vector<float2>> shape = std::nullopt);

    void init(const void* args = nullptr) override;
    void tick(float dt) override;
    void shoot();

    std::vector<float2> shape;

private:
    BattleContext& game_;
    Town& _target;
    float _lastTime = 0;
    float _shotTime;
};

}  // namespace territory
