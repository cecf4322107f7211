/*
 * Plays a press effect on a button of a small canvas and checks its scale, its timing, the action
 * it runs and the input block it holds. A tap goes through the canvas's pointer handling into the
 * effect, which vibrates, takes the block and then changes scale on canvas updates: down for half
 * of animTime, back up for the other half, after which it runs the action and lets the block go.
 * The tests give the effect a first canvas update before clicking, because its start reads the
 * resting scale and clears its state.
 */
#include "presentation/ClickScaleAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Feedback.h"
#include "engine/Input.h"
#include "engine/UiCanvas.h"
#include "engine/UiElements.h"

namespace territory {
namespace {

using Scale = ClickScaleAnimation::Scale;

// Keeps the requests in order, so a test can check both the kind and the number of vibrations.
class RecordingVibrator final : public IVibrator {
public:
    void Vibrate(VibrationType type) override { calls.push_back(type); }
    std::vector<VibrationType> calls;
};

// A button on a canvas with the press effect on it; the effect's action counts its runs.
class ClickScaleAnimationTest : public ::testing::Test {
protected:
    ClickScaleAnimationTest() {
        canvas.inputBlock = &block;
        button.place({0.5f, 0.5f}, {0, 0}, {300, 120});
        effect.inputBlock = &block;
        effect.vibrator = &vibrator;
        effect.m_OnClick.connect([this] { ++actions; });
    }

    // Starts the effect's node with the canvas's first frame.
    void startFrame() { canvas.update(0); }
    // The two beginFrame calls put press and release into separate frames, and both go to the
    // canvas's centre, where the fixture placed the button.
    void tapButton() {
        const float2 at = canvas.canvasToScreen(canvas.size() * 0.5f);
        pointer.beginFrame();
        pointer.press(at);
        canvas.processPointer(pointer);
        pointer.beginFrame();
        pointer.release(at);
        canvas.processPointer(pointer);
    }
    float scaleX() const { return button.localScale().x; }

    // Declared before the canvas so that it outlives it: an effect removed in the middle of a
    // press still releases the block through its pointer.
    UiInputBlock block;
    UiCanvas canvas{{540, 960}};
    UiButton& button = canvas.create<UiButton>("Play");
    ClickScaleAnimation& effect = canvas.create<ClickScaleAnimation>("PressEffect", &button);
    RecordingVibrator vibrator;
    PointerInput pointer;
    int actions = 0;
};

TEST_F(ClickScaleAnimationTest, StartReadsTheRestingScaleAndWorksOutThePress) {
    struct Case {
        Scale scale;
        float2 target;
        float diff;
    };
    // From a resting scale of (2, 1), Normal gives 0.9 times each axis, (1.8, 0.9). scaleDiff is
    // taken on x alone: 2 - 1.8 = 0.2.
    for (const Case c : {Case{Scale::Normal, {1.8f, 0.9f}, 0.2f}, Case{Scale::Big, {1.6f, 0.8f}, 0.4f}}) {
        UiButton& b = canvas.create<UiButton>("Shop");
        b.setLocalScale({2, 1, 1});
        auto& e = canvas.create<ClickScaleAnimation>("PressEffect", &b);
        e.scale = c.scale;
        // Blocked before the start, so the check below can tell a cleared flag from one that was
        // never set.
        e.BlockClick(true);
        startFrame();
        EXPECT_EQ(e.objectToScale, &b) << "the node the effect sits on";
        EXPECT_FALSE(e.click);
        EXPECT_FALSE(e.blockClick) << "cleared when the effect starts";
        // timer begins at half of animTime, 0.2 / 2, the length of one direction of the press.
        EXPECT_FLOAT_EQ(e.timer, 0.1f);
        EXPECT_FLOAT_EQ(e.halfTime, 0.1f);
        EXPECT_EQ(e.defScale, (float2{2, 1}));
        EXPECT_FLOAT_EQ(e.targetScale.x, c.target.x);
        EXPECT_FLOAT_EQ(e.targetScale.y, c.target.y);
        EXPECT_FLOAT_EQ(e.scaleDiff, c.diff);
    }
    EXPECT_FLOAT_EQ(ClickScaleAnimation::_NormScaleConst, 0.9f);
    EXPECT_FLOAT_EQ(ClickScaleAnimation::_BigScaleConst, 0.8f);
    EXPECT_FLOAT_EQ(effect.animTime, 0.2f);

    // On a node of its own, and with objectToScale set in the scene.
    auto& alone = canvas.scene().create<ClickScaleAnimation>("Alone");
    SceneObject& icon = canvas.create<SceneObject>("Icon");
    auto& aimed = canvas.create<ClickScaleAnimation>("Aimed", &button);
    aimed.objectToScale = &icon;
    startFrame();
    // With no node to sit on, the effect takes itself as the one to scale; an objectToScale set
    // beforehand is kept.
    EXPECT_EQ(alone.objectToScale, &alone);
    EXPECT_EQ(aimed.objectToScale, &icon);
}

TEST_F(ClickScaleAnimationTest, AnotherScaleIsLoggedAndKeepsTheTargetSetInTheScene) {
    // A value outside the enum reaches the fallback: the start logs it and leaves targetScale
    // alone, yet still works out scaleDiff as 1 - 0.5.
    effect.scale = static_cast<Scale>(7);
    effect.targetScale = {0.5f, 0.25f};
    testing::internal::CaptureStderr();
    startFrame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No Scale 7"), std::string::npos) << log;
    EXPECT_EQ(effect.targetScale, (float2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(effect.scaleDiff, 0.5f);
}

TEST_F(ClickScaleAnimationTest, APressShrinksAndGrowsBackThenRunsTheActionOnceAnimTimeAfterTheFirstClick) {
    SceneObject& shadow = canvas.create<SceneObject>("Shadow");
    shadow.setLocalScale({1, 1, 5});
    effect.objectsToScale = {&shadow};
    button.setLocalScale({1, 1, 3});
    startFrame();

    tapButton();
    EXPECT_TRUE(effect.click);
    EXPECT_TRUE(effect.direction) << "shrinking";
    EXPECT_TRUE(block.blocked()) << "all UI input waits for the effect";
    EXPECT_EQ(vibrator.calls, std::vector<VibrationType>{VibrationType::MediumImpact});

    // 0.05 s frames: two to shrink, two to grow back. The x scale moves by 0.1 / 0.1 s x 0.05 s a frame.
    canvas.update(0.05f);
    EXPECT_FLOAT_EQ(scaleX(), 0.95f);
    EXPECT_FLOAT_EQ(button.localScale().y, 0.95f);
    EXPECT_FLOAT_EQ(button.localScale().z, 3) << "depth kept while moving";
    EXPECT_FLOAT_EQ(shadow.localScale().x, 0.95f);
    EXPECT_FLOAT_EQ(shadow.localScale().z, 5);

    // A second click during the effect, straight or through the blocked canvas, changes nothing.
    effect.PointerClick();
    tapButton();
    EXPECT_EQ(vibrator.calls.size(), 1u);

    canvas.update(0.05f);
    // At the bottom and again at the end the scale is written as x and y with depth 0, while the
    // step before the bottom kept the depths of 3 and 5.
    EXPECT_EQ(button.localScale(), (float3{0.9f, 0.9f, 0})) << "the bottom of the press";
    EXPECT_EQ(shadow.localScale(), (float3{0.9f, 0.9f, 0}));
    EXPECT_FALSE(effect.direction) << "growing";
    canvas.update(0.05f);
    EXPECT_FLOAT_EQ(scaleX(), 0.95f);
    EXPECT_EQ(actions, 0);
    canvas.update(0.05f);
    EXPECT_EQ(actions, 1) << "after animTime";
    EXPECT_EQ(button.localScale(), (float3{1, 1, 0}));
    EXPECT_EQ(shadow.localScale(), (float3{1, 1, 0}));
    EXPECT_FALSE(effect.click);
    EXPECT_FALSE(block.blocked());

    for (int frame = 0; frame < 10; ++frame) canvas.update(0.05f);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button.localScale(), (float3{1, 1, 0}));
}

// Each half takes whole frames and carries no leftover into the next: a 0.3 s frame is longer than
// both 0.1 s halves together, yet the action waits for the second frame.
TEST_F(ClickScaleAnimationTest, TheActionRunsOnTheFrameTheWholeEffectHasElapsed) {
    struct Case {
        float animTime;
        float frame;
        int framesToAction;
    };
    // Frame times that divide the half time exactly in floats, and one longer than a half.
    for (const Case c : {Case{0.2f, 0.1f, 2}, Case{0.2f, 0.05f, 4}, Case{0.25f, 0.03125f, 8}, Case{0.2f, 0.3f, 2}}) {
        UiButton& b = canvas.create<UiButton>("Shop");
        auto& e = canvas.create<ClickScaleAnimation>("PressEffect", &b);
        e.inputBlock = &block;
        e.animTime = c.animTime;
        int runs = 0;
        e.m_OnClick.connect([&runs] { ++runs; });
        startFrame();
        e.PointerClick();
        int frames = 0;
        // The cap of 100 ends the loop if the action does not run, so the test fails instead of
        // hanging.
        while (runs == 0 && frames < 100) {
            canvas.update(c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToAction) << c.animTime << " s in frames of " << c.frame << " s";
        EXPECT_EQ(b.localScale(), (float3{1, 1, 0}));
        b.destroy();
        // destroy and the late update after it take this button off the canvas before runs goes
        // out of scope, since the effect's action refers to runs.
        canvas.lateUpdate(0);
    }
}

TEST_F(ClickScaleAnimationTest, DontInvokePlaysTheEffectWithoutTheAction) {
    effect.dontInvoke = true;
    startFrame();
    tapButton();
    for (int frame = 0; frame < 4; ++frame) canvas.update(0.05f);
    EXPECT_FALSE(effect.click);
    EXPECT_EQ(button.localScale(), (float3{1, 1, 0}));
    EXPECT_FALSE(block.blocked());
    // AnimClick runs the action directly, and dontInvoke holds it back there too.
    effect.AnimClick();
    EXPECT_EQ(actions, 0);

    effect.dontInvoke = false;
    effect.AnimClick();
    EXPECT_EQ(actions, 1) << "at once, without the effect";
    EXPECT_FALSE(effect.click);
    EXPECT_EQ(button.localScale(), (float3{1, 1, 0}));
}

TEST_F(ClickScaleAnimationTest, BlockedClicksAreIgnoredAndNoVibratorMeansNoBuzz) {
    startFrame();
    effect.BlockClick(true);
    tapButton();
    EXPECT_FALSE(effect.click);
    // A refused click must not take the block either, since no effect would run to release it.
    EXPECT_FALSE(block.blocked());
    EXPECT_TRUE(vibrator.calls.empty());

    effect.BlockClick(false);
    effect.vibrator = nullptr;
    tapButton();
    EXPECT_TRUE(effect.click);
    EXPECT_TRUE(vibrator.calls.empty());
}

TEST_F(ClickScaleAnimationTest, AnEffectRemovedMidwayLetsGoOfTheInputBlock) {
    startFrame();
    tapButton();
    canvas.update(0.05f);
    ASSERT_TRUE(block.blocked());
    // The effect is a child of the button and goes with it; without the release the rest of the UI
    // would stay blocked.
    button.destroy();
    canvas.lateUpdate(0.05f);
    EXPECT_FALSE(block.blocked());
    EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace territory
