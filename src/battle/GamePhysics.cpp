/*
 * Answers the spatial questions of a battle: which route joins two ends, which units touch, which
 * enemy is nearest and which town was picked. Collision work is spread over time:
 * scheduleCollisions fixes the slot length, and processCollisions, called per frame, hands one
 * player's units to processUnits against each other player's. The scene is read from the game on
 * each call, so it may be null or replaced between calls.
 */
#include "battle/GamePhysics.h"

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitDie.h"
#include "world/GameScene.h"
#include "world/WorldRecords.h"

namespace territory {
namespace {

const Level& levelOf(const GameScene* scene) {
    static const Level defaultLevel;
    return scene ? scene->levelOrDefault() : defaultLevel;
}

}  // namespace

// The key is ordered, so the way back is a route of its own. On a hit, from and to are ignored.
// The map stores pointers, so a returned reference survives rehashing and ends with cleanRoutes.
Route& GamePhysics::getRoute(const void* start, const void* finish, float2 from, float2 to) {
    const GraphEdge key{start, finish};
    auto it = routes.find(key);
    if (it != routes.end()) return *it->second;
    const Level& level = levelOf(game.scene);
    auto route = std::make_unique<Route>(from, to, level.num_lanes, level.lane_width);
    Route& ref = *route;
    routes.emplace(key, std::move(route));
    return ref;
}

void GamePhysics::scheduleCollisions() {
    col_last_p = 0;
    const Level& level = levelOf(game.scene);
    // A unit size of 1 and a speed of 4 give a period of 0.5 seconds; with two players each slot
    // lasts 0.25.
    col_T = level.unit_size * 2 / level.unit_speed;
    const std::size_t players = game.scene ? game.scene->players.size() : 0;
    col_t = col_T / static_cast<float>(players);
    col_last_t = game.time();
}

void GamePhysics::processCollisions() {
    GameScene* scene = game.scene;
    if (!scene || scene->players.empty()) return;
    if (game.time() < col_last_t + col_t) return;
    // Advancing by one slot rather than to the current time keeps the schedule: after a slow
    // frame, the following calls catch up one slot each.
    col_last_t += col_t;
    const int b = col_last_p++;
    const std::size_t count = scene->players.size();
    // With three players, slots 0, 1, 2, 3 test players 0, 1, 2, 0. The count is read anew, since
    // beaten players leave the list during a match.
    const std::size_t i = static_cast<std::size_t>(b) % count;
    for (std::size_t j = 0; j < count; ++j) {
        if (j != i) processUnits(scene->players[i]->ownedUnits, scene->players[j]->ownedUnits);
    }
}

void GamePhysics::processUnits(const std::vector<Unit*>& i_units, const std::vector<Unit*>& j_units) {
    if (i_units.empty() || !grid_.build(j_units)) return;
    for (Unit* a : i_units) {
        if (!a->isCollide || a->isDead) continue;
        candidates_.clear();
        grid_.query(a->position, a->radius, candidates_);
        for (std::size_t index : candidates_) {
            // The grid answers with positions in j_units, the set it was built from.
            Unit* b = j_units[index];
            // a itself is not re-checked: once hit it still destroys every further unit it touches.
            if (!b->isCollide || b->isDead || !doCollide(*a, *b)) continue;
            auto dieA = std::make_shared<UnitDie>(game, *a, true);
            auto dieB = std::make_shared<UnitDie>(game, *b, true);
            a->activeAction = dieA;
            b->activeAction = dieB;
            dieA->init();
            dieB->init();
        }
    }
}

bool GamePhysics::doCollide(const Unit& u1, const Unit& u2) {
    // Strictly less: two units of radius 1 whose centres are exactly 2 apart do not touch.
    return distance(u1.position, u2.position) < u1.radius + u2.radius;
}

Unit* GamePhysics::findClosestEnemyUnit(const Player* player, float2 pos) const {
    if (!game.scene) return nullptr;
    Unit* best = nullptr;
    float bestDistance = 0;
    for (Player* other : game.scene->players) {
        if (other == player) continue;
        for (Unit* u : other->ownedUnits) {
            if (u->isDead) continue;
            // Squared distances order the same way as real ones and save the root. On a tie the
            // unit found first stays.
            const float d = distancesq(u->position, pos);
            if (!best || d < bestDistance) {
                best = u;
                bestDistance = d;
            }
        }
    }
    return best;
}

Town* GamePhysics::pickTown(float2 pos) const {
    if (!game.scene) return nullptr;
    for (Town* t : game.scene->activeTowns) {
        if (distance(t->center, pos) < game.scene->town_pick_range) return t;
    }
    return nullptr;
}

}  // namespace territory
