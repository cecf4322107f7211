/*
 * Pins down the tween engine: easing, sequences, loops, playback control and what callbacks may do
 * in the middle of an update. A Tween or Sequence is only a description; playing it on a runner
 * makes an independent running copy, steered through a TweenHandle. The tests advance the runner
 * by chosen steps and look at the values the setters wrote and the events the callbacks left. Time
 * left over at the end of a step flows into the next one, and an animation that completes leaves
 * the runner unless it is marked to be kept.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace territory {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void tick(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) runner.update(dt);
    }
    // This and the other accessors capture the fixture, so they read and write its fields at the
    // time they are called, not when the tween is described.
    std::function<float()> getX() {
        return [this] { return x; };
    }
    std::function<void(float)> setX() {
        return [this](float v) {
            x = v;
            // Counts setter calls, which shows whether a tween wrote at all, even if it wrote the
            // value already there.
            ++writes;
        };
    }
    std::function<float3()> getScale() {
        return [this] { return scale; };
    }
    std::function<void(float3)> setScale() {
        return [this](float3 v) { scale = v; };
    }
    // The text is copied into the callback, which runs long after this call has returned.
    std::function<void()> note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // The icon pulse: up to peak and back to 1, each step 0.1 s.
    Sequence pulse(float peak) {
        return Sequence()
            .append(scaleTo(getScale(), setScale(), peak, 0.1f))
            .append(scaleTo(getScale(), setScale(), 1.0f, 0.1f));
    }

    TweenRunner runner;
    float x = 0.0f;
    int writes = 0;
    float3 scale{1.0f, 1.0f, 1.0f};
    std::vector<std::string> events;
};

TEST(TweenEaseTest, EveryEaseRunsFromZeroToExactlyOneAndBendsAsNamed) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at a quarter and mirrors that to 0.875 at three
    // quarters. OutBack goes past its goal, to about 1.046 at 0.8, before it settles at 1.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutBack, 0.8f, 1.0464506f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, not nearly: a tween has to land on its final value with
        // no rounding left over.
        EXPECT_EQ(eased(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(eased(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(eased(c.ease, -3.0f), 0.0f);  // outside 0..1 it holds at the ends
        EXPECT_EQ(eased(c.ease, 7.0f), 1.0f);
        EXPECT_NEAR(eased(c.ease, c.at), c.expected, 1e-6f);
    }
}

TEST_F(TweenTest, ATweenReachesItsEndExactlyOnTheTickWhereElapsedReachesItsDuration) {
    struct Case {
        float duration;
        float dt;
        int ticksToEnd;
    };
    // The end is the first tick whose total is at least the duration: with 0.2 and ticks of 0.15
    // the totals are 0.15 and 0.30, so two ticks. A zero duration still needs one update, even one
    // of zero length.
    const Case cases[] = {{0.2f, 0.1f, 2}, {0.2f, 0.15f, 2}, {0.2f, 0.05f, 4}, {0.3f, 0.25f, 2},
                          {0.2f, 1.0f, 1}, {0.0f, 0.1f, 1},  {0.0f, 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", ticks of " << c.dt);
        x = 0.0f;
        // A value the tween never writes, so a callback that did not run cannot pass for one that
        // saw 0.7.
        float seenAtCompletion = -1.0f;
        int completions = 0;
        TweenHandle h = runner.play(Tween::fromTo<float>(setX(), 0.0f, 0.7f, c.duration).onComplete([&] {
            ++completions;
            seenAtCompletion = x;
        }));
        for (int i = 1; i < c.ticksToEnd; ++i) {
            tick(c.dt);
            EXPECT_LT(x, 0.7f);
            EXPECT_TRUE(h.isPlaying());
        }
        // Neither play nor the earlier ticks may complete it. This matters most for zero
        // durations, where the loop above does not run at all.
        EXPECT_EQ(completions, 0);
        tick(c.dt);
        EXPECT_EQ(x, 0.7f);
        EXPECT_EQ(seenAtCompletion, 0.7f);  // the final value is set before the callback runs
        EXPECT_TRUE(h.isComplete());
        EXPECT_FALSE(h.isPlaying());
        // Further ticks must not call the completion again.
        tick(c.dt, 3);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(TweenTest, ValuesFollowTheEaseBetweenStartAndEnd) {
    struct Case {
        Ease ease;
        std::vector<float> values;  // after each tick of 0.25 s over 1 s
    };
    // The ease bends the share of time before it is applied to the range: after 0.25 s InQuad
    // gives 10 * 0.0625 = 0.625, and OutQuad gives 10 * (1 - 0.5625) = 4.375.
    const Case cases[] = {{Ease::Linear, {2.5f, 5.0f, 7.5f, 10.0f}},
                          {Ease::InQuad, {0.625f, 2.5f, 5.625f, 10.0f}},
                          {Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Four ticks finish this tween, so it has left the runner before the next case writes to
        // the same x.
        runner.play(Tween::fromTo<float>(setX(), 0.0f, 10.0f, 1.0f).ease(c.ease));
        for (float expected : c.values) {
            tick(0.25f);
            EXPECT_FLOAT_EQ(x, expected);
        }
    }
}

TEST_F(TweenTest, TheStartIsReadFromTheGetterWhenTheTweenStartsAfterItsDelay) {
    x = 3.0f;
    runner.play(Tween::to<float>(getX(), setX(), 10.0f, 1.0f).delay(0.5f));
    tick(0.25f);
    EXPECT_EQ(writes, 0);
    x = 5.0f;  // moved by someone else while the tween waits
    // The delay ends exactly here and the start is read now, as 5. Half a second later x is midway
    // from 5 to 10, at 7.5; a start read at play time would give 6.5.
    tick(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);

    // A tick that ends the delay counts its remainder as tween time.
    runner.killAll();
    x = 0.0f;
    runner.play(Tween::to<float>(getX(), setX(), 10.0f, 1.0f).delay(0.5f));
    // 0.5 s goes to the delay and the other 0.25 s to the tween, a quarter of the way to 10.
    runner.update(0.75f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(TweenTest, TheHelpersDriveTheirPropertyOfEachValueType) {
    float2 anchor{0.0f, 10.0f};
    float3 position{0.0f, 0.0f, 5.0f};
    Color tint{0.0f, 0.0f, 0.0f, 1.0f};
    Color icon{1.0f, 1.0f, 1.0f, 0.0f};
    float rotation = 90.0f;
    runner.play(moveTo([&] { return anchor; }, [&](float2 v) { anchor = v; }, float2{10.0f, 0.0f}, 1.0f));
    runner.play(moveTo([&] { return position; }, [&](float3 v) { position = v; }, float3{4.0f, 8.0f, 5.0f}, 1.0f));
    runner.play(scaleTo(getScale(), setScale(), 2.0f, 1.0f));
    runner.play(colorTo([&] { return tint; }, [&](Color c) { tint = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f));
    runner.play(fadeTo([&] { return icon; }, [&](Color c) { icon = c; }, 1.0f, 1.0f));
    // Halfway from 90 to -270 is -90. Taking the shortest turn would not move at all, since both
    // ends face the same way.
    runner.play(rotateTo([&] { return rotation; }, [&](float r) { rotation = r; }, -270.0f, 1.0f));

    tick(0.5f);
    EXPECT_EQ(anchor, (float2{5.0f, 5.0f}));
    EXPECT_EQ(position, (float3{2.0f, 4.0f, 5.0f}));
    EXPECT_EQ(scale, (float3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0.0f, 0.5f}));
    EXPECT_EQ(icon, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(rotation, -90.0f);  // no wrapping: it turns the long way it was told

    // Each write has to take the current colour and replace only its alpha. Had the fade stored
    // the colour it started with, green would jump back to 1.
    icon.g = 0.0f;  // the icon changes colour halfway through its fade: the fade keeps to the alpha
    tick(0.5f);
    EXPECT_EQ(anchor, (float2{10.0f, 0.0f}));
    EXPECT_EQ(scale, (float3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(icon, (Color{1.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(rotation, -270.0f);
}

TEST_F(TweenTest, OvershootCarriesIntoTheNextStepOfASequence) {
    struct Case {
        float dt;
        int ticksToEnd;
    };
    // The two steps last 0.2 s together, and the tick count follows from that total alone: ticks
    // of 0.07 reach 0.21 on the third. If the overshoot were dropped between the steps, ticks of
    // 0.15 or 0.3 would not fit these counts by their time.
    for (const Case c : {Case{0.15f, 2}, Case{0.1f, 2}, Case{0.05f, 4}, Case{0.07f, 3}, Case{0.3f, 1}}) {
        SCOPED_TRACE(testing::Message() << "ticks of " << c.dt);
        bool done = false;
        runner.play(Sequence()
                        .append(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.1f))
                        .append(Tween::fromTo<float>(setX(), 1.0f, 3.0f, 0.1f))
                        .onComplete([&] { done = true; }));
        tick(c.dt, c.ticksToEnd - 1);
        EXPECT_FALSE(done);
        tick(c.dt);
        EXPECT_TRUE(done);
        EXPECT_EQ(x, 3.0f);
    }
    // The remainder of the first step shows in the second one at once.
    runner.play(Sequence()
                    .append(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.1f))
                    .append(Tween::fromTo<float>(setX(), 1.0f, 3.0f, 0.1f)));
    // 0.1 s finishes the first step and 0.05 s is half of the second, midway from 1 to 3.
    tick(0.15f);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

TEST_F(TweenTest, ASequenceStepReadsItsStartWhenItIsReached) {
    runner.play(Sequence()
                    .append(Tween::to<float>(getX(), setX(), 10.0f, 1.0f))
                    .append(Tween::to<float>(getX(), setX(), 0.0f, 1.0f)));
    tick(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // At 1.5 s the first step has ended at 10 and the second is halfway from there to 0. A start
    // read when the sequence was built would have been 0, and x would not move back gradually.
    tick(1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);  // half way back from 10
    tick(0.5f);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenTest, JoinedStepsRunTogetherAndTheNextStepWaitsForTheLongest) {
    float y = 0.0f;
    float z = 0.0f;
    TweenHandle h =
        runner.play(Sequence()
                        .append(Tween::fromTo<float>(setX(), 0.0f, 10.0f, 1.0f))
                        .join(Tween::fromTo<float>([&](float v) { y = v; }, 0.0f, 10.0f, 0.5f).onComplete(note("y")))
                        .append(Tween::fromTo<float>([&](float v) { z = v; }, 0.0f, 10.0f, 0.5f))
                        .onComplete(note("done")));
    // The joined step begins with the one before it: x and y both start at 0, y ends at 0.5 s, and
    // z waits for x to end at 1 s.
    tick(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(z, 0.0f);
    // A step's own completion is reported while the sequence around it is still running.
    EXPECT_EQ(events, std::vector<std::string>{"y"});
    // The total is now 1.25 s: x ended at 1 s and the 0.25 s beyond that is half of the z step.
    tick(0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(z, 5.0f);
    tick(0.25f);
    EXPECT_EQ(z, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"y", "done"}));
    EXPECT_TRUE(h.isComplete());

    // Parallel steps alone finish with the longest.
    bool done = false;
    runner.play(Sequence()
                    .append(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.5f))
                    .join(Tween::fromTo<float>([&](float v) { y = v; }, 0.0f, 1.0f, 1.5f))
                    .join(Tween::fromTo<float>([&](float v) { z = v; }, 0.0f, 1.0f, 1.0f))
                    .onComplete([&] { done = true; }));
    // The first and third steps are over but the second lasts 1.5 s, so the longest decides,
    // whatever its place among the joined ones.
    tick(1.0f);
    EXPECT_FALSE(done);
    tick(0.5f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, OneLongTickRunsEveryCallbackPassedInTimeOrder) {
    // The callbacks fall at 0, 0.1, 0.2, 0.3, 0.3, 0.4 and 0.4 s. The inserted one has an absolute
    // time in the sequence and does not move the point where the next append goes, which is the
    // end of the longer tween. At the end the loop is reported before the completion.
    runner.play(Sequence()
                    .appendCallback(note("first"))
                    .append(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.1f).onComplete(note("tween")))
                    .join(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.3f).onComplete(note("longer tween")))
                    .insertCallback(0.2f, note("at 0.2"))
                    .appendCallback(note("after the tweens"))
                    .appendInterval(0.1f)
                    .appendCallback(note("after the pause"))
                    .onStepComplete(note("loop"))
                    .onComplete(note("done")));
    tick(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "tween", "at 0.2", "longer tween", "after the tweens",
                                                "after the pause", "loop", "done"}));
}

TEST_F(TweenTest, TheIconPulseScalesTo1Point2AndBackInStepsOfATenth) {
    struct Case {
        const char* built;
        Sequence pulse;
    };
    // Two ways to build the same movement: a second step that scales back, or one tween that loops
    // twice, the second time backwards, nested in a sequence.
    const Case cases[] = {
        {"two steps", pulse(1.2f)},
        {"a yoyo loop", Sequence().append(scaleTo(getScale(), setScale(), 1.2f, 0.1f).loops(2, LoopType::Yoyo))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        scale = {1.0f, 1.0f, 1.0f};
        TweenHandle h = runner.play(c.pulse);
        // The ticks are half a step long, so the values show the middle and the end of both the
        // way up and the way back.
        const float expected[] = {1.1f, 1.2f, 1.1f, 1.0f};
        for (float e : expected) {
            tick(0.05f);
            EXPECT_FLOAT_EQ(scale.x, e);
            EXPECT_EQ(scale.x, scale.z);
        }
        EXPECT_TRUE(h.isComplete());
        EXPECT_EQ(scale, (float3{1.0f, 1.0f, 1.0f}));
    }
}

TEST_F(TweenTest, APulseRestartsOnlyWhenItIsNotAlreadyPlaying) {
    // Keeping it is what makes the handle reusable: without that the animation would leave the
    // runner on completion and a later restart would do nothing. Paused, it can be prepared before
    // it is first needed.
    TweenHandle iconPulse = runner.play(pulse(1.2f).keep().paused());
    int restarts = 0;
    const auto playIconScaleAnimation = [&] {
        // Without this check a call in the middle of a pulse would throw the scale back to 1 and
        // begin again.
        if (iconPulse.isPlaying()) return;
        iconPulse.restart();
        ++restarts;
    };
    tick(0.05f);
    EXPECT_EQ(scale.x, 1.0f);  // prepared paused: nothing moves yet

    playIconScaleAnimation();
    tick(0.05f);
    EXPECT_FLOAT_EQ(scale.x, 1.1f);
    playIconScaleAnimation();  // while it plays: ignored, the pulse goes on
    tick(0.05f);
    EXPECT_FLOAT_EQ(scale.x, 1.2f);
    tick(0.1f);
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_TRUE(iconPulse.isComplete());
    EXPECT_TRUE(iconPulse.isAlive());  // kept for the next time

    playIconScaleAnimation();
    EXPECT_FALSE(iconPulse.isComplete());
    tick(0.05f);
    EXPECT_FLOAT_EQ(scale.x, 1.1f);
    // Of the three requests only the first and the last started a pulse.
    EXPECT_EQ(restarts, 2);
}

TEST_F(TweenTest, AnIconFadesInOverAFifthOfASecondAndThenTheOtherIconIsHidden) {
    Color ownerIcon{1.0f, 1.0f, 1.0f, 0.0f};
    bool neutralIconShown = true;
    float alphaWhenHidden = -1.0f;
    runner.play(Sequence()
                    .append(fadeTo([&] { return ownerIcon; }, [&](Color c) { ownerIcon = c; }, 1.0f, 0.2f))
                    .appendCallback([&] {
                        neutralIconShown = false;
                        // Taken inside the callback, which is appended and so comes after the fade
                        // has written its last value; the icon is fully opaque before the other
                        // one is hidden.
                        alphaWhenHidden = ownerIcon.a;
                    }));
    tick(0.1f);
    EXPECT_FLOAT_EQ(ownerIcon.a, 0.5f);
    EXPECT_TRUE(neutralIconShown);
    tick(0.1f);
    EXPECT_FALSE(neutralIconShown);
    EXPECT_EQ(alphaWhenHidden, 1.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndReportTheEndOfEveryLoop) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // after each tick of 0.5 s of a 1 s tween from 0 to 10, three loops
    };
    // At the end of a restarting loop the end value 10 is shown, not the start of the next loop.
    // The yoyo's second loop runs from 10 to 0, and its third goes forwards again, so both kinds
    // end at 10.
    const Case cases[] = {{LoopType::Restart, {5.0f, 10.0f, 5.0f, 10.0f, 5.0f, 10.0f}},
                          {LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        int loopsEnded = 0;
        bool done = false;
        runner.play(Tween::fromTo<float>(setX(), 0.0f, 10.0f, 1.0f)
                        .loops(3, c.type)
                        .onStepComplete([&] { ++loopsEnded; })
                        .onComplete([&] { done = true; }));
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            tick(0.5f);
            EXPECT_FLOAT_EQ(x, c.values[i]);
            // A loop takes two ticks, so the count rises on every second one: 0, 1, 1, 2, 2, 3.
            EXPECT_EQ(loopsEnded, static_cast<int>((i + 1) / 2));
        }
        EXPECT_TRUE(done);
    }

    // Endless loops never complete; a long tick counts every loop it passes.
    int loopsEnded = 0;
    TweenHandle forever =
        runner.play(Tween::fromTo<float>(setX(), 0.0f, 10.0f, 0.1f).loops(-1).onStepComplete([&] { ++loopsEnded; }));
    // Two whole loops fit in 0.25 s, and the 0.05 s left is half of the third, so x is 5.
    tick(0.25f);
    EXPECT_EQ(loopsEnded, 2);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // 100 s hold 1000 loops of 0.1 s, which added to the 2 before make 1002; the position of half
    // a loop carries through.
    tick(1.0f, 100);
    EXPECT_EQ(loopsEnded, 1002);
    EXPECT_TRUE(forever.isPlaying());
}

TEST_F(TweenTest, TheBackwardHalfOfAYoyoMovesValuesWithoutCallingBack) {
    int calls = 0;
    int loopsEnded = 0;
    runner.play(Sequence()
                    .append(Tween::fromTo<float>(setX(), 0.0f, 10.0f, 1.0f))
                    .appendCallback([&] { ++calls; })
                    .append(Tween::fromTo<float>(setX(), 10.0f, 20.0f, 1.0f))
                    .loops(4, LoopType::Yoyo)
                    .onStepComplete([&] { ++loopsEnded; }));
    // One loop is two ticks long: up to 20, back to 0, up to 20. Six ticks end three loops, and
    // the fourth, a backward one, is still to come.
    const float expected[] = {10.0f, 20.0f, 10.0f, 0.0f, 10.0f, 20.0f};
    for (float e : expected) {
        tick(1.0f);
        EXPECT_FLOAT_EQ(x, e);
    }
    // On the way back the callback step is passed too, but in reverse, which does not count as
    // reaching it.
    EXPECT_EQ(calls, 2);  // the first and the third loop, forwards
    EXPECT_EQ(loopsEnded, 3);
}

TEST_F(TweenTest, PauseHoldsATweenWhereItIsUntilPlay) {
    TweenHandle h = runner.play(Tween::fromTo<float>(setX(), 0.0f, 10.0f, 1.0f));
    tick(0.25f);
    h.pause();
    EXPECT_FALSE(h.isPlaying());
    // Time that passes during a pause is lost to the tween: it goes on from a quarter, not from
    // where the clock would have put it.
    tick(1.0f, 3);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FALSE(h.isComplete());
    h.play();
    EXPECT_TRUE(h.isPlaying());
    tick(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);

    // Prepared paused, it waits for its first play.
    float y = 0.0f;
    TweenHandle prepared = runner.play(Tween::fromTo<float>([&](float v) { y = v; }, 1.0f, 2.0f, 1.0f).paused());
    tick(0.5f);
    // Not even the start value 1 is written before the first play, so y keeps its own 0.
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(prepared.isPlaying());
    prepared.play();
    tick(0.5f);
    EXPECT_FLOAT_EQ(y, 1.5f);
}

TEST_F(TweenTest, RewindPutsBackTheStartValuesAndWaitsPaused) {
    int calls = 0;
    TweenHandle h = runner.play(Sequence()
                                    .append(Tween::to<float>(getX(), setX(), 10.0f, 1.0f))
                                    .appendCallback([&] { ++calls; })
                                    .append(Tween::to<float>(getX(), setX(), 20.0f, 1.0f))
                                    .keep());
    tick(1.5f);
    EXPECT_FLOAT_EQ(x, 15.0f);
    // The second step had read 10 as its start and the first 0. Undoing has to end with the first
    // step's start, and passing the callback on the way back must not run it.
    h.rewind();
    EXPECT_EQ(x, 0.0f);  // where the first step started, not where the second one did
    EXPECT_FALSE(h.isPlaying());
    EXPECT_EQ(calls, 1);
    tick(1.0f);
    EXPECT_EQ(x, 0.0f);
    h.play();
    tick(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // The total since the rewind is 2.5 s, past both steps, so the callback runs for the second
    // time.
    tick(2.0f);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(h.isComplete());

    // Only possible because the sequence is kept; rewinding also clears the completed state.
    h.rewind();  // from the end of a kept sequence
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(h.isComplete());

    // A step still in its delay never changed anything, so rewinding it sets nothing.
    writes = 0;
    // Its start value is 3, so a rewind that wrote it would move x to a place the tween never
    // reached.
    TweenHandle waiting = runner.play(Tween::fromTo<float>(setX(), 3.0f, 4.0f, 1.0f).delay(1.0f));
    tick(0.5f);
    waiting.rewind();
    EXPECT_EQ(writes, 0);
}

TEST_F(TweenTest, RestartPlaysAgainFromTheStartWithItsDelay) {
    x = 2.0f;
    int completions = 0;
    TweenHandle h = runner.play(
        Tween::to<float>(getX(), setX(), 10.0f, 1.0f).delay(0.5f).keep().onComplete([&] { ++completions; }));
    // Half a second of delay and half of movement: midway from 2 to 10 is 6.
    tick(1.0f);
    EXPECT_FLOAT_EQ(x, 6.0f);
    // Unlike a rewind this goes on playing at once, but it also puts the start value back right
    // away, before the delay is over.
    h.restart();
    EXPECT_EQ(x, 2.0f);
    EXPECT_TRUE(h.isPlaying());
    tick(0.5f);
    EXPECT_EQ(x, 2.0f);  // the delay again
    tick(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completions, 1);

    x = 100.0f;  // the start read the first time is kept for every replay
    // x returns to 2, the stored start, so after the delay and half the movement it is 6 again.
    // Reading 100 anew would give 55.
    h.restart();
    tick(1.0f);
    EXPECT_FLOAT_EQ(x, 6.0f);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirAnimationIsGone) {
    TweenHandle finished = runner.play(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.1f));
    TweenHandle killed = runner.play(Tween::fromTo<float>([](float) {}, 0.0f, 1.0f, 1.0f));
    // Copies refer to the same animation, so killing through one handle shows in the other.
    const TweenHandle copy = killed;
    tick(0.1f);
    killed.kill();
    EXPECT_EQ(runner.count(), 0u);

    EXPECT_FALSE(finished.isAlive());
    // A handle remembers that its animation ran to the end, whereas a killed one is gone without
    // ever being complete.
    EXPECT_TRUE(finished.isComplete());
    EXPECT_FALSE(finished.isPlaying());
    EXPECT_FALSE(copy.isAlive());
    EXPECT_FALSE(copy.isComplete());
    // Three kinds of handle without an animation: finished, killed, and never given one. Every
    // command on them has to do nothing.
    for (TweenHandle h : {finished, copy, TweenHandle()}) {
        h.pause();
        h.play();
        h.rewind();
        h.restart();
        h.kill();
        EXPECT_FALSE(h.isPlaying());
    }
    tick(1.0f);
    EXPECT_EQ(x, 1.0f);

    TweenHandle outlived;
    {
        TweenRunner shortLived;
        // Stores the handle outside the block so that it outlasts the runner itself, not just the
        // animation; the commands below must not reach into the destroyed runner.
        outlived = shortLived.play(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 1.0f));
    }
    EXPECT_FALSE(outlived.isAlive());
    outlived.restart();
    outlived.kill();
}

TEST_F(TweenTest, KillAllByOwnerEndsTheAnimationsOfADestroyedObject) {
    struct Icon {
        float alpha = 0.0f;
    };
    auto doomed = std::make_unique<Icon>();
    auto kept = std::make_unique<Icon>();
    // The lambdas hold this bare pointer and do not keep the icon alive, so the animations have to
    // end before the icon does. The same address serves as the owner tag.
    Icon* const doomedIcon = doomed.get();
    runner.play(
        Tween::fromTo<float>([doomedIcon](float a) { doomedIcon->alpha = a; }, 0.0f, 1.0f, 1.0f).owner(doomedIcon));
    runner.play(Sequence()
                    .append(Tween::fromTo<float>([doomedIcon](float a) { doomedIcon->alpha = a; }, 1.0f, 0.0f, 1.0f))
                    .appendCallback([doomedIcon] { doomedIcon->alpha = -1.0f; })
                    .owner(doomedIcon));
    runner.play(
        Tween::fromTo<float>([icon = kept.get()](float a) { icon->alpha = a; }, 0.0f, 1.0f, 1.0f).owner(kept.get()));
    tick(0.5f);

    // The order matters: first end the tweens that write to the icon, then free it. The tag covers
    // the single tween and the whole sequence, its callback included.
    runner.killAll(doomedIcon);
    runner.killAll(nullptr);  // untagged is not a tag: nothing happens
    doomed.reset();
    EXPECT_EQ(runner.count(), 1u);
    tick(1.0f);  // anything still calling into the destroyed icon would write freed memory here
    EXPECT_EQ(kept->alpha, 1.0f);
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(TweenTest, ACallbackCanStartTweensOnTheSameRunnerThatMoveFromTheNextUpdate) {
    // Each zero-length tween starts the next one when it completes: one per update, however many there are.
    std::function<void(int)> chain = [&](int left) {
        // The number is captured by copy because the parameter is gone when the completion runs;
        // the function itself is captured by reference and lives until the end of the test.
        runner.play(Tween::fromTo<float>(setX(), 0.0f, static_cast<float>(left), 0.0f).onComplete([&, left] {
            if (left > 1) chain(left - 1);
        }));
    };
    chain(20);
    for (int left = 20; left >= 1; --left) {
        // A tick of zero length completes exactly one link. A tween added during an update has to
        // wait, otherwise the whole chain would run in the first tick and x would already be 1.
        tick(0.0f);
        EXPECT_EQ(x, static_cast<float>(left));
    }
    tick(0.0f);
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(TweenTest, ACallbackCanKillItsOwnAnimationOrOthersMidUpdate) {
    // Killing its own sequence from a callback step: the steps after it never run.
    TweenHandle self;
    self = runner.play(Sequence()
                           .append(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.1f))
                           .appendCallback([&] { self.kill(); })
                           .append(Tween::fromTo<float>(setX(), 5.0f, 9.0f, 0.1f))
                           .onComplete(note("self done")));
    // Killing an animation later in the list and all animations of a tag, from a completion.
    float y = 0.0f;
    // Does two jobs: its address is the owner tag, and its value counts the writes of the tagged
    // tween.
    int tagged = 0;
    TweenHandle later;
    runner.play(Tween::fromTo<float>([](float) {}, 0.0f, 1.0f, 0.1f).onComplete([&] {
        later.kill();
        runner.killAll(&tagged);
    }));
    later = runner.play(Tween::fromTo<float>([&](float v) { y = v; }, 0.0f, 1.0f, 1.0f));
    runner.play(Tween::fromTo<float>([&](float) { ++tagged; }, 0.0f, 1.0f, 1.0f).owner(&tagged));
    // Long enough to finish everything, so what did not happen is the proof: x stays at 1 because
    // the 5 to 9 step never began, and y and the counter stay at 0 because their tweens were
    // killed before their turn in this same tick.
    tick(1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(tagged, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(self.isAlive());
    EXPECT_EQ(runner.count(), 0u);

    // Killing everything from a callback, the running animation included.
    runner.play(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 1.0f)
                    .onStepComplete([&] { runner.killAll(); })
                    .onComplete(note("never")));
    runner.play(Tween::fromTo<float>(setX(), 7.0f, 8.0f, 1.0f));
    tick(2.0f);
    // Had the second tween still been given its turn, x would be 8.
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(TweenTest, ACallbackThatPausesOrRestartsItsOwnAnimationStopsTheRestOfTheTick) {
    int calls = 0;
    TweenHandle h;
    h = runner.play(Sequence()
                        .append(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 0.1f))
                        .appendCallback([&] {
                            ++calls;
                            h.pause();
                        })
                        .append(Tween::fromTo<float>(setX(), 1.0f, 2.0f, 0.1f)));
    // The callback pauses at 0.1 s and the remaining 0.05 s is dropped, so the next step has not
    // moved. After play, a tick of 0.05 s takes it halfway from 1 to 2.
    tick(0.15f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(h.isPlaying());
    h.play();
    tick(0.05f);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_EQ(calls, 1);  // not called again on resuming

    // A restart from its own completion makes a hand-made loop that replays from the next tick.
    int completions = 0;
    TweenHandle looping;
    looping = runner.play(Tween::fromTo<float>(setX(), 0.0f, 4.0f, 0.2f).onComplete([&] {
        // Counts first and then decides, so the third completion does not restart and the
        // animation is allowed to leave the runner.
        if (++completions < 3) looping.restart();
    }));
    tick(0.3f);
    EXPECT_EQ(x, 0.0f);  // restarted: back at its start, the rest of the tick dropped
    tick(0.1f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    // The first of these ticks completes the second run and the third completes the last one; the
    // fourth finds nothing left to play.
    tick(0.1f, 4);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(looping.isComplete());
    EXPECT_FALSE(looping.isAlive());
}

TEST_F(TweenTest, SequencesNestAndUpdatesFromCallbacksAreRefused) {
    runner.play(Sequence().appendInterval(0.1f).append(pulse(1.1f)).appendCallback([&] {
        events.push_back("pulsed");
        runner.update(10.0f);  // re-entering the runner: nothing happens
    }));
    // A bystander that shows how much time really passed: if the nested update of 10 s were
    // accepted, x would be at its end instead of 0.3.
    runner.play(Tween::fromTo<float>(setX(), 0.0f, 1.0f, 1.0f));
    // The sequence spends this tick on its interval; the nested pulse then takes 0.1 s up and 0.1
    // s down, so the callback is reached on the third tick.
    tick(0.1f);
    EXPECT_EQ(scale.x, 1.0f);
    tick(0.1f);
    EXPECT_FLOAT_EQ(scale.x, 1.1f);
    tick(0.1f);
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"pulsed"});
    EXPECT_FLOAT_EQ(x, 0.3f);
}

TEST_F(TweenTest, OneDescriptionPlaysAsManyIndependentCopies) {
    float a = 0.0f;
    float b = 0.0f;
    const Sequence fade = Sequence().append(Tween::fromTo<float>([&](float v) { a = v; }, 0.0f, 1.0f, 1.0f));
    Tween toB = Tween::fromTo<float>([&](float v) { b = v; }, 0.0f, 1.0f, 1.0f);
    TweenHandle first = runner.play(fade);
    tick(0.5f);
    // Played from the same description half a second later, this copy starts at 0 with its own
    // clock, while the first goes on from the middle. Both write to a.
    TweenHandle second = runner.play(fade);
    runner.play(toB);
    toB.ease(Ease::InQuad);  // changes later copies only
    // The copy waits out its delay for the whole test, so it never writes to b but still counts as
    // present in the runner.
    runner.play(toB.delay(10.0f));
    tick(0.25f);
    // The first copy is at 0.75 and the second at 0.25. They update in the order they were played,
    // so the second one's value is what remains.
    EXPECT_FLOAT_EQ(a, 0.25f);  // the second copy moved last
    // The copy already playing stays linear; with the InQuad set afterwards it would show 0.0625.
    EXPECT_FLOAT_EQ(b, 0.25f);
    tick(0.25f);
    EXPECT_TRUE(first.isComplete());
    EXPECT_TRUE(second.isPlaying());
    // Left are the second fade, the first copy of toB at its halfway point, and the delayed one.
    EXPECT_EQ(runner.count(), 3u);
}

}  // namespace
}  // namespace territory
