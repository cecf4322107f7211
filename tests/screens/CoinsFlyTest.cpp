/*
 * Runs the coin flight that counts a balance up while a pool of coins travels to the counter. Init
 * sets the old balance, the reward and the end callback, and StartCoinAnimation sets it going;
 * after that the canvas steps move both the number and the coins. The tests feed chosen frame
 * times straight to the canvas and read the numbers reported through the fixture's callbacks, so
 * the end must come out exact however the second is cut up.
 */
#include "screens/CoinsFly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Random.h"
#include "screens/GameOverUITestSupport.h"

namespace territory {
namespace {

class CoinsFlyTest : public testing::Test, public test::ScreenFixture {
protected:
    // The members already exist when this body runs, so their addresses can be wired in here. The
    // eight coins are made inactive, as a pool from which the flight launches them.
    CoinsFlyTest() {
        layer.fill();
        fly.audio = &audio;
        fly.random = &random;
        fly.startPosition = {-100, -200};
        fly.endPosition = {300, 700};
        fly.showStartCoins = [this](int v) { startText = v; };
        fly.showEndCoins = [this](int v) { shownValues.push_back(v); };
        for (int i = 0; i < 8; ++i) {
            FlyCoin& coin = canvas.create<FlyCoin>("FlyCoin", &layer);
            coin.setActive(false);
            fly.coins.push_back(&coin);
        }
    }

    // Steps only the canvas (the flight's own clock is the dt it is handed).
    void step(float dt) {
        canvas.update(dt);
        canvas.lateUpdate(dt);
    }

    // A fixed seed gives the same curves and speeds on each run.
    SeededRandom random{7};
    UiPanel& layer = canvas.create<UiPanel>("CoinLayer");
    CoinsFly& fly = canvas.create<CoinsFly>("CoinsFly", &layer);
    int startText = -1;
    std::vector<int> shownValues;
    int completions = 0;
};

TEST_F(CoinsFlyTest, EndsOnTheNewBalanceExactlyWhateverTheFrameTimes) {
    // The lists cover even frames, long frames that overshoot (0.3 four times makes 1.2), a frame
    // of zero length among uneven ones, and a single frame longer than the whole count.
    const std::vector<std::vector<float>> frameTimes = {
        std::vector<float>(60, 1.0f / 60.0f),
        std::vector<float>(30, 1.0f / 30.0f),
        std::vector<float>(144, 1.0f / 144.0f),
        {0.3f, 0.3f, 0.3f, 0.3f},
        {0.7f, 0.01f, 0.01f, 0.5f},
        {0.013f, 0.051f, 0.2f, 0.0f, 0.333f, 0.017f, 0.4f},
        {1.5f},
    };
    for (const std::vector<float>& times : frameTimes) {
        shownValues.clear();
        completions = 0;
        // The same flight object is reused for each list, so Init must also clear what the last
        // run left behind.
        fly.Init(100, 50, [this] { ++completions; });
        EXPECT_EQ(startText, 50) << "the reward shows on the start text";
        ASSERT_FALSE(shownValues.empty());
        EXPECT_EQ(shownValues.back(), 100) << "the counter starts from the old balance";
        fly.StartCoinAnimation();
        for (float dt : times) step(dt);
        // The frame times summed in floats may leave a hair of the second: one more frame then ends it.
        if (completions == 0 && times.size() > 1) step(times.back());
        ASSERT_EQ(completions, 1) << times.size() << " frames";
        EXPECT_FALSE(fly.running());
        EXPECT_EQ(shownValues.back(), 150);
        EXPECT_EQ(fly.shownCoins(), 150);
        for (std::size_t i = 1; i < shownValues.size(); ++i) {
            EXPECT_GE(shownValues[i], shownValues[i - 1]) << "the count only goes up";
            EXPECT_LE(shownValues[i], 150);
        }
        step(1.0f / 60.0f);
        EXPECT_EQ(completions, 1) << "the flight ends once";
    }
    // The recorder is not emptied between runs, so the seven flights must add up to seven starts
    // and seven stops of the sound.
    EXPECT_EQ(audio.count("Play", SoundType::CoinsFly), static_cast<int>(frameTimes.size()));
    EXPECT_EQ(audio.count("Stop", SoundType::CoinsFly), static_cast<int>(frameTimes.size()));
}

TEST_F(CoinsFlyTest, CountsInHalfStepsRoundedToEven) {
    // 1 coin over 1 s at 4 frames: 100.25, 100.5, 100.75, then the exact end; 100.5 rounds to 100.
    fly.Init(100, 1, nullptr);
    fly.StartCoinAnimation();
    // Drops the values reported while setting up, so only those from the four frames are compared.
    shownValues.clear();
    for (int i = 0; i < 4; ++i) step(0.25f);
    // Five values come from four frames: 100.25 and 100.5 give 100, 100.75 gives 101, and the last
    // frame adds its own 101 and then the exact end.
    EXPECT_EQ(shownValues, (std::vector<int>{100, 100, 101, 101, 101}));
}

TEST_F(CoinsFlyTest, LaunchesTheCoinsOneAfterAnotherAndLandsThemOnTheCounter) {
    fly.Init(0, 80, nullptr);
    fly.StartCoinAnimation();
    EXPECT_TRUE(fly.coins[0]->flying()) << "the first coin leaves at once";
    EXPECT_FALSE(fly.coins[1]->flying());
    for (int i = 0; i < 60; ++i) step(1.0f / 60.0f);
    for (FlyCoin* coin : fly.coins) {
        EXPECT_EQ(coin->targetPosition, fly.endPosition) << "every coin of the pool was sent";
        // The bend is random, so it is checked as a distance from the straight line's midpoint,
        // within each axis's range times the unit.
        const float2 mid = (coin->startPosition + coin->targetPosition) * 0.5f;
        EXPECT_LE(std::abs(coin->middleTargetPosition.x - mid.x), coin->posXRange * coin->rangeUnit);
        EXPECT_LE(std::abs(coin->middleTargetPosition.y - mid.y), coin->posYRange * coin->rangeUnit);
    }
    // The last coins left well after the first, so they get a further second to land.
    for (int i = 0; i < 60; ++i) step(1.0f / 60.0f);
    for (FlyCoin* coin : fly.coins) {
        EXPECT_FALSE(coin->flying());
        EXPECT_FALSE(coin->activeSelf()) << "a landed coin hides";
        EXPECT_EQ(coin->anchoredPosition, fly.endPosition) << "and stands exactly on the counter";
    }
}

TEST_F(CoinsFlyTest, AllAtOnceSendsThePoolTogetherAtVariedSpeeds) {
    fly.allAtOnes = true;
    fly.Init(0, 10, nullptr);
    fly.StartCoinAnimation();
    for (FlyCoin* coin : fly.coins) {
        EXPECT_TRUE(coin->flying());
        // With a common start, it is the speed that spreads the coins: up to 30 percent either
        // side of the flight's own speed.
        EXPECT_GE(coin->speed, fly.moneyFlySpeed * 0.7f);
        EXPECT_LE(coin->speed, fly.moneyFlySpeed * 1.3f);
    }
}

TEST_F(CoinsFlyTest, ACoinCurvesThroughItsMiddlePoint) {
    FlyCoin& coin = *fly.coins[0];
    // The coin is launched directly, without the flight around it. At speed 1, half a second
    // brings it halfway.
    coin.Launch({0, 0}, {100, 0}, 1, random);
    const float2 middle = coin.middleTargetPosition;
    step(0.5f);
    // Halfway: A = middle / 2, position = A + (end - A) / 2.
    const float2 a = middle * 0.5f;
    // With a middle of (50, 20), a is (25, 10) and the coin should be at (62.5, 5).
    const float2 expected = a + (float2{100, 0} - a) * 0.5f;
    EXPECT_NEAR(coin.anchoredPosition.x, expected.x, 1e-3f);
    EXPECT_NEAR(coin.anchoredPosition.y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace territory
