/*
 * Turns a user level number into a ready battle scene by filling records that the rest of the game
 * reads. The level number picks a level, its pack and a pass count; the players are made first,
 * then one town per region, then the home towns, and last the picking area. The order matters,
 * because towns look up their owners among the players and the area is measured from the finished
 * towns. The selection helpers are static and keep no state, so the preview scenes call the same
 * ones. The drawing half is optional, and without it the battle is set up with null materials.
 */
#include "scene/Configurator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/BattleContext.h"
#include "battle/BattleRoster.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/Log.h"
#include "geometry/Domain2d.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/ColorSelector.h"
#include "world/GameNums.h"
#include "world/GameScene.h"
#include "world/MapDataManager.h"
#include "scene/IBattleMapDisplay.h"

namespace territory {

namespace {

// The colour scheme of a palette id; ids outside the table have no colour of their own.
ColorPack paletteEntry(int id) {
    const auto& palete = ColorSelector::palete();
    if (id < 0 || id >= static_cast<int>(palete.size())) {
        Log::warn("No colour scheme with id " + std::to_string(id) + "; the side is drawn grey");
        return ColorSelector::defaultColorPack();
    }
    return palete[id];
}

// The pack's palette id at cursor k; -1 (no colour of its own) when the pack has run out of ids.
int paleteAt(const std::vector<int>& paletes, std::size_t k) {
    // With ids {3, 5}, cursor 1 gives 5 and cursor 2 gives -1, which paletteEntry turns into the
    // grey scheme with a warning instead of reading past the table.
    return k < paletes.size() ? paletes[k] : -1;
}

}  // namespace

UserLook UserLook::fromUserRecord() {
    UserLook look;
    // Without a user record the three ids stay 0, so the user plays with palette entry 0.
    if (UserDataManager* users = UserDataManager::Instance) {
        look.currentMapId = users->GetCurrentMapId();
        look.currentSkinId = users->GetCurrentSkinId();
        look.currentUnitSkinId = users->GetCurrentUnitId();
    }
    return look;
}

Configurator& Configurator::Instance() {
    static Configurator configurator;
    return configurator;
}

void Configurator::prepareForBattle(BattleContext& game, GameScene& scene, BattleRoster& roster, const EntireMap& map,
                                    int user_level) {
    prepareForBattle(game, scene, roster, map, user_level, UserLook::fromUserRecord());
}

void Configurator::prepareForBattle(BattleContext& game, GameScene& scene, BattleRoster& roster, const EntireMap&,
                                    int user_level, const UserLook& look) {
    // In a world of 30 levels, user level 65 gives level index 5 and pass 2.
    const auto [levelIndex, pass] = calcLevelDif(user_level);
    const Level& level = MapDataManager::getLevel(levelIndex);
    const int packIndex = MapDataManager::levelPackIndex(levelIndex);
    const LevelPack& pack = *MapDataManager::getPack(packIndex);
    // The scene only points at the world's records, so the world has to stay loaded and unchanged
    // while this scene is in use.
    scene.level = &level;
    scene.i_level = levelIndex;
    scene.level_pack = &pack;

    makePlayers(roster, level, pack, look, ColorCursor::SkipUsersColour);

    const Material* terrainMat = nullptr;
    const Material* takenMat = nullptr;
    if (display) std::tie(terrainMat, takenMat) = display->townMaterials(scene, pack, packIndex);

    // A working copy: regions are erased as towns take them, while the level's own list stays
    // whole for the next battle.
    std::vector<Polygon> regions = sortedTownRegions(level);
    std::vector<Town*> freeTowns;
    const Color packColor = ColorAdapter(pack.color);

    for (const TownData& data : level.towns) {
        if (regions.empty()) break;  // every town has its region; this only guards a broken world
        Player* owner = findPlayer(scene.players, data.owner);
        // An owned town takes the remaining region furthest toward its owner's corner; any other
        // takes the front one, so the sorting direction decides where unowned towns go. Towns are
        // served in listed order, and an earlier one can take a region that a later one would have
        // preferred.
        const int index = owner ? findFurthestPoly(regions, owner->data->corner) : 0;
        // The outline is copied out before the erase, which would leave a reference into the list
        // pointing at another region or past its end.
        const Polygon poly = prepareTownPoly(regions[index]);
        regions.erase(regions.begin() + index);

        Town& town = game.factory.createTown(roster, Player::defaultPlayer(), poly, level.town_size, &scene.texBox,
                                             terrainMat, takenMat);
        setUpTown(town, data);
        if (!owner) {
            if (town.view) town.view->SetOutlineColor(packColor);
            town.SetUnits_visual(town.units);
            // A town whose listed owner matches no player also lands here and can become a home
            // town.
            freeTowns.push_back(&town);
        } else {
            // Every pass through the world makes the user's fixed towns weaker and the others stronger.
            if (pass >= 1) {
                const bool isUser = owner->type() == PlayerType::USER;
                // On pass 2 the user's garrison is multiplied by 0.64 and a rival's by 1.44. Only
                // the garrison changes, not the limit or the production rate, and setUpTown must
                // come first because it overwrites the units.
                town.units *= std::pow(isUser ? 0.8f : 1.2f, static_cast<float>(pass));
            }
            town.changePlayer(*owner, -1, true);
        }
        town.setVisible(false);  // the battle shows its towns when it starts
        scene.activeTowns.push_back(&town);
    }

    // Home towns are handed out after the loop, so the pass factor above is not applied to them.
    giveHomeTowns(level, scene.players, freeTowns);
    setTownsArea(scene, level);

    if (display) display->showBattleMap(scene);
}

std::vector<Polygon> Configurator::sortedTownRegions(const Level& level) {
    std::vector<Polygon> regions = level.active_poly;
    // Regions are ordered by how far their centres lie along the direction, least first: for
    // direction (1, 0), centres at x = 5, -2, 3 come out as -2, 3, 5. The stable sort keeps ties
    // in the level's order, so the same level hands out its regions the same way each time.
    if (level.sorting_dir != float2(0, 0)) {
        std::stable_sort(regions.begin(), regions.end(), [&](const Polygon& a, const Polygon& b) {
            return dot(a.center, level.sorting_dir) < dot(b.center, level.sorting_dir);
        });
    }
    return regions;
}

void Configurator::setUpTown(Town& town, const TownData& data) {
    town.units = data.units;
    town.maxUnits = data.max_units;
    town.generationRate = data.production_rate;
    town.SetEffect(data.effect);
}

void Configurator::giveHomeTowns(const Level& level, const std::vector<Player*>& players,
                                 std::vector<Town*>& freeTowns) {
    // Every listed player gets one home town among the free ones, the one toward its corner.
    for (const PlayerData* pd : level.players) {
        // Players choose in listed order and each choice shrinks the caller's list, so when free
        // towns run out the later players get none. A listed player that was not made is skipped
        // without using up a town.
        if (freeTowns.empty()) break;
        Player* player = findPlayer(players, pd->name);
        if (!player) continue;
        const int index = findSuitableTown(*pd, freeTowns);
        freeTowns[index]->changePlayer(*player, -1, true);
        freeTowns.erase(freeTowns.begin() + index);
    }
}

void Configurator::setTownsArea(GameScene& scene, const Level& level) {
    scene.town_pick_range = level.town_size * GameNums::Instance().level_town_pick_size_k;
    // With no towns the pick range is still set but the box keeps its former value, as there are
    // no centres to build it from.
    if (scene.activeTowns.empty()) return;
    std::vector<float2> centers;
    for (const Town* town : scene.activeTowns) centers.push_back(town->center);
    scene.townsDomain = Domain2dExt::makeBox(centers, float2(scene.town_pick_range, scene.town_pick_range));
}

std::vector<const PlayerData*> Configurator::participantsOf(const Level& level, const LevelPack& pack) {
    // The level's players as listed (each once), then cast members named only as town owners.
    std::vector<const PlayerData*> participants;
    const auto join = [&](const PlayerData* pd) {
        // Duplicates are found by address, not by name, so a listed player and a cast member count
        // as one only when both point at the same record.
        if (std::find(participants.begin(), participants.end(), pd) == participants.end()) participants.push_back(pd);
    };
    for (const PlayerData* pd : level.players) join(pd);
    for (const TownData& town : level.towns) {
        // The loop variable must stay a reference: its address is kept in the result, and a copy
        // would be gone after the iteration.
        for (const PlayerData& member : pack.players) {
            if (member.name == town.owner) join(&member);
        }
    }
    return participants;
}

std::vector<Player*> Configurator::makePlayers(BattleRoster& roster, const Level& level, const LevelPack& pack,
                                               const UserLook& look, ColorCursor cursor) {
    std::vector<Player*> made;
    // Computer players take the pack's palette ids in order, skipping the one the user wears.
    std::size_t k = 0;
    for (const PlayerData* pd : participantsOf(level, pack)) {
        // With ids {3, 5, 7} and a user wearing 5, the first computer side gets 3, the second
        // skips 5 and gets 7, and a third finds no id left and is drawn grey. The user's colour
        // comes from the look, not from the pack.
        if (paleteAt(pack.paletes, k) == look.currentMapId) ++k;
        const bool isUser = pd->type == PlayerType::USER;
        const ColorPack colors = paletteEntry(isUser ? look.currentMapId : paleteAt(pack.paletes, k));
        // With EverySide the user uses up a slot too, so a user listed first moves the first
        // computer side on by one id.
        if (!isUser || cursor == ColorCursor::EverySide) ++k;
        Player& player = roster.addPlayer(*pd, colors);
        if (isUser) {
            if (const AssetsManager* assets = AssetsManager::Instance) {
                if (const CastomisationItemSO* skin = assets->GetSkinData(look.currentSkinId)) {
                    player.icon_image = skin->icon;
                }
                if (const CastomisationItemSO* unit = assets->GetUnitData(look.currentUnitSkinId)) {
                    player.unit_image = Sprite{unit->icon.texture, unit->icon.group, 1};
                }
            }
        }
        made.push_back(&player);
    }
    return made;
}

std::pair<int, int> Configurator::calcLevelDif(int i_level) {
    const int L = MapDataManager::levelsCount();
    // Stops here because the remainder and division below are undefined for zero levels.
    if (L == 0) throw std::logic_error("the world has no levels");
    return {i_level % L, i_level / L};
}

Player* Configurator::findPlayer(const std::vector<Player*>& players, const std::string& name) {
    // An empty name means an unowned town, so it must not match even a player whose own name is
    // empty.
    if (name.empty()) return nullptr;
    for (Player* p : players) {
        if (p->data && p->data->name == name) return p;
    }
    return nullptr;
}

int Configurator::findFurthestPoly(const std::vector<Polygon>& polys, float2 dir) {
    // An empty list also gives 0, which is not a valid index then, so callers check for an empty
    // list first.
    if (dir == float2(0, 0) || polys.size() <= 1) return 0;
    int best = 0;
    for (int i = 1; i < static_cast<int>(polys.size()); ++i) {
        // The direction need not have unit length, since only the order of the products counts:
        // along (1, 1) a centre at (4, 0) scores 4 and beats (1, 2) with 3. On a tie the earlier
        // polygon stays.
        if (dot(polys[i].center, dir) > dot(polys[best].center, dir)) best = i;
    }
    return best;
}

int Configurator::findSuitableTown(const PlayerData& pd, const std::vector<Town*>& towns, const void*) {
    if (towns.size() < 2) return 0;
    int best = 0;
    // A zero corner makes every product 0, and the strict comparison then keeps the first town.
    for (int i = 1; i < static_cast<int>(towns.size()); ++i) {
        if (dot(towns[i]->center, pd.corner) > dot(towns[best]->center, pd.corner)) best = i;
    }
    return best;
}

Polygon Configurator::prepareTownPoly(const Polygon& poly) { return Polygon(poly.verts); }

}  // namespace territory
