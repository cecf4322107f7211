/*
 * Checks that the game clock adds up frame durations, keeps the last one, counts frames and can
 * start again from a given time.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

namespace territory {
namespace {

TEST(ClockTest, EveryFrameMovesTheGameClockByItsDuration) {
    Clock clock;
    EXPECT_EQ(clock.time(), 0.0f);
    EXPECT_EQ(clock.frameTime(), 0.0f);
    clock.advance(0.5f);
    clock.advance(0.25f);
    EXPECT_FLOAT_EQ(clock.time(), 0.75f);
    EXPECT_FLOAT_EQ(clock.frameTime(), 0.25f);
    EXPECT_EQ(clock.frameCount(), 2u);
}

TEST(ClockTest, AnHourOfSixtiethsStaysOnTime) {
    // Summing 1/60 in single precision would drift by whole seconds over an hour.
    Clock clock;
    // 216000 frames, enough for a small error in each addition to show in the sum.
    for (int i = 0; i < 60 * 60 * 60; ++i) clock.advance(1.0f / 60.0f);
    EXPECT_NEAR(clock.time(), 3600.0f, 1e-3f);
}

TEST(ClockTest, ResetStartsAgain) {
    Clock clock;
    clock.advance(3);
    // The given time replaces the 3 seconds already run.
    clock.reset(10.0);
    EXPECT_FLOAT_EQ(clock.time(), 10.0f);
    EXPECT_EQ(clock.frameTime(), 0.0f);
    EXPECT_EQ(clock.frameCount(), 0u);
    clock.reset();
    EXPECT_EQ(clock.time(), 0.0f);
}

}  // namespace
}  // namespace territory
