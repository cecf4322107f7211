// Turns one level of the generated world into a battle: the level's players with their colours,
// one town per town region with its owner, garrison, limit, production and effect, the home towns,
// and the area the camera and the touch picking work in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Vec.h"
#include "geometry/Polygon.h"
#include "world/PlayerData.h"

namespace territory {

class BattleContext;
class BattleRoster;
class GameScene;
class IBattleMapDisplay;
class Player;
class Town;
struct EntireMap;

// What the user has chosen to look like: the colour scheme (map), the skin (icon) and unit skin.
struct UserLook {
    int currentMapId = 0;
    int currentSkinId = 0;
    int currentUnitSkinId = 0;

    // The choices of the live user record; the defaults when there is none.
    static UserLook fromUserRecord();
};

class Configurator {
public:
    static constexpr float pack_color_alpha = 0.8f;

    // The one configurator, made on first use.
    static Configurator& Instance();

    // The drawing half; null in headless battles.
    IBattleMapDisplay* display = nullptr;

    // Makes scene the battle of user level user_level of the world (levels wrap around the world,
    // see calcLevelDif), reading the user's look from the user record. The scene must hold no
    // players or towns yet; roster owns what is made.
    void prepareForBattle(BattleContext& game, GameScene& scene, BattleRoster& roster, const EntireMap& map,
                          int user_level);
    // The same with the user's look given.
    void prepareForBattle(BattleContext& game, GameScene& scene, BattleRoster& roster, const EntireMap& map,
                          int user_level, const UserLook& look);

    // (global level index, completed passes through the whole world) of a user level.
    static std::pair<int, int> calcLevelDif(int i_level);
    // The first player whose description has exactly that name; null for none or "".
    static Player* findPlayer(const std::vector<Player*>& players, const std::string& name);
    // Index of the polygon whose centre lies furthest along dir (0 for a zero dir or one entry).
    static int findFurthestPoly(const std::vector<Polygon>& polys, float2 dir);
    // Index of the town whose centre lies furthest along the side's home corner; param is unused.
    static int findSuitableTown(const PlayerData& pd, const std::vector<Town*>& towns, const void* param = nullptr);
    // A new region on a copy of the outline, its town at the outline's centre.
    static Polygon prepareTownPoly(const Polygon& poly);
};

}  // namespace territory
