/*
 * Checks the camera's mapping between world units and pixels on a 1080 x 1920 screen. The first
 * test compares worldToScreen with hand-computed scales and corners, and the second uses it to
 * judge screenToWorld by a round trip.
 */
#include "engine/Camera2D.h"

#include <gtest/gtest.h>

namespace territory {
namespace {

constexpr float2 portrait{1080, 1920};

void expectNear(float2 actual, float2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Camera2DTest, TheViewBoxFillsTheScreenWithYPointingDown) {
    struct Case {
        Camera2D camera;
        float2 pixelsPerUnit;
        float2 topLeftWorld;  // lands on pixel (0, 0)
    };
    // In the third case the half-height 2 times the aspect 1.125 gives a half-width of 2.25, so
    // the scale is 1080 / 4.5 = 240 by 1920 / 4 = 480 pixels per unit.
    const Case cases[] = {
        {{0, 10, {5, 5}}, {96, 96}, {5 - 5.625f, 15}},  // the screen's aspect: 0.5625 x 10 half-extent
        {{1, 10, {0, 0}}, {54, 96}, {-10, 10}},         // a square view stretched to the portrait screen
        {{1.125f, 2, {-3, 1}}, {240, 480}, {-3 - 2.25f, 3}},
    };
    for (const Case& c : cases) {
        expectNear(c.camera.pixelsPerUnit(portrait), c.pixelsPerUnit);
        const float2 half = c.camera.halfExtent(portrait);
        expectNear(c.camera.worldToScreen(c.topLeftWorld, portrait), {0, 0});
        expectNear(c.camera.worldToScreen(c.topLeftWorld + float2{2 * half.x, -2 * half.y}, portrait), portrait);
        expectNear(c.camera.worldToScreen(c.camera.pos, portrait), portrait * 0.5f);
        // One world unit up is pixelsPerUnit.y pixels up the screen.
        const float2 above = c.camera.worldToScreen(c.camera.pos + float2{0, 1}, portrait);
        EXPECT_NEAR(above.y, portrait.y * 0.5f - c.pixelsPerUnit.y, 1e-3f);
    }
}

TEST(Camera2DTest, ScreenToWorldUndoesWorldToScreen) {
    const Camera2D cameras[] = {{0, 10, {5, 5}}, {1.5f, 0.25f, {-100, 42}}, {0, 300, {0, 0}}};
    const float2 pixels[] = {{0, 0}, {1080, 1920}, {17.5f, 1333}, {-200, 2500}};
    for (const Camera2D& camera : cameras) {
        for (const float2 p : pixels) {
            const float2 world = camera.screenToWorld(p, portrait);
            // The camera with half-height 0.25 shows 3840 pixels per unit of height, where float
            // rounding of a world y near 42 already costs several thousandths of a pixel, more
            // than the default tolerance.
            expectNear(camera.worldToScreen(world, portrait), p, 2e-2f);
        }
    }
}

}  // namespace
}  // namespace territory
