// A unit shrinking away after it arrived, collided or was shot; then it waits for removal.
#pragma once

#include "battle/Actions.h"
#include "engine/Vec.h"

namespace territory {

class BattleContext;
class Unit;

class UnitDie final : public IGameAction {
public:
    UnitDie(BattleContext& game, Unit& unit, bool animated = true);

    void init(const void* args = nullptr) override;
    void tick(float dt) override;
    void finish() override;

    // Makes a dying action the unit's active action and starts it.
    static void start(BattleContext& game, Unit& unit, bool animated);

private:
    Unit& unit_;
    float3 _scale;
    BattleContext& _game;
    bool _animated;
};

}  // namespace territory
