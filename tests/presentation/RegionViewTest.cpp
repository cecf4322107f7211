/*
 * Checks region drawing from the outside: a test builds objects in its own scene, drives them
 * through their public calls and reads back colours, sorting, meshes and materials. A region view
 * gets its shape from Init, so that call comes before any question about its layers or outline.
 * Removal takes two steps, destroy and then flushDestroyed, and the tests about groups and tweens
 * run both before they look. Animation advances by the amounts the test feeds to the tween runner,
 * so no real time is involved.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "geometry/Polygon.h"
#include "presentation/GraphicObjects.h"
#include "presentation/RegionView.h"

namespace territory {
namespace {

// Its centre is (1, 1), which the expected vertex, outline and texture values below are worked out
// from.
const Polygon square(std::vector<float2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});

TEST(GraphicObjects, SortingColourAndMaterialFollowTheirObjectKind) {
    Scene scene("MainScene");
    LineObject& line = scene.create<LineObject>("line");
    line.sorting(SortID(SortingLayerNames::GetLayerID("Town"), 3));
    EXPECT_EQ(line.sortingLayerID(), SortingLayers::Town);
    EXPECT_EQ(line.sortingOrder(), 3);
    line.color(Color(1, 0, 0, 1));
    EXPECT_EQ(line.renderer().startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(line.renderer().endColor, Color(1, 0, 0, 1));
    // Setting the line's colour writes both ends, so the ends are made to differ here to show
    // which one is read back.
    line.renderer().endColor = Color(0, 0, 1, 1);
    EXPECT_EQ(line.color(), Color(1, 0, 0, 1)) << "reading gives the start colour";

    // A mesh sorts by its group, so everything under it sorts together.
    MeshObject& mesh = scene.create<MeshObject>("mesh");
    Extentions::setSort(mesh, SortID(SortingLayers::Background, 4));
    EXPECT_EQ(mesh.sortingGroup()->sortingLayerID, SortingLayers::Background);
    EXPECT_EQ(Extentions::getSort(mesh), SortID(SortingLayers::Background, 4));

    // Reading the material keeps a private copy; writing drops that copy, never what was passed in.
    auto shared = std::make_shared<Material>();
    mesh.material(shared);
    // A weak pointer watches the private copy without keeping it alive, so its expiry later proves
    // that the mesh held the last reference.
    std::weak_ptr<Material> copy = mesh.material();
    EXPECT_NE(copy.lock(), shared);
    mesh.color(Color(0, 1, 0, 1));
    EXPECT_EQ(shared->color, Color(1, 1, 1, 1)) << "the shared material is untouched";
    auto other = std::make_shared<Material>();
    mesh.material(other);
    EXPECT_TRUE(copy.expired());
    EXPECT_EQ(mesh.renderer().material, other);
    // Only the local variable still owns the first material, so the mesh has let go of it
    // completely.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(RegionView, OneMeshForThreeLayersAndAnOutlineAroundTheCentre) {
    Scene scene("MainScene");
    RegionView& view = scene.create<RegionView>("region");
    const Domain2d box(0, 0, 4, 4);
    view.Init(square, 1, &box, Color(1, 0, 0, 0.5f), Color(0, 0, 1, 1));
    const Mesh& mesh = view.backMesh->renderer().mesh;
    // Four corners plus the fan centre give 5 vertices, and one triangle per side gives 4 * 3 = 12
    // indices.
    EXPECT_EQ(mesh.vertices.size(), 5u);
    EXPECT_EQ(mesh.triangles.size(), 12u);
    EXPECT_EQ(view.frontMesh->renderer().mesh.vertices, mesh.vertices);
    EXPECT_EQ(view.teritoryEffect->renderer().mesh.triangles, mesh.triangles);
    EXPECT_EQ(mesh.vertices[0], float3(0, 0, 0)) << "the fan centre sits on the object";
    // The centre is at world (1, 1) in a box 4 units wide, so 1 / 4 = 0.25 on both axes.
    EXPECT_EQ(mesh.uv[0], float2(0.25f, 0.25f)) << "texture coordinates come from world positions";
    // Outline points are relative to the centre too: corner (0, 0) minus (1, 1) is (-1, -1).
    EXPECT_EQ(view.contourLine->renderer().positions.front(), float3(-1, -1, 0));
    EXPECT_EQ(view.frontMesh->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(view.contourLine->color(), Color(0, 0, 1, 1));

    view.contourWidth(0.01f);
    EXPECT_FLOAT_EQ(view.contourLine->widthMultiplier(), 0.01f);
    EXPECT_FLOAT_EQ(view.contourWidth(), 0.01f);

    view.ChangeLayer(SortingLayers::Background);
    // Switching the highlight off puts the region on the Town layer, not back on the Background
    // layer it was just given.
    view.Highlight(false);
    EXPECT_EQ(view.backMesh->sortingLayerID(), SortingLayers::Town);
    EXPECT_EQ(view.contourLine->sortingLayerID(), SortingLayers::Town);
    view.Highlight();
    EXPECT_EQ(view.frontMesh->sortingLayerID(), SortingLayers::Highlight);
}

TEST(RegionView, GroupsAndViewsLetGoOfEachOther) {
    Scene scene("MainScene");
    auto back = std::make_shared<Material>();
    std::weak_ptr<Material> watch = back;
    auto group = std::make_unique<RegionViewGroup>(back, std::make_shared<Material>(), std::make_shared<Material>());
    // The test gives up its own reference, so the weak pointer can expire once the group and its
    // views stop holding the material.
    back.reset();
    RegionView& a = scene.create<RegionView>("a");
    RegionView& b = scene.create<RegionView>("b");
    RegionView& loose = scene.create<RegionView>("loose");
    a.Init(square, 1, nullptr, {}, {}, group.get());
    b.Init(square, 1, nullptr, {}, {}, group.get());
    loose.Init(square, 1);
    EXPECT_EQ(loose.regionGroup, nullptr);
    EXPECT_EQ(group->views.size(), 2u);

    b.destroy();
    scene.flushDestroyed();
    EXPECT_EQ(group->views, std::vector<RegionView*>{&a});
    // The group goes first this time, and the surviving view must have its pointer cleared or it
    // would dangle.
    group.reset();
    EXPECT_EQ(a.regionGroup, nullptr);
    EXPECT_TRUE(watch.expired()) << "the group's materials go with it";
}

TEST(RegionView, AClickShrinksTheRegionAndBringsItBack) {
    Scene scene("MainScene");
    TweenRunner tweens;
    RegionView& view = scene.create<RegionView>("region");
    view.tweens = &tweens;
    view.Init(square, 1);
    view.PlayRegionClickAnimation();
    tweens.update(0.1f);
    EXPECT_FLOAT_EQ(view.commonTransform->localScale().x, 0.8f);
    // The way down takes 0.1 s to reach 0.8. Half of the equally long way back gives 0.8 + 0.2 / 2
    // = 0.9.
    tweens.update(0.05f);
    EXPECT_FLOAT_EQ(view.commonTransform->localScale().x, 0.9f);
    tweens.update(0.05f);
    EXPECT_FLOAT_EQ(view.commonTransform->localScale().x, 1);

    view.PlayRegionPressAnimation();
    tweens.update(0.2f);
    EXPECT_FLOAT_EQ(view.commonTransform->localScale().y, 0.9f);
    // The view is removed after its press animation has started, so a tween left behind would
    // write to a dead transform on the next update.
    view.destroy();
    scene.flushDestroyed();
    tweens.update(0.1f);  // nothing left to animate
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(Water2DScript, GrowsOverTheWorldAndKeepsTheWavesTheirSize) {
    Scene scene("MainScene");
    Water2DScript& water = scene.create<Water2DScript>("water");
    water.setLocalScale(float3(10, 10, 1));
    water.Circumscribe(Domain2d(0, 0, 40, 20));
    // The longer side, 40, sets both scales, so the water stays square and covers the 20-unit side
    // as well. Its centre is the box centre, (20, 10), and growing from 10 to 40 gives the shader
    // a factor of 40 / 10 = 4.
    EXPECT_EQ(water.localScale(), float3(40, 40, 1));
    EXPECT_EQ(water.position(), float3(20, 10, 0));
    EXPECT_EQ(water.mat->getVector("_ScaleShift"), float4(4, 4, 0, 0));
}

}  // namespace
}  // namespace territory
