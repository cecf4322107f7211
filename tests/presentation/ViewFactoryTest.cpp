/*
 * Checks what the view factory hands back for map regions, materials and sprites. A fixture gives
 * each test its own scene and tween runner and initialises the factory on them; the tests then
 * create objects and read their parent, position, sorting, colour and texture back. No frame loop
 * runs: the one animation is ticked by hand.
 */
#include <gtest/gtest.h>

#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "geometry/Polygon.h"
#include "presentation/RegionView.h"
#include "presentation/TrivialSpriteAnimated.h"
#include "presentation/ViewFactory.h"

namespace territory {
namespace {

class ViewFactoryTest : public testing::Test {
protected:
    ViewFactoryTest() { views.init(); }
    Scene scene{"MainScene"};
    TweenRunner tweens;
    // Declared after scene and tweens because it is built from them: members are constructed in
    // declaration order and destroyed in reverse.
    ViewFactory views{scene, tweens};
};

TEST_F(ViewFactoryTest, MadeObjectsHangUnderTheGameObjectAtTheirRegionsCentre) {
    // If Game were missing, a view without a parent would still equal the null result below, so
    // its presence is asserted first.
    ASSERT_NE(scene.find("Game"), nullptr);
    const Polygon region(std::vector<float2>{{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    RegionView& view = views.createRegionView(region, 1);
    EXPECT_EQ(view.parent(), scene.find("Game"));
    EXPECT_EQ(view.position(), float3(4, 4, 0));
    MeshObject& flat = views.createRegion(region, 1, nullptr, "nowhere", Color(1, 0, 0, 1),
                                          SortID(SortingLayers::Background, 5));
    EXPECT_EQ(flat.position(), float3(4, 4, 0));
    EXPECT_EQ(flat.sorting(), SortID(SortingLayers::Background, 5));
    EXPECT_EQ(flat.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(flat.texture(), nullptr) << "an unknown terrain draws plain";
}

TEST_F(ViewFactoryTest, MaterialsAreCopiesWithWhatWasGiven) {
    Material source;
    source.name = "TownMaskMat";
    source.color = Color(0, 1, 0, 1);
    Texture tex(Image(2, 2));
    const auto copy = ViewFactory::createMaterial(source, &tex, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(copy->texture, &tex);
    EXPECT_EQ(copy->color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(source.color, Color(0, 1, 0, 1));
    EXPECT_EQ(ViewFactory::createMaterial(source)->color, source.color);
}

TEST_F(ViewFactoryTest, SimpleSpritesMeasureTheirLongerSideAndTrivialAnimationsJustShowTheirPicture) {
    Texture tex(Image(200, 100));
    // 200 pixels over a size of 4 gives 50 per unit; the shorter side would give 25. Size 0 leaves
    // 100.
    SpriteObject& sized = views.createSimpleSprite(&tex, 4);
    EXPECT_FLOAT_EQ(sized.renderer().pixelsPerUnit, 50);
    EXPECT_FLOAT_EQ(views.createSimpleSprite(&tex, 0).renderer().pixelsPerUnit, 100);

    TrivialSpriteAnimated& anim = views.createTrivialSpriteAnimated(&tex, float3(1, 2, 3), float3(2, 2, 1));
    EXPECT_EQ(anim.sprite(), &tex);
    EXPECT_EQ(anim.localPosition(), float3(1, 2, 3));
    EXPECT_EQ(anim.localScale(), float3(2, 2, 1));
    anim.startAnimation("run");
    anim.tick(1);
    EXPECT_EQ(anim.sprite(), &tex);
}

}  // namespace
}  // namespace territory
