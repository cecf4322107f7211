// Turns one level of the generated world into a battle: the level's players with their colours,
// one town per town region with its owner, garrison, limit, production and effect, the home towns,
// and the area the camera and the touch picking work in.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Vec.h"
#include "geometry/Domain2d.h"
#include "geometry/Polygon.h"
#include "world/PlayerData.h"

namespace territory {

class BattleContext;
class BattleRoster;
class GameMain;
class GameScene;
class IBattleMapDisplay;
class Player;
class SpriteObject;
class Town;
class ContentManager;
struct EntireMap;
struct TownData;
struct Level;
struct LevelPack;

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

    // A new scene with the whole world map drawn: every pack region with its lock panel and every
    // level region, in the pack's terrain and colour.
    std::unique_ptr<GameScene> buildBasicScene(GameMain& game, const EntireMap& map);
    // The progress map between battles: passed packs in the user's colour and completed, the
    // current pack open, later packs locked with the level that opens them, and the marker of the
    // level to play next; any battle left in the scene is removed.
    void prepareForMenu(GameMain& game, GameScene& scene);
    // Sizes the backdrop sprite to cover the world twice over and centres it on the world.
    static void setBackGround(SpriteObject& bg, const EntireMap& map);

    // Makes scene the battle of user level user_level of the world (levels wrap around the world,
    // see calcLevelDif), reading the user's look from the user record. The scene must hold no
    // players or towns yet; roster owns what is made.
    void prepareForBattle(BattleContext& game, GameScene& scene, BattleRoster& roster, const EntireMap& map,
                          int user_level);
    // The same with the user's look given.
    void prepareForBattle(BattleContext& game, GameScene& scene, BattleRoster& roster, const EntireMap& map,
                          int user_level, const UserLook& look);

    // The players of a battle of level: its listed players, then cast members owning fixed towns.
    static std::vector<const PlayerData*> participantsOf(const Level& level, const LevelPack& pack);
    // How the palette cursor moves: past each computer side (battles), or past every side including
    // the user (the early one-level preview).
    enum class ColorCursor { SkipUsersColour, EverySide };
    // Makes the participants as players of roster, in their colours, the user with the chosen icons.
    static std::vector<Player*> makePlayers(BattleRoster& roster, const Level& level, const LevelPack& pack,
                                            const UserLook& look, ColorCursor cursor);

    // Diagnostic scenes for designers: the whole world with every level's towns and a numbered
    // label; one level set up as the first battle builder did; every generated region as a flat
    // tinted mesh. They replace what game shows.
    std::unique_ptr<GameScene> buildScene_FullPreview(GameMain& game, const EntireMap& map);
    std::unique_ptr<GameScene> buildScene_Preset(GameMain& game, const EntireMap& map, int i_level);
    std::unique_ptr<GameScene> buildScene_preview(GameMain& game, const EntireMap& map);
    // A copy of the region moved in by shift, near-duplicates merged, corners rounded by round
    // (|8 x shift| when -1), its centre taken before the rounding.
    static Polygon prepareTownPoly(const Polygon& poly, float shift, float round = -1);

    // The steps battle set-up and the previews share: the level's town regions in the order they are
    // handed out; a town's listed numbers and effect; one home town for every listed player among
    // the free towns; the picking range and the box around the towns.
    static std::vector<Polygon> sortedTownRegions(const Level& level);
    static void setUpTown(Town& town, const TownData& data);
    static void giveHomeTowns(const Level& level, const std::vector<Player*>& players, std::vector<Town*>& freeTowns);
    static void setTownsArea(GameScene& scene, const Level& level);
    // The texture box every region mesh of the world shares: the plain terrain repeats about three
    // times across the world's smaller extent.
    static Domain2d worldTexBox(const ContentManager& content, const EntireMap& map);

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
