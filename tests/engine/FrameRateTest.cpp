/*
 * Checks that a display's refresh rate is limited to 30 to 60, with 60 for zero or negative rates,
 * and that a pacer turns its rate into a frame duration.
 */
#include "engine/FrameRate.h"

#include <gtest/gtest.h>

namespace territory {
namespace {

TEST(FrameRate, TheDisplaysRefreshRateIsKeptBetween30And60) {
    struct Case {
        int refreshRate;
        int expected;
    };
    for (const Case c : {Case{120, 60}, {60, 60}, {50, 50}, {24, 30}, {0, 60}, {-1, 60}}) {
        EXPECT_EQ(ChooseTargetFrameRate(c.refreshRate), c.expected) << c.refreshRate << " Hz";
    }
}

TEST(FrameRate, ThePacerRunsAtTheRateItIsGiven) {
    FramePacer pacer;
    // 1000000 / 60 is 16666.67 microseconds; the fraction is dropped, not rounded.
    EXPECT_EQ(pacer.frameDuration().count(), 16666);
    pacer.setTargetFrameRate(30);
    EXPECT_EQ(pacer.frameDuration().count(), 33333);
    pacer.setTargetFrameRate(0);
    EXPECT_EQ(pacer.targetFrameRate(), 30) << "an unknown rate keeps the current one";
}

}  // namespace
}  // namespace territory
