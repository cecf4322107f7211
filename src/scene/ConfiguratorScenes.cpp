// The drawn forms of the main scene: the whole world map at start-up and the progress map between
// battles.
#include <algorithm>

#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/RenderDevice.h"
#include "geometry/Domain2d.h"
#include "geometry/Utils.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/ColorSelector.h"
#include "presentation/LabelObject.h"
#include "presentation/RegionLockUI.h"
#include "presentation/RegionView.h"
#include "world/MapDataManager.h"
#include "world/WorldRecords.h"
#include "scene/Configurator.h"
#include "scene/GameMain.h"

namespace territory {

namespace {

// These orders stack the region meshes inside the Background layer: a pack's back and front share
// 0, while a level's back, front and contour take 2, 3 and 4.
constexpr SortID packSort{SortingLayers::Background, 0};
constexpr SortID levelBackSort{SortingLayers::Background, 2};
constexpr SortID levelFrontSort{SortingLayers::Background, 3};
constexpr SortID levelContourSort{SortingLayers::Background, 4};


}  // namespace

// Fills the scene's lists in map order, and other code relies on that order: packGroups,
// packLabelsUI and packsRegions gain one entry per pack, and levelsRegions runs on across packs.
// prepareForMenu and showBattleMap index these lists by pack and by global level. The scene holds
// plain pointers; the groups and the player's front material stay owned by the driver.
std::unique_ptr<GameScene> Configurator::buildBasicScene(GameMain& game, const EntireMap& map) {
    auto scene = std::make_unique<GameScene>();
    ViewFactory& views = game.views;
    // Region views are given the address of this box, so it is filled before the first one is
    // made. One box for the whole map keeps the terrain at the same scale in pack and level
    // regions.
    scene->texBox = worldTexBox(game.content, map);

    game.playerFrontMaterial = views.createMaterial(ContentID("TownMaskMat", ""), nullptr, Color(0.5f, 0.5f, 0.5f, 1));
    scene->player_front_material = game.playerFrontMaterial.get();

    // Clearing frees the previous groups, to which an earlier scene's packGroups still point, so
    // that scene has to be gone first; Init calls dropScene before building.
    game.groups.clear();
    for (const LevelPack& pack : map.packs) {
        const Color c = Color(ColorAdapter(pack.color, 1));
        const Texture* main = views.texture(ContentID(pack.biom + "_main", "terrain"));
        const Texture* bw = views.texture(ContentID(pack.biom + "_bw", "terrain"));
        auto group = std::make_unique<RegionViewGroup>(views.createMaterial(main), views.createMaterial(bw),
                                                       views.createMaterial(ContentID("RegionMaskMat", ""), nullptr,
                                                                            Color(ColorAdapter(pack.color, 0))));
        // The reference is taken before the move. Moving the unique_ptr does not move the group
        // itself, so g stays valid as the vector grows.
        RegionViewGroup& g = *group;
        game.groups.push_back(std::move(group));
        scene->packGroups.push_back(&g);

        scene->packLabelsUI.push_back(&views.createPackLabel(Utils::center(pack.poly.verts), 1));

        RegionView& packView = views.createRegionView(pack.poly, 1, &scene->texBox, &g);
        packView.EnableBack();
        packView.EnableFront();
        packView.EnableEffect(false);
        packView.EnableContour(false);
        packView.backMesh->sorting(packSort);
        packView.frontMesh->sorting(packSort);
        packView.backMesh->material(g.backMat);
        packView.SetFrontColor(Color(ColorAdapter(pack.color, pack_color_alpha)));
        scene->packsRegions.push_back(&packView);

        // The position in levelsRegions must equal the global level index: if the first pack has 3
        // regions, the second pack's first region lands at index 3.
        for (const Polygon& levelRegion : pack.active_poly) {
            RegionView& view = views.createRegionView(levelRegion, 1, &scene->texBox, &g);
            view.EnableBack();
            view.EnableFront();
            view.EnableContour();
            view.EnableEffect(false);
            view.backMesh->sorting(levelBackSort);
            view.frontMesh->sorting(levelFrontSort);
            view.contourLine->sorting(levelContourSort);
            view.backMesh->material(g.backMat);
            view.frontMesh->material(g.frontMat);
            view.SetContourColor(c);
            view.contourWidth(0.01f);
            scene->levelsRegions.push_back(&view);
        }
    }
    return scene;
}

// Works on the existing views, so it can run again after each battle or change of look. First the
// battle state is emptied, then packs and levels are repainted from the user's level i. Each
// repaint branch sets its own materials and colours, since the previous pass may have left the
// other branch's.
void Configurator::prepareForMenu(GameMain& game, GameScene& scene) {
    // Whatever a battle left behind goes.
    scene.town_pick_range = 0;
    // No level is chosen on the menu, and -1 cannot be mistaken for the first level, which is 0.
    scene.i_level = -1;
    scene.townsDomain = Domain2d();
    scene.level = nullptr;
    scene.level_pack = nullptr;
    // The match was made over this scene, so it ends before the players, towns and units it works
    // with are removed.
    game.match.reset();
    if (game.roster) game.roster->clear();
    scene.players.clear();
    scene.activeTowns.clear();
    scene.units.clear();
    scene.unitRemoveList.clear();

    // Makes the groups' front materials transparent again after a battle. UpdateProgressVisuals
    // kills the running fades first, as a live one could write the colour again.
    for (RegionViewGroup* g : scene.packGroups) g->frontMat->color.a = 0;

    UserDataManager* users = UserDataManager::Instance;
    const int i = users ? users->GetUserLevel() : 0;
    const UserLook look = UserLook::fromUserRecord();
    const int L = MapDataManager::levelsCount();
    // Without levels the modulo below would divide by zero; the battle has already been cleared by
    // now.
    if (L == 0) return;
    const int a = i % L;
    const int p = MapDataManager::levelPackIndex(i);
    const LevelPack* current = MapDataManager::getPack(p);
    // With no current pack, g becomes L, so no level passes the g <= j test below and none is
    // painted in the user's colours.
    const int g = current ? current->firstLevelGlobalIndex : L;
    const auto& palete = ColorSelector::palete();
    // The stored look is range-checked, because an index outside the palette would read past its
    // end.
    const ColorPack U = look.currentMapId >= 0 && look.currentMapId < static_cast<int>(palete.size())
                            ? palete[look.currentMapId]
                            : ColorSelector::defaultColorPack();
    Sprite userIcon;
    if (const AssetsManager* assets = AssetsManager::Instance) {
        if (const CastomisationItemSO* skin = assets->GetSkinData(look.currentSkinId)) userIcon = skin->icon;
    }

    for (int k = 0; k < MapDataManager::packsCount() && k < static_cast<int>(scene.packsRegions.size()); ++k) {
        RegionView& view = *scene.packsRegions[k];
        RegionLockUI* label = k < static_cast<int>(scene.packLabelsUI.size()) ? scene.packLabelsUI[k] : nullptr;
        // With p = 2, packs 0 and 1 are filled with the user's main colour, pack 2 loses its front
        // so its levels carry the progress, and packs from 3 on are marked locked.
        if (k < p) {
            view.EnableFront();
            view.SetFrontColor(U.main);
            if (label) label->SetState(RegionLockUI::State::COMPLETED);
        } else if (k == p) {
            view.EnableFront(false);
            if (label) label->SetState(RegionLockUI::State::HIDDEN);
        } else {
            const LevelPack& pack = *MapDataManager::getPack(k);
            view.EnableFront();
            view.SetFrontColor(Color(ColorAdapter(pack.color, 0)));
            if (label) label->SetState(RegionLockUI::State::LOCKED, pack.firstLevelGlobalIndex);
        }
    }

    for (int j = 0; j < L && j < static_cast<int>(scene.levelsRegions.size()); ++j) {
        RegionView& view = *scene.levelsRegions[j];
        const int packIndex = MapDataManager::levelPackIndex(j);
        RegionViewGroup& G = *scene.packGroups[packIndex];
        const LevelPack& pack = *MapDataManager::getPack(packIndex);
        view.EnableBack();
        view.EnableFront();
        view.EnableContour();
        // The range is half open: with g = 4 and a = 6, levels 4 and 5 take the user's colours,
        // while level 6, the one to play next, keeps its pack's look.
        if (g <= j && j < a) {
            view.backMesh->material(G.backMat_bw);
            // One material serves the levels won in this pack, so setting its colour recolours
            // them together.
            game.playerFrontMaterial->color = U.main;
            view.frontMesh->material(game.playerFrontMaterial);
            view.SetContourColor(U.detail);
        } else {
            view.backMesh->material(G.backMat);
            view.frontMesh->material(G.frontMat);
            view.SetContourColor(Color(ColorAdapter(pack.color, 1)));
        }
    }

    // Uses i before wrapping, so no new label is made once the user's level reaches the number of
    // levels.
    if (i < L) {
        const Level& level = MapDataManager::getLevel(a);
        LabelObject& label = game.views.createLabel(Utils::center(level.poly.verts), 1);
        label.EnableLabel();
        label.SetMainIcon(userIcon.texture.empty() ? std::nullopt : std::optional<Sprite>(userIcon));
        label.SetLabelText("");
        if (scene.currentLabel) scene.currentLabel->destroy();
        scene.currentLabel = &label;
    }
}

// A single scale factor keeps the terrain picture's proportions, and 0.33 makes it repeat about
// three times: a picture fitted to 10 by 10 world units gives a box of 3.3 by 3.3.
Domain2d Configurator::worldTexBox(const ContentManager& content, const EntireMap& map) {
    const Domain2d box = Domain2dExt::makeBox(map.poly.verts);
    const auto terrain = content.GetTex2D(ContentID("TerrainDefault", "terrain"), content.defaultTexture());
    // At least one pixel per side, so the scale is never computed from a zero size.
    float2 size(static_cast<float>(std::max(terrain->width, 1)), static_cast<float>(std::max(terrain->height, 1)));
    size = size * Utils::inscribeScale(size, box.size) * 0.33f;
    return Domain2d(float2(0, 0), size);
}

void Configurator::setBackGround(SpriteObject& bg, const EntireMap& map) {
    const Domain2d B = Domain2dExt::makeBox(map.poly.verts);
    const float2 size = bg.renderer().localSize();
    if (size.x <= 0 || size.y <= 0) return;
    const float k = Utils::circumscribeScale(size, B.size);
    // Doubling makes the sprite reach beyond the map: a covering factor of 20 gives a scale of 40.
    bg.setLocalScale(float3(2 * k, 2 * k, 2));
    // Only x and y move to the map's centre; the sprite keeps its own depth.
    const float3 at = bg.position();
    bg.setPosition(float3(B.center().x, B.center().y, at.z));
}

}  // namespace territory
