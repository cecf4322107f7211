// The battle's physics: the route cache, the collision schedule that tests one player's units
// against the others' per time slot, the nearest-enemy search of the anti-air, and town picking.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/CollisionGrid.h"
#include "battle/Route.h"
#include "engine/Vec.h"

namespace territory {

class BattleContext;
class Player;
class Town;
class Unit;

class GamePhysics {
public:
    explicit GamePhysics(BattleContext& battle) : game(battle) {}

    BattleContext& game;
    std::unordered_map<GraphEdge, std::unique_ptr<Route>, GraphEdgeHash> routes;
    float col_T = 0;       // collision period: the time a unit needs to travel twice its size
    float col_t = 0;       // one slot: col_T / players at the start of the match
    float col_last_t = 0;  // game clock of the last slot handled
    int col_last_p = 0;    // slots handled; selects whose units are tested next

    // The cached route for the ordered pair (start, finish), laid out from `from` to `to` by the
    // first request of the battle.
    Route& getRoute(const void* start, const void* finish, float2 from, float2 to);
    void cleanRoutes() { routes.clear(); }

    // Starts the collision schedule (once, when the match starts).
    void scheduleCollisions();
    // Handles at most one collision slot (every frame, after units moved).
    void processCollisions();
    // Destroys every touching pair between the two sets, the first set being the outer walk.
    void processUnits(const std::vector<Unit*>& i_units, const std::vector<Unit*>& j_units);
    static bool doCollide(const Unit& u1, const Unit& u2);
    // The nearest live unit of any match player other than player; null when none.
    Unit* findClosestEnemyUnit(const Player* player, float2 pos) const;
    // The first active town whose centre is closer to pos than the pick range; null when none.
    Town* pickTown(float2 pos) const;

private:
    CollisionGrid grid_;
    std::vector<std::size_t> candidates_;
};

}  // namespace territory
