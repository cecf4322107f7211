// The objects of one battle, owned together: its level, its scene, its players and its towns.
// Simulations, benchmarks and tests build their battles through it; tearing it down returns the
// units to the pool and ends every action before the towns and players they name are gone.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleRoster.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "world/GameScene.h"
#include "world/WorldRecords.h"

namespace territory {

class BattleContext;
class Polygon;

class BattleSetup {
public:
    // A battle on game whose level has that town size: unit size, unit speed and lane spacing follow
    // from it through the constants, as generated levels do. The game's scene becomes this scene.
    BattleSetup(BattleContext& game, float townSize);
    BattleSetup(const BattleSetup&) = delete;
    BattleSetup& operator=(const BattleSetup&) = delete;
    ~BattleSetup();

    Level level;
    GameScene scene;
    BattleRoster roster;
    std::vector<std::unique_ptr<Player>>& players = roster.players;
    std::vector<std::unique_ptr<Town>>& towns = roster.towns;

    // A player of the match, set up (pictures, controller) unless told otherwise.
    Player& addPlayer(const PlayerData& data, const ColorPack& colors = {}, bool setUp = true);
    // A town on that region with its starting garrison, limit and production; owner null leaves it
    // neutral. It joins the battle's active towns.
    Town& addTown(const Polygon& region, Player* owner, float units, float maxUnits, float rate,
                  TerritoryEffectType effect = TerritoryEffectType::None);

    // The counter-clockwise square of that side around center.
    static std::vector<float2> squareOutline(float2 center, float side);

private:
    BattleContext& game_;
};

}  // namespace territory
