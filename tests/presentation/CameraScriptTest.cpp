/*
 * Drives a camera script, and a map drag built on it, with hand-fed time steps and pointer
 * positions on a 1080 by 1920 screen, then reads the resulting camera state. A view is an aspect,
 * a half-height osize and a centre, so osize 10 shows 20 world units over 1920 pixels, or 96
 * pixels a unit. Moves started on the script advance with its update, while the drag is stepped by
 * its own LateUpdate and moves the same camera.
 */
#include <gtest/gtest.h>

#include "engine/Camera2D.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "presentation/CameraScript.h"
#include "presentation/MapMovement.h"
#include "world/WorldRecords.h"

namespace territory {
namespace {

class CameraFixture : public testing::Test {
protected:
    Clock clock;
    Camera2D camera;
    CameraScript script{camera, clock, {1080, 1920}};
};

TEST_F(CameraFixture, CircumscribingABoxFitsItsLongerSideForTheScreen) {
    const CameraPos2D tall = script.circumscribe(Domain2d(0, 0, 10, 20));
    EXPECT_FLOAT_EQ(tall.aspect, 0.5625f);
    // Half the box's height of 20, since half its width over the aspect, 5 / 0.5625 = 8.9, is
    // smaller.
    EXPECT_FLOAT_EQ(tall.osize, 10);
    EXPECT_EQ(tall.pos, float2(5, 10));
    const CameraPos2D wide = script.circumscribe(Domain2d(0, 0, 20, 10));
    // Here the width decides: 10 / 0.5625 = 17.8 is more than the half-height of 5.
    EXPECT_NEAR(wide.osize, 20.0f * 1920 / 1080 * 0.5f, 1e-4);
    const CameraPos2D circle = script.circumscribe({3, 4}, 5);
    EXPECT_EQ(circle.aspect, 0);
    EXPECT_NEAR(circle.osize, 5.0f * 1920 / 1080, 1e-4);
}

TEST_F(CameraFixture, BoxesConvertBetweenWorldAndScreen) {
    script.setPos({0, 10, {5, 5}});
    EXPECT_FLOAT_EQ(script.getPos().aspect, 0.5625f) << "aspect 0 follows the screen";
    EXPECT_EQ(script.screenInWorldUnits(), float2(96, 96));
    const Domain2d world(6, 5, 2, 1);
    const Domain2d screen = script.worldToScreen(world);
    EXPECT_EQ(screen.size, float2(192, 96));
    // Screen boxes are measured from the middle of the screen: the box starts one unit right of
    // the camera, at x 96, and its half-width of 96 puts the centre at 192.
    EXPECT_EQ(screen.center(), float2(192, 48));
    const Domain2d back = script.screenToWorld(screen);
    EXPECT_EQ(back.position, world.position);
    EXPECT_EQ(back.size, world.size);
    EXPECT_EQ(script.pixelToWorld({540, 960}), float2(5, 5));
    // Pixels count from a corner and grow downward, unlike screen boxes, so 96 pixels less in y is
    // one world unit up.
    EXPECT_EQ(script.pixelToWorld({540 + 96, 960 - 96}), float2(6, 6));

    // Fitting a box into the lower half of the screen: it fits that half and sits at its centre.
    const Domain2d lowerHalf(-540, -960, 1080, 960);
    const CameraPos2D fit = script.circumscribeWithRect(Domain2d(0, 0, 10, 10), lowerHalf);
    script.setPos(fit);
    const Domain2d shown = script.worldToScreen(Domain2d(0, 0, 10, 10));
    EXPECT_NEAR(shown.center().x, lowerHalf.center().x, 1e-3);
    EXPECT_NEAR(shown.center().y, lowerHalf.center().y, 1e-3);
    EXPECT_NEAR(shown.size.x, 960, 1e-2) << "the half's height is the limit";
    EXPECT_NEAR(shown.size.y, 960, 1e-2);
}

TEST_F(CameraFixture, MovesAreLinearAndEndOnTheFirstTickPastTheirDuration) {
    script.setPos({0.5625f, 10, {0, 0}});
    script.moveTo(CameraPos2D{0.5625f, 10, {4, 0}}, 1);
    std::vector<float> seen;
    for (int i = 0; i < 6 && script.activeAction; ++i) {
        script.update(0.25f);
        seen.push_back(camera.pos.x);
    }
    // Each update places the camera by the time that had passed before it, so the first one shows
    // the start and the fifth, at a full second, lands on 4 and clears the action.
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(script.activeAction, nullptr);

    script.moveTo(float2(9, 9), 0);
    script.update(0.016f);
    EXPECT_EQ(camera.pos, float2(9, 9)) << "a move of no duration lands at once";
    EXPECT_EQ(script.activeAction, nullptr);
}

TEST_F(CameraFixture, ASecondMoveReplacesTheFirstFromWhereTheCameraStands) {
    script.setPos({0.5625f, 10, {0, 0}});
    script.moveTo(float2(10, 0), 1);
    script.update(0.5f);
    script.update(0.5f);  // halfway
    ASSERT_FLOAT_EQ(camera.pos.x, 5);
    const auto first = script.activeAction;
    script.moveTo(float2(5, 10), 1);
    EXPECT_NE(script.activeAction, first);
    EXPECT_EQ(first->owner, &script) << "the old move stays named but is no longer installed";
    script.update(0.5f);
    EXPECT_EQ(camera.pos, float2(5, 0)) << "starts from where the camera stood";
    script.update(0.5f);
    EXPECT_EQ(camera.pos, float2(5, 5));
}

TEST_F(CameraFixture, AMoveToTheScreensAspectNeverSquashesTheView) {
    script.setPos({1, 10, {0, 0}});
    script.moveTo(script.circumscribe({0, 0}, 5), 1);
    script.update(0.5f);
    script.update(0.5f);
    // The target's aspect 0 is read as the screen's 0.5625 while blending; blending toward a
    // literal 0 would give 0.5 here and distort the view. The end of the move then writes the 0
    // itself.
    EXPECT_NEAR(camera.aspect, (1 + 0.5625f) / 2, 1e-5);
    script.update(0.5f);
    EXPECT_EQ(camera.aspect, 0);
}

class MapDrag : public CameraFixture {
protected:
    MapDrag() {
        world.poly.verts = {{0, 0}, {20, 0}, {20, 40}, {0, 40}};
        script.setPos({0, 10, {10, 20}});  // 96 pixels per world unit
    }
    void frame(float dt = 0.1f) {
        // beginFrame comes last so that a press, move or release fed in before frame() is still
        // current when LateUpdate reads it.
        drag.LateUpdate(pointer, dt);
        pointer.beginFrame();
    }
    EntireMap world;
    MapMovement drag{script, [this] { return &world; }};
    PointerInput pointer;
};

TEST_F(MapDrag, TheGrabbedPointStaysUnderTheFingerAndTheCentreStaysInBounds) {
    pointer.press({540, 960});
    frame();
    pointer.move({540 - 192, 960});  // two world units to the left
    frame();
    EXPECT_EQ(camera.pos, float2(12, 20));
    // 40 units to the left would put the centre at x 50, past the world's right edge at 20.
    pointer.move({540 - 96 * 40, 960});
    frame();
    EXPECT_EQ(camera.pos.x, 20) << "the centre stops at the world's edge";
}

TEST_F(MapDrag, ReleaseGlidesOnForASecondAndWaitsBehindAPopup) {
    pointer.press({540, 960});
    frame();
    pointer.move({540, 960 - 48});  // half a unit up: the map follows, the view goes down
    frame();
    ASSERT_EQ(camera.pos, float2(10, 19.5f));
    pointer.release({540, 960 - 96});  // the finger moved on by half a unit in its last frame
    frame(0);  // the release frame starts the glide: 10 times that last motion
    // The camera is at 19.5 and the release moved 48 pixels, half a unit, so the glide aims 5
    // units further down.
    EXPECT_EQ(drag.camEndPos.xy(), float2(10, 19.5f - 5));
    bool popup = true;
    drag.anyPopupOpen = [&] { return popup; };
    frame(0.5f);
    EXPECT_EQ(camera.pos, float2(10, 19.5f)) << "paused while the popup is open";
    popup = false;
    frame(0.5f);
    // Paused time does not count: this is the first half second the glide uses.
    EXPECT_EQ(camera.pos, float2(10, 17)) << "halfway through the glide";
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(camera.pos, float2(10, 14.5f));
    drag.ChangeState(false);
    pointer.press({0, 0});
    frame();
    EXPECT_EQ(camera.pos, float2(10, 14.5f)) << "a covered map does not move";
}

}  // namespace
}  // namespace territory
