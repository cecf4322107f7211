/*
 * Checks how battle units become sprites. The tests place units by hand in a scene record, call
 * sync, and compare the sprite pool with the record. A sync packs the visible units into the front
 * of the pool, copies their place, turn, scale, tint and picture, and hides the remaining sprites.
 * The pool grows when needed and keeps its size afterwards, until the scene itself removes the
 * sprites.
 */
#include "presentation/UnitSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>

#include "battle/Unit.h"
#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/ContentManager.h"
#include "world/GameScene.h"

namespace territory {
namespace {

constexpr float eps = 1e-5f;

std::shared_ptr<const Texture2D> picture(const char* name, int size) {
    return std::make_shared<const Texture2D>(Texture2D{name, size, size, std::make_shared<Texture>(Image(size, size))});
}

// A scene record with hand-placed units and the pictures of two sides.
class UnitSpritesTest : public ::testing::Test {
protected:
    UnitSpritesTest() {
        // The two pictures differ in pixel size, 64 and 32, so a sprite sized by its pixels
        // instead of in world units would fail the size check.
        content.unit_tex = {picture("unit_fox", 64), picture("unit_owl", 32)};
        content.Init();
    }

    Unit& addUnit(float2 at, const char* texture = "unit_fox", bool visible = true) {
        // The record keeps pointers to the units, and adding at the end of a deque leaves
        // references to earlier elements valid. A vector could move them as it grows.
        Unit& u = units.emplace_back();
        u.sprite = Sprite{texture, "units", 1};
        u.nodePosition = float3(at, -0.5f);
        u.position = at;
        u.scale = float3(0.6f, 0.6f, 0.6f);
        // Green and alpha lie above 1 on purpose, to show that the tint is passed on without
        // clamping.
        u.color = Color(0.8f, 0.2f, 1.2f, 2);
        u.visible = visible;
        record.units.push_back(&u);
        return u;
    }
    const Texture* tex(const char* name) { return content.GetTex2D({name, "units"})->texture(); }

    ContentManager content;
    Scene scene{"MainScene"};
    GameScene record;
    std::deque<Unit> units;
    UnitSprites sprites{scene, nullptr, &content};
};

TEST_F(UnitSpritesTest, EachVisibleUnitGetsOneSpriteWhereItStandsFacingItsHeading) {
    Unit& a = addUnit({1, 2});
    // The hidden unit stands between two visible ones, so the second visible unit must land in
    // slot 1, with no gap left for the hidden one.
    addUnit({5, 5}, "unit_fox", false);
    Unit& b = addUnit({-3, 4}, "unit_owl");
    b.heading = float2(1, 0);
    b.scale = float3(0.3f, 0.3f, 0.3f);  // dying units shrink
    b.color = Color(0, 1, 0, 1);
    sprites.sync(record);

    EXPECT_EQ(sprites.shown(), 2u);
    EXPECT_EQ(sprites.poolSize(), UnitSprites::blockSize);
    struct Expect {
        const Unit* unit;
        const char* texture;
        float rotation;
    };
    const float pi = std::numbers::pi_v<float>;
    // Zero rotation faces up. A heading of (1, 0) is a quarter turn clockwise, hence -pi / 2.
    const Expect expected[] = {{&a, "unit_fox", 0}, {&b, "unit_owl", -pi / 2}};
    for (std::size_t i = 0; i < 2; ++i) {
        const SpriteObject& s = *sprites.sprites()[i];
        const Unit& u = *expected[i].unit;
        EXPECT_TRUE(s.activeSelf());
        EXPECT_EQ(s.position(), u.nodePosition);
        EXPECT_NEAR(s.localRotation(), expected[i].rotation, eps);
        EXPECT_EQ(s.localScale(), u.scale);
        EXPECT_EQ(s.color(), u.color) << "the tint is the unit's colour";
        EXPECT_EQ(s.renderer().texture, tex(expected[i].texture));
        // The picture is one world unit across before the unit's scale: the unit's size.
        EXPECT_NEAR(s.renderer().localSize().x * s.lossyScale().x, u.scale.x, eps);
        EXPECT_EQ(s.sortingLayerID(), SortingLayers::Unit);
    }
    for (std::size_t i = 2; i < sprites.poolSize(); ++i) EXPECT_FALSE(sprites.sprites()[i]->activeSelf());

    // The up axis points along the heading.
    const SpriteObject& turned = *sprites.sprites()[1];
    // Subtracting the transformed origin removes the sprite's position and leaves the direction,
    // whose length is the unit's scale of 0.3. Dividing by that length gives a unit vector.
    const float2 up = turned.transformPoint(float2(0, 1)) - turned.transformPoint(float2(0, 0));
    EXPECT_NEAR(up.x / length(up), 1, eps);
    EXPECT_NEAR(up.y, 0, eps);
}

TEST_F(UnitSpritesTest, ThePoolGrowsInBlocksOfAHundredAndIsReused) {
    struct Step {
        int units;
        std::size_t pool;
    };
    // Sizes round up to whole hundreds: 250 units need 300 sprites and 301 need 400. Dropping to
    // 10 or 0 units keeps the pool as it was.
    const Step steps[] = {{0, 0}, {1, 100}, {100, 100}, {250, 300}, {10, 300}, {301, 400}, {0, 400}};
    std::size_t objects = scene.size();
    std::size_t lastPool = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.units);
        units.clear();
        // Both lists are emptied before the next sync, because the record's pointers refer to the
        // units just cleared.
        record.units.clear();
        for (int i = 0; i < step.units; ++i) addUnit(float2(static_cast<float>(i), 0));
        sprites.sync(record);
        EXPECT_EQ(sprites.poolSize(), step.pool);
        EXPECT_EQ(sprites.shown(), static_cast<std::size_t>(step.units));
        // Growth is measured against the previous step, so the expected increase is zero whenever
        // the pool is large enough.
        EXPECT_EQ(scene.size(), objects + (step.pool - lastPool)) << "sprites are made only when the pool grows";
        objects = scene.size();
        lastPool = step.pool;
        std::size_t active = 0;
        for (const SpriteObject* s : sprites.sprites()) active += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, static_cast<std::size_t>(step.units)) << "the rest are hidden";
    }
}

TEST_F(UnitSpritesTest, UnitsSharingAPictureGoOutInOneBatch) {
    for (int i = 0; i < 60; ++i) {
        // The pictures alternate from unit to unit, so batching neighbours alone would need 60
        // draw calls. Positions stay within -5..4 by -3..2, and the item count below confirms that
        // all 60 are drawn.
        addUnit(float2(static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 3), i % 2 ? "unit_fox" : "unit_owl");
    }
    sprites.sync(record);
    FrameBuilder frame;
    Camera2D camera;
    camera.osize = 10;
    frame.prepare(scene, camera, float2(540, 960));
    EXPECT_EQ(frame.stats().items, 60u);
    EXPECT_EQ(frame.stats().drawCalls, 2u) << "one batch per picture, however the units are mixed";
}

TEST_F(UnitSpritesTest, AMissingPictureFallsBackToWhiteAndTheScenesRemovalIsNoticed) {
    addUnit({0, 0}, "unit_nobody");
    sprites.sync(record);
    // The unit is still drawn, as a plain white quad, so a missing picture doesn't make it vanish
    // from the battle.
    EXPECT_EQ(sprites.sprites()[0]->renderer().texture, whiteTexture()->texture());
    // Clearing the scene destroys the pooled sprites behind the manager's back, and the pool has
    // to empty itself or it would hold dangling pointers.
    scene.clear();
    EXPECT_EQ(sprites.poolSize(), 0u);
    sprites.sync(record);  // nothing left to draw with, and nothing breaks
    EXPECT_EQ(sprites.shown(), 0u);
}

}  // namespace
}  // namespace territory
