/*
 * Tests the panel that shows a region as locked, open or completed, along with its timed
 * animations. SetState decides which parts are visible and how opaque they are, and the Play
 * methods then move the same parts through a tween runner that the tests advance by hand in small
 * frames. Positions, scales and alphas are compared at chosen moments, so the checks depend on the
 * exact length of each step. Most tests use a fixture whose panel has its runner before Init; the
 * others build a panel directly in a scene.
 */
#include "presentation/RegionLockUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "presentation/CameraScript.h"

namespace territory {
namespace {

using State = RegionLockUI::State;

class RegionLockUIPanel : public testing::Test {
protected:
    // The runner outlives the scene: the panel lets go of its animations when the scene removes it.
    TweenRunner runner;
    Scene scene{"MainScene"};
    // Must stay below the runner and the scene: members are initialised in the order they are
    // declared, and make uses both of them.
    RegionLockUI& panel = make();

    RegionLockUI& make() {
        RegionLockUI& p = scene.create<RegionLockUI>("RegionLockUICanvas");
        // Set before Init, since the panel's animations are expected in the runner as soon as make
        // returns.
        p.tweens = &runner;
        p.Init({3, 4}, 1);
        return p;
    }
    // Moves the animations on by `seconds` in frames of `frame`.
    void play(float seconds, float frame = 0.05f) {
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame.
        // With the default frame, play(0.1f) makes two updates, at t = 0 and t = 0.05. A length
        // that isn't a multiple of the frame is rounded up to whole frames.
        for (float t = 0; t < seconds - 1e-4f; t += frame) runner.update(frame);
    }
    float iconX() const { return panel.lockIcon->localPosition().x; }
    float iconY() const { return panel.lockIcon->localPosition().y; }
};

TEST(RegionLockUI, InitScalesTheMadeAtScaleAndMovesToThePointKeepingItsDepth) {
    Clock clock;
    Camera2D camera;
    CameraScript mainCam(camera, clock, {540, 960});
    Scene scene("MainScene");
    SceneObject& map = scene.create("map");
    // The panel is a child of the map, so its depth must stay -2 while Init moves it to the world
    // position 7, 8.
    map.setLocalPosition(float3(10, -5, -2));

    struct Case {
        float mainScale;
        CameraScript* given;
    };
    CameraScript other(camera, clock, {540, 960});
    for (const Case c : {Case{1, nullptr}, Case{2.5f, &other}, Case{0.5f, nullptr}}) {
        RegionLockUI& panel = scene.create<RegionLockUI>("RegionLockUICanvas", &map);
        EXPECT_FLOAT_EQ(panel.canvasScale, 0.005f) << "until Init reads the scale the panel was made at";
        // Read before Init changes it, because the expected scale is this value times the map
        // scale, not the default held in canvasScale.
        const float madeAt = panel.localScale().x;
        panel.Init({7, 8}, c.mainScale, c.given);
        EXPECT_FLOAT_EQ(panel.canvasScale, madeAt);
        const float3 scale = panel.localScale();
        EXPECT_FLOAT_EQ(scale.x, madeAt * c.mainScale);
        EXPECT_FLOAT_EQ(scale.y, madeAt * c.mainScale);
        EXPECT_FLOAT_EQ(scale.z, madeAt * c.mainScale);
        EXPECT_EQ(panel.position(), float3(7, 8, -2));
        EXPECT_EQ(panel.camera, c.given ? c.given : &mainCam);
        // Were the scale multiplied again, a map scale of 2.5 would end at 6.25 times the
        // original.
        panel.Init({7, 8}, c.mainScale, c.given);
        EXPECT_FLOAT_EQ(panel.localScale().x, madeAt * c.mainScale) << "a second Init does not compound";
    }
}

TEST_F(RegionLockUIPanel, AtAMapScaleOfOneTheTextIsLegibleAndThePadlockSitsAboveIt) {
    // On a phone 540 pixels wide the menu shows about 20 world units across.
    const float pixelsPerUnit = 540.0f / 20.0f;
    // The world scale includes the panel's own scale, so sizes in panel units become world units
    // here and pixels after the next factor. The 14 pixels asked of the level text are about 0.52
    // world units.
    const float scale = panel.lossyScale().x;
    EXPECT_GE(panel.levelTxt->size * scale * pixelsPerUnit, 14.0f);
    EXPECT_GE(panel.header->renderer().size * scale * pixelsPerUnit, 12.0f);
    EXPECT_GE(panel.lockIcon->renderer().localSize().y * scale * pixelsPerUnit, 40.0f);
    EXPECT_GT(panel.lockIcon->position().y, panel.levelText->position().y);
    for (const IGraphicObject* part : std::vector<const IGraphicObject*>{
             panel.lockIcon, panel.unlockIcon, panel.completeIcon, panel.textPlate, panel.header, panel.levelText,
             panel.unlockedText}) {
        EXPECT_EQ(part->sortingLayerID(), SortingLayers::UI);
    }
}

TEST_F(RegionLockUIPanel, EachStateShowsItsOwnPartsWhateverCameBefore) {
    struct Expect {
        State state;
        bool lock, unlock, complete, text, header, level, unlocked;
        float lockAlpha, unlockAlpha, completeAlpha, textAlpha;  // negative: not checked
    };
    // Being active and being visible are separate here. LOCKED keeps its text active at alpha 0,
    // ready for the hit animation to fade it in, and COMPLETED keeps the padlock active at alpha
    // 0. An alpha of -1 marks a value that the state leaves open.
    const Expect table[] = {
        {State::HIDDEN, false, false, false, false, false, false, false, -1, -1, -1, -1},
        {State::LOCKED, true, true, false, true, true, true, false, 1, 0, -1, 0},
        {State::LOCKED_VISIBLE, true, true, false, true, true, true, false, 1, 0, -1, 1},
        {State::COMPLETED, true, false, true, false, false, false, false, 0, -1, 1, -1},
    };
    // Each of the four states is entered from each of the four, itself included, which makes 16
    // transitions. A part that one state switches on and another forgets to switch off shows up in
    // one of them.
    for (const Expect& before : table) {
        for (const Expect& e : table) {
            SCOPED_TRACE(std::to_string(static_cast<int>(before.state)) + " -> " +
                         std::to_string(static_cast<int>(e.state)));
            panel.SetState(before.state, 3);
            panel.SetState(e.state, 3);
            EXPECT_EQ(panel.currentState, e.state);
            EXPECT_EQ(panel.lockIcon->activeInHierarchy(), e.lock);
            EXPECT_EQ(panel.unlockIcon->activeInHierarchy(), e.unlock);
            EXPECT_EQ(panel.completeIcon->activeInHierarchy(), e.complete);
            EXPECT_EQ(panel.textContainer->activeInHierarchy(), e.text);
            EXPECT_EQ(panel.header->activeInHierarchy(), e.header);
            EXPECT_EQ(panel.levelText->activeInHierarchy(), e.level);
            EXPECT_EQ(panel.unlockedText->activeInHierarchy(), e.unlocked);
            if (e.lockAlpha >= 0) {
                EXPECT_EQ(panel.lockIcon->color(), Color(1, 1, 1, e.lockAlpha));
            }
            if (e.unlockAlpha >= 0) {
                EXPECT_EQ(panel.unlockIcon->color(), Color(1, 1, 1, e.unlockAlpha));
            }
            if (e.completeAlpha >= 0) {
                EXPECT_EQ(panel.completeIcon->color(), Color(1, 1, 1, e.completeAlpha));
            }
            if (e.textAlpha >= 0) {
                // The container's alpha has to arrive in the colours of its children, since those
                // are what the parts are drawn with.
                EXPECT_FLOAT_EQ(panel.textContainer->alpha(), e.textAlpha);
                EXPECT_FLOAT_EQ(panel.header->color().a, e.textAlpha) << "the fade reaches the texts";
                EXPECT_FLOAT_EQ(panel.levelText->color().a, e.textAlpha);
            }
        }
    }
}

TEST_F(RegionLockUIPanel, ALockedPanelNamesTheLevelItOpensAt) {
    struct Case {
        State state;
        int level;
        const char* text;
    };
    for (const Case c : {Case{State::LOCKED, 7, "Level 7"}, Case{State::LOCKED, 0, "Level 0"},
                         Case{State::LOCKED_VISIBLE, 21, "Level 21"}}) {
        panel.SetState(c.state, c.level);
        EXPECT_EQ(panel.levelTxt->text, c.text);
        EXPECT_EQ(panel.levelText->renderer().text, c.text) << "levelTxt is the words of levelText";
    }
    // Follows a call with level 21, so the text must be rewritten even when no level is given.
    panel.SetState(State::LOCKED);
    EXPECT_EQ(panel.levelTxt->text, "Level 0") << "the level defaults to 0";
}

TEST_F(RegionLockUIPanel, TheFadeMultipliesEachPartsOwnAlpha) {
    panel.SetState(State::LOCKED_VISIBLE, 1);
    // Taken at container alpha 1, so this is the plate's own alpha; at container alpha 0.5 the
    // plate must show half of it, not 0.5 itself.
    const float plate = panel.textPlate->color().a;
    EXPECT_LT(plate, 1.0f) << "the plate is translucent even at full alpha";
    panel.textContainer->alpha(0.5f);
    EXPECT_FLOAT_EQ(panel.textPlate->color().a, plate * 0.5f);
    EXPECT_FLOAT_EQ(panel.levelText->color().a, 0.5f);
    // This text is inactive in the current state, yet it must follow the fade, or it would come up
    // with a stale alpha when an unlock shows it.
    EXPECT_FLOAT_EQ(panel.unlockedText->color().a, 0.5f);
}

TEST_F(RegionLockUIPanel, TheLockedHitPlaysOnlyOnALockedPanelAndIsNotRestartedMidPlay) {
    // In these three states the call must leave both animations unstarted, although the runner is
    // there and the animations have been prepared.
    for (const State state : {State::HIDDEN, State::LOCKED_VISIBLE, State::COMPLETED}) {
        panel.SetState(state, 2);
        panel.PlayLockedHitAnimation();
        EXPECT_FALSE(panel.textLockAnim.isPlaying()) << static_cast<int>(state);
        EXPECT_FALSE(panel.iconLockAnim.isPlaying()) << static_cast<int>(state);
    }

    panel.SetState(State::LOCKED, 2);
    panel.PlayLockedHitAnimation();
    EXPECT_TRUE(panel.textLockAnim.isPlaying());
    EXPECT_TRUE(panel.iconLockAnim.isPlaying());
    play(0.1f);
    EXPECT_NEAR(panel.textContainer->alpha(), 1, 1e-4) << "the text fades in while growing";
    EXPECT_NEAR(panel.textContainer->localScale().x, 1.1f, 1e-4);
    // Brings the text animation to 0.6 s. The next 0.85 s lead to 1.45 s, just past its end, while
    // a restart here would have run until 2.0 s.
    play(0.5f);
    panel.PlayLockedHitAnimation();  // mid-play: ignored
    play(0.85f);                     // past the 1.4 s of the whole text animation
    EXPECT_TRUE(panel.textLockAnim.isComplete()) << "a restart at 0.6 s would still be playing";
    EXPECT_NEAR(panel.textContainer->alpha(), 0, 1e-4);
    EXPECT_NEAR(panel.textContainer->localScale().x, 1, 1e-4);

    panel.PlayLockedHitAnimation();  // ended: plays again
    EXPECT_TRUE(panel.textLockAnim.isPlaying());
    play(0.1f);
    EXPECT_NEAR(panel.textContainer->alpha(), 1, 1e-4);
}

TEST_F(RegionLockUIPanel, TheLockShakesSideToSideAndEndsWhereItStarted) {
    panel.SetState(State::LOCKED, 2);
    // Offsets are measured from this resting place, so the test doesn't depend on where the icon
    // sits in the panel.
    const float x0 = iconX();
    const float y0 = iconY();
    panel.PlayLockedHitAnimation();
    play(0.05f);
    EXPECT_NEAR(iconX(), x0 + 5, 1e-3) << "halfway to the first swing";
    play(0.05f);
    // The first check is at 0.1 s and the rest follow 0.1 s apart, so the last offset, 0, is read
    // at 0.7 s. The play at the end of the loop brings the time to 0.8 s, past the end of the
    // shake.
    for (const float offset : {10.0f, -10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 0.0f}) {
        EXPECT_NEAR(iconX(), x0 + offset, 1e-3);
        EXPECT_FLOAT_EQ(iconY(), y0);
        play(0.1f);
    }
    EXPECT_TRUE(panel.iconLockAnim.isComplete());
    EXPECT_FLOAT_EQ(iconX(), x0);

    // A second run catches drift: swings measured from a moved position would add up from play to
    // play.
    panel.PlayLockedHitAnimation();
    play(2);
    EXPECT_FLOAT_EQ(iconX(), x0) << "every shake starts and ends at the same place";
}

TEST_F(RegionLockUIPanel, TheUnlockCallbackRunsOnceWhenTheTextAnimationEnds) {
    panel.SetState(State::LOCKED, 2);
    const float y0 = iconY();
    int first = 0;
    int second = 0;
    // Both callbacks count into their own variable, so the test can tell which one ran as well as
    // how often.
    panel.PlayeUnlockAnimation([&first] { ++first; });
    EXPECT_TRUE(panel.textUnlockAnim.isPlaying());
    EXPECT_TRUE(panel.iconUnlockAnim.isPlaying());
    EXPECT_TRUE(panel.unlockedText->activeInHierarchy()) << "the panel says the pack is open";
    EXPECT_FALSE(panel.levelText->activeInHierarchy());

    // At 0.1 s the pop has reached its peak of 1.2, while the 0.2 s fade in and the 20 unit rise
    // of the icon are each halfway.
    play(0.1f);
    EXPECT_NEAR(panel.textContainer->localScale().x, 1.2f, 1e-4);
    EXPECT_NEAR(panel.textContainer->alpha(), 0.5f, 1e-4) << "the fade in is twice as long as the pop";
    EXPECT_NEAR(iconY(), y0 + 10, 1e-3);
    EXPECT_NEAR(panel.unlockIcon->color().a, 0.5f, 1e-4);
    play(0.1f);
    EXPECT_NEAR(iconY(), y0 + 20, 1e-3);
    EXPECT_NEAR(panel.unlockIcon->color().a, 1, 1e-4);

    // The animation must go on from 0.2 s as if nothing had happened. A restart would shift the
    // later checks, and keeping the old callback would raise the first counter instead of the
    // second.
    panel.PlayeUnlockAnimation([&second] { ++second; });  // playing: only the callback is replaced
    play(1.2f);                                            // 1.4 s: the fade out starts now
    EXPECT_NEAR(panel.textContainer->alpha(), 1, 1e-4);
    EXPECT_NEAR(iconY(), y0 + 20, 1e-3) << "the last hop, after a 0.4 s rest";
    // At 1.45 s the icon is halfway through a 0.1 s fall, so it stands 10 up with its alpha at
    // 0.5. The text fades over 0.2 s and has lost only a quarter.
    play(0.05f);
    EXPECT_NEAR(iconY(), y0 + 10, 1e-3) << "coming down twice as fast";
    EXPECT_NEAR(panel.lockIcon->color().a, 0.5f, 1e-4) << "while both icons fade out";
    EXPECT_NEAR(panel.unlockIcon->color().a, 0.5f, 1e-4);
    EXPECT_NEAR(panel.textContainer->alpha(), 0.75f, 1e-4);
    // Now at 1.6 s: the text has just become transparent and the icons are done, but the callback
    // waits for the text animation, the longer of the two.
    play(0.15f);
    EXPECT_NEAR(panel.textContainer->alpha(), 0, 1e-4);
    EXPECT_EQ(first + second, 0) << "the last shrink is still to come";
    EXPECT_NEAR(iconY(), y0, 1e-3) << "the icon animation (1.5 s) has ended";
    EXPECT_NEAR(panel.lockIcon->color().a, 0, 1e-4);
    EXPECT_NEAR(panel.unlockIcon->color().a, 0, 1e-4);
    // By 1.75 s the text has shrunk back to scale 1 and the animation has ended, which is when the
    // callback held at that moment runs.
    play(0.15f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(panel.textContainer->localScale().x, 1, 1e-4);
    play(3);
    EXPECT_EQ(second, 1) << "once per play";

    // The state is set again because the finished animation left the icons and the text
    // transparent.
    panel.SetState(State::LOCKED, 2);
    panel.PlayeUnlockAnimation([&first] { ++first; });
    play(1.8f);
    // The second counter stays at 1 because the callback passed for this play replaced the earlier
    // one.
    EXPECT_EQ(first, 1) << "a kept animation plays again after it ended";
    EXPECT_EQ(second, 1);
}

TEST_F(RegionLockUIPanel, TheCompletionHopRestartsOnlyOnceItHasEnded) {
    panel.SetState(State::COMPLETED);
    const float y0 = iconY();
    panel.PlayCompleteAnimation();
    play(0.1f);
    EXPECT_NEAR(iconY(), y0 + 10, 1e-3);
    EXPECT_NEAR(panel.completeIcon->color().a, 0.5f, 1e-4) << "the tick starts transparent";
    panel.PlayCompleteAnimation();  // playing: ignored
    // Leads to 0.45 s, after the 0.4 s end but before the 0.5 s at which a restarted hop would
    // finish.
    play(0.35f);
    EXPECT_TRUE(panel.iconCompleteAnim.isComplete()) << "it lasts 0.4 s; a restart at 0.1 s would still play";
    EXPECT_NEAR(iconY(), y0, 1e-3);
    EXPECT_NEAR(panel.completeIcon->color().a, 1, 1e-4);

    panel.PlayCompleteAnimation();
    EXPECT_TRUE(panel.iconCompleteAnim.isPlaying());
    // The tick was left opaque by the first run. A quarter of the 0.2 s fade gives 0.25 only if
    // the replay begins from alpha 0 again.
    play(0.05f);
    EXPECT_NEAR(panel.completeIcon->color().a, 0.25f, 1e-4) << "from transparent again";
}

TEST(RegionLockUI, WithoutARunnerTheAnimationsDoNothing) {
    Scene scene("MainScene");
    RegionLockUI& panel = scene.create<RegionLockUI>("RegionLockUICanvas");
    panel.Init({0, 0}, 1);
    // LOCKED is the state in which the hit animation would otherwise play, so the missing runner
    // is what stops it.
    panel.SetState(State::LOCKED, 4);
    const float3 at = panel.lockIcon->localPosition();
    int calls = 0;
    panel.PlayLockedHitAnimation();
    panel.PlayeUnlockAnimation([&calls] { ++calls; });
    panel.PlayCompleteAnimation();
    EXPECT_FALSE(panel.textLockAnim.isAlive());
    EXPECT_FALSE(panel.iconCompleteAnim.isAlive());
    EXPECT_EQ(panel.lockIcon->localPosition(), at);
    // The unlock callback isn't run as a substitute either, so a caller that waits for it needs a
    // panel with a runner.
    EXPECT_EQ(calls, 0);
}

TEST_F(RegionLockUIPanel, TheAnimationsArePreparedOnceAndGoWithThePanel) {
    // One for each animation handle the panel has: text and icon for the locked hit, text and icon
    // for the unlock, and the icon for completion.
    EXPECT_EQ(runner.count(), 5u);
    EXPECT_FALSE(panel.textUnlockAnim.isPlaying()) << "made paused";
    // A second Init must reuse the prepared animations; creating them anew would raise the count
    // to 10.
    panel.Init({1, 1}, 1);
    EXPECT_EQ(runner.count(), 5u);
    panel.SetState(State::LOCKED, 2);
    // The panel is removed while two animations are playing, the case in which a leftover tween
    // would go on writing to parts that no longer exist.
    panel.PlayLockedHitAnimation();
    panel.destroy();
    scene.flushDestroyed();
    EXPECT_EQ(runner.count(), 0u);
    runner.update(0.1f);  // nothing left that would touch the removed parts
}

}  // namespace
}  // namespace territory
