/*
 * Steps the fixture's clock through the looping hint hand and compares its colour, scale and
 * anchored position with a timeline of expected beats. Positions go in as pixels from the centre
 * and are read back in canvas units, twice as large on this screen. The tests also cover hiding
 * the hand, replacing a running hint and taking the screen away for a while.
 */
#include "screens/HandUI.h"

#include <gtest/gtest.h>

#include "screens/GameOverUITestSupport.h"

namespace territory {
namespace {

class HandUITest : public testing::Test, public test::ScreenFixture {
protected:
    float alpha() const { return screen.hand().color.a; }
    float scale() const { return screen.hand().localScale().x; }
    float2 at() const { return screen.hand().anchoredPosition; }

    HandUI screen{ctx};
};

TEST_F(HandUITest, LoopsFromTheTownToTheTargetUntilHidden) {
    // 540x960 pixels show the canvas at half size: pixels from the centre double in canvas units.
    screen.ShowHand({100, 50}, {-100, -200});
    EXPECT_TRUE(screen.showing());
    EXPECT_EQ(at(), (float2{200, 100}));
    EXPECT_FLOAT_EQ(alpha(), 0);
    struct Beat {
        float until;  // seconds since ShowHand
        float alpha;
        float scale;
        float2 position;
    };
    // fade in 0.2, press 0.2, move 0.5, release 0.2, fade out 0.2, move back 0.5: 1.8 s a loop.
    const Beat beats[] = {
        {0.2f, 1, 1, {200, 100}},      {0.4f, 1, 0.8f, {200, 100}}, {0.9f, 1, 0.8f, {-200, -400}},
        {1.1f, 1, 1, {-200, -400}},    {1.3f, 0, 1, {-200, -400}},  {1.8f, 0, 1, {200, 100}},
        {2.0f, 1, 1, {200, 100}},      {2.7f, 1, 0.8f, {-200, -400}},
    };
    float elapsed = 0;
    for (const Beat& b : beats) {
        // Beats hold times since ShowHand, so only the gap to the previous beat is run: from 0.4
        // to 0.9 that is 0.5 s.
        seconds(b.until - elapsed);
        elapsed = b.until;
        SCOPED_TRACE(b.until);
        EXPECT_NEAR(alpha(), b.alpha, 0.02f);
        EXPECT_NEAR(scale(), b.scale, 0.02f);
        EXPECT_NEAR(at().x, b.position.x, 2);
        EXPECT_NEAR(at().y, b.position.y, 2);
    }

    screen.HideHand();
    EXPECT_FALSE(screen.showing());
    seconds(0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    const float2 stopped = at();
    // Two seconds is longer than one 1.8 s loop, so a loop still running would have moved the
    // hand.
    seconds(2);
    EXPECT_FLOAT_EQ(alpha(), 0) << "the loop is over";
    EXPECT_EQ(at(), stopped);
}

TEST_F(HandUITest, ANewHintReplacesTheOldAndAPausedBattleHidesIt) {
    screen.ShowHand({0, 0}, {100, 0});
    seconds(1);
    screen.ShowHand({-50, 0}, {0, 50});
    EXPECT_EQ(at(), (float2{-100, 0}));
    // The new hint starts its own loop: fade in, press and move take 0.9 s, which ends at {0, 50}
    // pixels, or {0, 100} units.
    seconds(0.9f);
    EXPECT_NEAR(at().x, 0, 2);
    EXPECT_NEAR(at().y, 100, 2);
    screen.SetShown(false);
    EXPECT_FALSE(screen.hand().activeInHierarchy());
    screen.SetShown(true);
    EXPECT_TRUE(screen.hand().activeInHierarchy());
    // Being taken away and brought back does not end the hint.
    EXPECT_TRUE(screen.showing());
}

}  // namespace
}  // namespace territory
