// Scenes for looking at a generated world while its preset is edited; no game path uses them.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleRoster.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/RenderDevice.h"
#include "geometry/Domain2d.h"
#include "geometry/Utils.h"
#include "presentation/ColorSelector.h"
#include "presentation/LabelObject.h"
#include "presentation/RegionView.h"
#include "world/MapDataManager.h"
#include "world/WorldRecords.h"
#include "scene/Configurator.h"
#include "scene/GameMain.h"

namespace territory {

namespace {


}  // namespace

Polygon Configurator::prepareTownPoly(const Polygon& poly, float shift, float round) {
    // The default is recognised by exact comparison, which works because -1 is exact in a float. A
    // shift of 0.5 gives a rounding of 4 and a merge distance of 1.2, while a shift of 0 brings
    // both down to 0.
    if (round == -1) round = std::abs(8 * shift);
    std::vector<float2> verts = poly.verts;
    Utils::shiftPolygonEdgesSafe(verts, -shift);
    // Merging has to come before the rounding, which sets new vertices close together along each
    // corner that a later merge could collapse again.
    Utils::removeDuplicatePolyVerts(verts, 0.3f * round);
    const float2 c = Utils::center(verts);
    Utils::roundPolygonCorners(verts, round, 0.3f);
    Polygon out(verts, c);
    // Keeps the centre measured before the rounding, so the extra corner vertices cannot pull it
    // aside.
    out.center = c;
    return out;
}

// Builds on the basic world scene and adds players, towns and a label for each level in turn. The
// towns follow the battle's region choice, but no pass factor is applied, no home towns are given
// out, and they are not hidden. The game is handed a reference while the caller receives the
// owning pointer, so the caller must keep the scene alive for as long as the game uses it.
std::unique_ptr<GameScene> Configurator::buildScene_FullPreview(GameMain& game, const EntireMap& map) {
    std::unique_ptr<GameScene> scene = buildBasicScene(game, map);
    for (LabelObject* label : scene->levelLabels) label->destroy();
    // The list is emptied right after its labels are destroyed, so it holds no pointers to them
    // when the new labels are added below.
    scene->levelLabels.clear();
    game.adoptScene(*scene);
    const UserLook look = UserLook::fromUserRecord();

    for (int g = 0; g < MapDataManager::levelsCount(); ++g) {
        const Level& level = MapDataManager::getLevel(g);
        const int p = MapDataManager::levelPackIndex(g);
        const LevelPack& pack = *MapDataManager::getPack(p);
        // Players are made anew for each level, so the roster gathers one set per level. Owners
        // are looked up in this level's own list, because the same cast name can occur in several
        // levels and a search over all players would stop at the first.
        const std::vector<Player*> players =
            makePlayers(*game.roster, level, pack, look, ColorCursor::SkipUsersColour);
        std::vector<Polygon> regions = sortedTownRegions(level);
        for (const TownData& data : level.towns) {
            if (regions.empty()) break;
            Player* owner = findPlayer(players, data.owner);
            const int index = owner ? findFurthestPoly(regions, owner->data->corner) : 0;
            const Polygon poly = prepareTownPoly(regions[index]);
            regions.erase(regions.begin() + index);
            // Pack groups are indexed by pack and level regions by global level index, so both
            // lists must be in the world's order. The towns get plain pointers to materials that
            // the group holds.
            const RegionViewGroup& group = *scene->packGroups[p];
            Town& town = game.game.factory.createTown(*game.roster, Player::defaultPlayer(), poly, level.town_size,
                                                      &scene->texBox, group.backMat.get(), group.backMat_bw.get());
            setUpTown(town, data);
            if (owner) {
                town.changePlayer(*owner, -1, true);
            } else {
                if (town.view) town.view->SetOutlineColor(Color(ColorAdapter(pack.color, 1)));
                town.SetUnits_visual(town.units);
            }
            scene->activeTowns.push_back(&town);
        }
        RegionView& view = *scene->levelsRegions[g];
        view.EnableBack();
        view.EnableFront();
        view.EnableContour();
        view.backMesh->material(scene->packGroups[p]->backMat);
        view.frontMesh->material(scene->packGroups[p]->frontMat);
        view.SetContourColor(Color(ColorAdapter(pack.color, 1)));

        LabelObject& label = game.views.createLabel(Utils::center(level.poly.verts), 1);
        label.EnableLabel();
        label.SetMainIcon(std::nullopt);
        // The text reads pack, level within the pack, then global index: global level 9 in pack 2,
        // whose first level is 7, shows "2-2:9".
        label.SetLabelText(std::to_string(p) + "-" + std::to_string(g - pack.firstLevelGlobalIndex) + ":" +
                           std::to_string(g));
        scene->levelLabels.push_back(&label);
    }
    return scene;
}

// Sets up one level on a flat drawing of all pack regions. The index is a global level index used
// as it is, without the wrapping that battles do, so it must lie within the world.
std::unique_ptr<GameScene> Configurator::buildScene_Preset(GameMain& game, const EntireMap& map, int i_level) {
    const Level& level = MapDataManager::getLevel(i_level);
    auto scene = std::make_unique<GameScene>(SceneParams{}, &level);
    game.adoptScene(*scene);
    const Domain2d texBox = worldTexBox(game.content, map);

    for (const LevelPack& pack : map.packs) {
        for (const Polygon& region : pack.active_poly) {
            const Polygon shape = prepareTownPoly(region, 0);
            scene->regions.push_back(&game.views.createRegion(shape, 1, &texBox, pack.biom + "_main", std::nullopt,
                                                              SortID(SortingLayers::Background, 0)));
            const Color mask = ColorAdapter(pack.color, 0);
            // The tinted mask has the same shape as the terrain mesh but sorts one step higher, so
            // the pack colour lies over the ground.
            scene->region_masks.push_back(
                &game.views.createRegion(shape, 1, &texBox, "default", mask, SortID(SortingLayers::Background, 1)));
        }
    }

    const int p = MapDataManager::levelPackIndex(i_level);
    const LevelPack& pack = *MapDataManager::getPack(p);
    scene->level_pack = &pack;
    scene->i_level = i_level;
    const std::vector<Player*> players =
        makePlayers(*game.roster, level, pack, UserLook::fromUserRecord(), ColorCursor::EverySide);
    const auto terrain = game.views.createMaterial(game.views.texture(ContentID(pack.biom + "_main", "terrain")));
    const auto taken = game.views.createMaterial(game.views.texture(ContentID(pack.biom + "_bw", "terrain")));
    // The towns below receive only raw pointers, so the game is given the shared ones; otherwise
    // both materials could be freed when this function returns.
    game.keepMaterials({terrain, taken});

    std::vector<Town*> freeTowns;
    // Town k takes region k directly, without the sorting or the corner search of battles, and the
    // shorter of the two lists ends the loop.
    for (std::size_t k = 0; k < level.towns.size() && k < level.active_poly.size(); ++k) {
        const TownData& data = level.towns[k];
        Town& town = game.game.factory.createTown(*game.roster, Player::defaultPlayer(),
                                                  prepareTownPoly(level.active_poly[k], 0), level.town_size, &texBox,
                                                  terrain.get(), taken.get());
        setUpTown(town, data);
        town.setVisible(false);
        scene->activeTowns.push_back(&town);
        if (Player* owner = findPlayer(players, data.owner)) {
            // Only towns listed without an owner become free. One that names an unknown owner
            // stays with the default player, whereas battle set-up would offer it as a home town.
            town.changePlayer(*owner, -1, true);
        } else if (data.owner.empty()) {
            freeTowns.push_back(&town);
        }
    }
    giveHomeTowns(level, players, freeTowns);
    setTownsArea(*scene, level);
    return scene;
}

// Draws the generated regions alone, with no players or towns. Each nested kind of region gets a
// higher sort order, from the world's borders at 0 to the town regions at 5, so inner shapes stay
// visible on top of the larger ones around them.
std::unique_ptr<GameScene> Configurator::buildScene_preview(GameMain& game, const EntireMap& map) {
    auto scene = std::make_unique<GameScene>();
    game.adoptScene(*scene);
    const Domain2d texBox = worldTexBox(game.content, map);
    const auto draw = [&](const Polygon& region, const std::string& terrain, std::optional<Color> tint, int order) {
        scene->regions.push_back(
            &game.views.createRegion(region, 1, &texBox, terrain, tint, SortID(SortingLayers::Background, order)));
    };
    for (const Polygon& border : map.inactive_poly) draw(border, "Water-01", std::nullopt, 0);
    for (const LevelPack& pack : map.packs) {
        // The tints tell the kinds apart: packs are red, pack borders cyan, level borders yellow
        // and town regions white, while each level takes its pack's own colour.
        draw(pack.poly, pack.biom + "_main", Color(1, 0, 0, 1), 1);
        for (const Polygon& border : pack.inactive_poly) draw(border, pack.biom + "_main", Color(0, 1, 1, 1), 2);
        for (const Level& level : pack.levels) {
            draw(level.poly, "default", Color(ColorAdapter(pack.color, 1)), 3);
            for (const Polygon& border : level.inactive_poly) {
                draw(border, pack.biom + "_main", Color(1, 0.92156863f, 0.015686275f, 1), 4);
            }
            for (const Polygon& town : level.active_poly) draw(town, pack.biom + "_bottom", Color(1, 1, 1, 1), 5);
        }
    }
    return scene;
}

}  // namespace territory
