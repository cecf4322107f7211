/*
 * Drives a real GameMain over a small world of two packs and checks what the map shows: locks,
 * colours and the marker for a user level, the two previews, and which towns and views exist
 * around a battle. The fixture builds the preset, the user record and the driver; a test then
 * changes the level, map id or preset, calls the driver, and reads the result from game.scene or
 * from the objects in game.mainScene. After a preset is edited, Init must run again before a
 * preview is drawn. The test of town outlines needs none of this and calls Configurator directly.
 */
#include <gtest/gtest.h>

#include "battle/Town.h"
#include "engine/FrameLoop.h"
#include "meta/UserDataManager.h"
#include "presentation/ColorSelector.h"
#include "presentation/LabelObject.h"
#include "presentation/RegionLockUI.h"
#include "presentation/RegionView.h"
#include "presentation/TownView.h"
#include "support/TempDataFolder.h"
#include "support/WorldPresets.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "scene/Configurator.h"
#include "scene/GameMain.h"
#include "battle/Player.h"

namespace territory {
namespace {

// Packs of 2 and 3 levels in colours of their own.
EntirePreset twoPacks() {
    // Levels are numbered across packs: 0 and 1 lie in the first pack, 2, 3 and 4 in the second.
    // Each has six towns.
    EntirePreset preset = test::squareWorld({2, 3}, 6);
    // Gives the packs red parts of 0.2 and 0.4, so that the two colours differ.
    for (int p = 0; p < 2; ++p) preset.packs[p].color = {0.2f * static_cast<float>(p + 1), 0.5f, 0.3f};
    return preset;
}

// Members are built from top to bottom, so the temp folder exists before the user record is made.
// The driver comes last and is therefore destroyed first, while the loop it was given and the
// preset it got a pointer to still live.
class MenuMap : public testing::Test {
protected:
    MenuMap() {
        game.Init(&preset);
        users.SetUserLevel(0);
    }
    using State = RegionLockUI::State;
    const LevelPack& pack(int k) { return *MapDataManager::getPack(k); }

    test::TempDataFolder data;
    UserDataManager users{false};
    EntirePreset preset = twoPacks();
    FrameLoop loop;
    GameMain game{loop, {540, 960}};
};

// At user level 0 nothing is passed, so the five regions wear their own pack's shared materials
// and only the second pack carries a lock.
TEST_F(MenuMap, AFreshPlayerSeesTheFirstPackOpenAndTheNextLocked) {
    GameScene& scene = *game.scene;
    ASSERT_EQ(scene.packsRegions.size(), 2u);
    ASSERT_EQ(scene.levelsRegions.size(), 5u);
    game.UpdateProgressVisuals();
    EXPECT_EQ(scene.packLabelsUI[0]->currentState, State::HIDDEN);
    EXPECT_FALSE(scene.packsRegions[0]->frontMesh->activeSelf());
    EXPECT_EQ(scene.packLabelsUI[1]->currentState, State::LOCKED);
    // The 2 equals the index of the second pack's first level, counted from 0 over both packs.
    EXPECT_EQ(scene.packLabelsUI[1]->levelText->renderer().text, "Level 2");
    for (int j = 0; j < 5; ++j) {
        const RegionViewGroup& group = *scene.packGroups[MapDataManager::levelPackIndex(j)];
        EXPECT_EQ(scene.levelsRegions[j]->frontMesh->renderer().material, group.frontMat) << "level " << j;
        EXPECT_EQ(scene.levelsRegions[j]->backMesh->renderer().material, group.backMat) << "level " << j;
    }
    ASSERT_NE(scene.currentLabel, nullptr);
    const float2 labelAt = scene.currentLabel->canvas->position().xy();
    const float2 level0 = MapDataManager::getLevel(0).poly.center;
    // The label may stand a little off the centre, so the distance is held under 2 units instead
    // of being compared exactly.
    EXPECT_LT(length(labelAt - level0), 2.0f) << "the marker stands on level 0";
}

// User level 3 means levels 0 to 2 are passed. That completes the first pack (0, 1) and leaves the
// second (2, 3, 4) open but unfinished.
TEST_F(MenuMap, PassedLevelsWearTheUsersColours) {
    users.SetUserLevel(3);
    game.UpdateProgressVisuals();
    GameScene& scene = *game.scene;
    const ColorPack& user = ColorSelector::palete()[users.GetCurrentMapId()];
    EXPECT_EQ(scene.packLabelsUI[0]->currentState, State::COMPLETED);
    EXPECT_EQ(scene.packsRegions[0]->frontMesh->color(), user.main);
    EXPECT_EQ(scene.packLabelsUI[1]->currentState, State::HIDDEN);
    // Level 2 opened the second pack and is passed: taken terrain, the user's colour and detail shade.
    RegionView& passed = *scene.levelsRegions[2];
    EXPECT_EQ(passed.backMesh->renderer().material, scene.packGroups[1]->backMat_bw);
    EXPECT_EQ(passed.frontMesh->renderer().material.get(), scene.player_front_material);
    EXPECT_EQ(passed.contourLine->color(), user.detail);
    // Level 3 is the one to play next and level 4 lies ahead; neither is passed, so both keep the
    // pack's normal back material and not the _bw one.
    for (int j : {3, 4}) {
        EXPECT_EQ(scene.levelsRegions[j]->backMesh->renderer().material, scene.packGroups[1]->backMat) << j;
    }

    // Levels end at index 4, so 5 means everything is passed and there is no level left to mark.
    // Comparing pointers shows that the old label is kept and not replaced by an equal one.
    users.SetUserLevel(5);
    LabelObject* before = scene.currentLabel;
    game.UpdateProgressVisuals();
    EXPECT_EQ(scene.packLabelsUI[1]->currentState, State::COMPLETED);
    EXPECT_EQ(scene.currentLabel, before) << "past the last level no new marker is made";
}

TEST_F(MenuMap, TheMenuAfterABattleHoldsNoTownsUnitsOrPlayers) {
    game.WatchLevel(1);
    GameScene& scene = *game.scene;
    ASSERT_FALSE(scene.activeTowns.empty());
    // Lets the battle go on for 600 frames, so the cleanup has to deal with a match that has moved
    // on and not just with its opening state.
    for (int f = 0; f < 600; ++f) loop.runFrame();
    game.UpdateProgressVisuals();
    EXPECT_TRUE(scene.activeTowns.empty());
    EXPECT_TRUE(scene.players.empty());
    EXPECT_TRUE(scene.units.empty());
    EXPECT_EQ(scene.i_level, -1);
    // The roster keeps a town list apart from the scene's activeTowns, so it has to be emptied
    // too.
    EXPECT_EQ(game.roster->towns.size(), 0u);
}

TEST_F(MenuMap, ForceCleanLeavesAnEmptySceneAndKeepsThePickingRange) {
    game.WatchLevel(1);
    GameScene& scene = *game.scene;
    const float pick = scene.town_pick_range;
    scene.ForceClean();
    EXPECT_TRUE(scene.levelsRegions.empty());
    EXPECT_TRUE(scene.packLabelsUI.empty());
    EXPECT_TRUE(scene.activeTowns.empty());
    EXPECT_EQ(scene.currentLabel, nullptr);
    EXPECT_EQ(scene.level, nullptr);
    EXPECT_EQ(scene.town_pick_range, pick);
    // Walks the objects themselves, since empty lists in GameScene would not show a view that was
    // dropped from its list but left in the main scene.
    for (std::size_t i = 0; i < game.mainScene.size(); ++i) {
        SceneObject& object = game.mainScene.at(i);
        EXPECT_EQ(dynamic_cast<RegionView*>(&object), nullptr) << "a region or town view is left: " << object.name();
        EXPECT_EQ(dynamic_cast<RegionLockUI*>(&object), nullptr);
        EXPECT_EQ(dynamic_cast<LabelObject*>(&object), nullptr);
    }
}

}  // namespace
}  // namespace territory

namespace territory {
namespace {

TEST_F(MenuMap, TheFullPreviewNumbersEveryLevelByPackAndWorld) {
    // Cutting the second pack to two levels leaves four in the world. Each label reads pack, level
    // within the pack, then world index, so 1-0:2 is the second pack's first level. Four levels of
    // six towns give the 24 below.
    preset.packs[1].levels.resize(2);
    game.Init(&preset);
    game.ShowPreview(GameMain::Preview::Full);
    std::vector<std::string> labels;
    for (LabelObject* label : game.scene->levelLabels) labels.push_back(label->GetLabelText());
    EXPECT_EQ(labels, (std::vector<std::string>{"0-0:0", "0-1:1", "1-0:2", "1-1:3"}));
    EXPECT_EQ(game.scene->activeTowns.size(), 24u) << "every level's towns at once";
}

TEST_F(MenuMap, TheOneLevelPreviewMovesThePaletteCursorPastEverySide) {
    preset.packs[0].palete_ids = {0, 3, 1, 7, 4, 5, 9, 8, 6, 2, 11, 10};
    game.Init(&preset);
    users.ChangeCurrentMap(3);
    // The change may not take while the map is not in the record, so it is added and chosen again.
    // The colours expected below need the current id to be 3.
    if (users.GetCurrentMapId() != 3) {
        users.AddMap(3);
        users.ChangeCurrentMap(3);
    }
    game.ShowPreview(GameMain::Preview::Level, 0);
    const auto& palete = ColorSelector::palete();
    ASSERT_EQ(game.scene->players.size(), 3u);
    // The user takes its own map id, 3. From the list 0, 3, 1, 7 the two computers get 1 and 7:
    // the 0 at the user's place is passed over, and 3 is already in use.
    EXPECT_EQ(game.scene->players[0]->color_main, palete[3].main);
    EXPECT_EQ(game.scene->players[1]->color_main, palete[1].main);
    EXPECT_EQ(game.scene->players[2]->color_main, palete[7].main);
    EXPECT_EQ(game.scene->regions.size(), 5u) << "every level region drawn flat";
    EXPECT_EQ(game.scene->region_masks.size(), 5u);
}

TEST(ConfiguratorPreviews, TownOutlinesAreMovedInAndRoundedOnlyWhenAsked) {
    // No shift means no rounding and no merging (the merge distance is 0.3 x the rounding radius).
    const Polygon region(std::vector<float2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const Polygon copy = Configurator::prepareTownPoly(region, 0);
    EXPECT_EQ(copy.verts, region.verts);
    EXPECT_EQ(copy.center, float2(1, 1));
    // A shift of 0.1 moves the edges in and rounds the corners with radius 0.8 (clamped to half an edge).
    const Polygon inset = Configurator::prepareTownPoly(region, 0.1f);
    // Rounding puts several points in place of a corner, so the square's four vertices must become
    // more. The x bounds are the old edges 0 and 2 moved in by 0.1, and an even inset leaves the
    // centre at 1.
    EXPECT_GT(inset.verts.size(), 4u);
    for (float2 v : inset.verts) {
        EXPECT_GE(v.x, 0.1f - 1e-5f);
        EXPECT_LE(v.x, 1.9f + 1e-5f);
    }
    EXPECT_NEAR(inset.center.x, 1, 1e-5);
}

}  // namespace
}  // namespace territory

namespace territory {
namespace {

TEST_F(MenuMap, ANewColourRepaintsTheProgressMapButNeverABattle) {
    users.SetUserLevel(3);
    game.UpdateProgressVisuals();
    users.AddMap(7);
    users.ChangeCurrentMap(7);
    // No UpdateProgressVisuals call stands between the change and this check, so choosing the map
    // must itself cause the repaint.
    EXPECT_EQ(game.scene->packsRegions[0]->frontMesh->color(), ColorSelector::palete()[7].main);

    game.WatchLevel(3);
    users.AddMap(2);
    users.ChangeCurrentMap(2);
    // Redrawing the progress map clears the active towns, so towns still being there shows that
    // the second change did not redraw it.
    EXPECT_FALSE(game.scene->activeTowns.empty()) << "the battle goes on";
}

TEST_F(MenuMap, TheBackdropCoversTheWorldTwiceOverAndWaitsHidden) {
    ASSERT_NE(game.backdrop, nullptr);
    EXPECT_FALSE(game.backdrop->activeSelf());
    const float2 size = game.backdrop->renderer().localSize();
    const float3 scale = game.backdrop->localScale();
    // The world spans 0 to 40, so a width of 80 centred on 20 reaches from -20 to 60. Size and
    // scale are multiplied because the renderer's size is local.
    EXPECT_NEAR(size.x * scale.x, 80, 1e-2) << "twice the 40-unit world";
    EXPECT_EQ(game.backdrop->position().xy(), float2(20, 20));
}

TEST_F(MenuMap, TownsStayHiddenUntilTheBattleShowsThem) {
    const auto townViews = [this](bool active) {
        int n = 0;
        for (std::size_t i = 0; i < game.mainScene.size(); ++i) {
            SceneObject& object = game.mainScene.at(i);
            // Destroyed views can stay in the scene until they are flushed, so they must not be
            // counted.
            if (dynamic_cast<TownView*>(&object) && !object.isDestroyed() && object.activeSelf() == active) ++n;
        }
        return n;
    };
    // Prepares the battle without the driver's own start, which lets the towns be seen before
    // anything shows them.
    Configurator::Instance().prepareForBattle(game.game, *game.scene, *game.roster, *game.map, 1, UserLook{});
    const int towns = static_cast<int>(game.scene->activeTowns.size());
    ASSERT_GT(towns, 0);
    for (const Town* town : game.scene->activeTowns) EXPECT_FALSE(town->visible);
    EXPECT_EQ(townViews(false), towns);
    game.WatchLevel(1);
    // Watching the level sets the battle up again, so views destroyed on the way are flushed
    // before counting. The same level gives the same number of towns.
    game.mainScene.flushDestroyed();
    for (const Town* town : game.scene->activeTowns) EXPECT_TRUE(town->visible);
    EXPECT_EQ(townViews(true), towns);
}

}  // namespace
}  // namespace territory
