// A unit walking its lane to a target town; on arrival it delivers one unit and starts dying.
#pragma once

#include "battle/Actions.h"

namespace territory {

class BattleContext;
class Lane;
class Route;
class Town;
class Unit;

class UnitMove final : public IGameAction {
public:
    UnitMove(BattleContext& game, Unit& unit, Town& target, const Route& route, const Lane& lane);

    void init(const void* args = nullptr) override;
    void tick(float dt) override;
    void finish() override;

    float advancement() const { return _advancement; }

private:
    BattleContext& _game;
    Unit& unit_;
    Town& _target;
    const Route& _route;
    const Lane& _lane;
    float _advancement = 0;
};

}  // namespace territory
