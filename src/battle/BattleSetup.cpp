/*
 * Assembles a small battle in code: the constructor derives the level from one town size and hooks
 * the scene into the game, then addPlayer and addTown fill it through the roster. The game must
 * outlive the setup, because the destructor still writes to it.
 */
#include "battle/BattleSetup.h"

#include "battle/BattleContext.h"
#include "geometry/Polygon.h"
#include "world/GameNums.h"

namespace territory {

BattleSetup::BattleSetup(BattleContext& game, float townSize) : roster(game, scene), game_(game) {
    const GameNums& k = GameNums::Instance();
    level.setSizes(townSize, k.level_unit_town_k, k.level_unit_speed_k, k.level_lane_width_k);
    level.num_lanes = k.num_lanes;
    level.wave_send_time = k.wave_send_time;
    scene.level = &level;
    scene.town_pick_range = townSize * k.level_town_pick_size_k;
    game.scene = &scene;
}

BattleSetup::~BattleSetup() {
    roster.clear();
    // Another setup may have put its own scene in the game since, and that one must stay.
    if (game_.scene == &scene) game_.scene = nullptr;
}

Player& BattleSetup::addPlayer(const PlayerData& data, const ColorPack& colors, bool setUp) {
    return roster.addPlayer(data, colors, setUp);
}

Town& BattleSetup::addTown(const Polygon& region, Player* owner, float units, float maxUnits, float rate,
                           TerritoryEffectType effect) {
    Town& town = roster.newTown();
    town.units = units;
    town.maxUnits = maxUnits;
    town.generationRate = rate;
    // Every town starts neutral and is then handed to its owner without any fanfare.
    town.init(region, Player::defaultPlayer(), level.town_size, nullptr);
    if (owner) town.changePlayer(*owner, -1, true);
    town.SetEffect(effect);
    // Listed last, so the scene's list receives a town that already has its region, owner and
    // effect.
    scene.activeTowns.push_back(&town);
    return town;
}

std::vector<float2> BattleSetup::squareOutline(float2 center, float side) {
    // Side 4 around (0, 0) gives (-2, -2), (2, -2), (2, 2), (-2, 2).
    const float h = side / 2;
    return {center + float2(-h, -h), center + float2(h, -h), center + float2(h, h), center + float2(-h, h)};
}

}  // namespace territory
