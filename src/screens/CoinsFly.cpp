/*
 * Runs a counter from the old balance to the new one while a pool of coins flies across the layer.
 * Init stores the amounts and the completion callback, StartCoinAnimation starts the timer and the
 * first launch, and update then moves the count, sends further coins and finishes. Each coin moves
 * itself in its own update, so the counter's end does not wait for coins still in the air.
 */
#include "screens/CoinsFly.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "services/Audio.h"

namespace territory {

namespace {

// Rounds to the nearest whole number, halves to the even one, as the counter always has.
int roundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void FlyCoin::Launch(float2 start, float2 end, float flySpeed, RandomSource& random) {
    startPosition = start;
    targetPosition = end;
    speed = flySpeed;
    const float2 midpoint = (start + end) * 0.5f;
    // Maps a fraction in 0..1 to -1..1. With the default ranges the middle point strays up to 400
    // units sideways and 150 up or down.
    const float dx = (random.fraction() * 2 - 1) * posXRange * rangeUnit;
    const float dy = (random.fraction() * 2 - 1) * posYRange * rangeUnit;
    middleTargetPosition = midpoint + float2(dx, dy);
    flyTimer = 0;
    // Placed before it is shown, so a reused coin does not appear where its last flight ended.
    putAt(start);
    setActive(true);
}

void FlyCoin::update(float dt) {
    if (!flying()) return;
    flyTimer += dt * speed;
    if (flyTimer >= 1) {
        flyTimer = 1;
        putAt(targetPosition);
        setActive(false);
        return;
    }
    // Two blends with the same t bend the path toward the middle point without passing through it.
    // On one axis, from 0 by way of 100 to 200, t = 0.5 gives a = 50 and then 50 + 150 * 0.5 =
    // 125.
    const float t = std::clamp(flyTimer, 0.0f, 1.0f);
    const float2 a = startPosition + (middleTargetPosition - startPosition) * t;
    putAt(a + (targetPosition - a) * t);
}

CoinsFly::CoinsFly() = default;
// Defined here, where RandomSource is a complete type, as destroying ownRandom_ requires.
CoinsFly::~CoinsFly() = default;

void CoinsFly::Init(int userMoneyCount, int rewardMoneyCount, std::function<void()> coinFlyAnimationCompleteCallback) {
    startMoney_ = userMoneyCount;
    rewardMoney_ = rewardMoneyCount;
    currentMoney_ = static_cast<float>(userMoneyCount);
    onComplete_ = std::move(coinFlyAnimationCompleteCallback);
    if (showStartCoins) showStartCoins(rewardMoneyCount);
    show(userMoneyCount);
}

void CoinsFly::StartCoinAnimation() {
    if (audio) audio->PlaySound(SoundType::CoinsFly);
    timer_ = animTime;
    coinIndex_ = 0;
    lastLaunched_ = 0;
    running_ = true;
    // Must come before any launch, which dereferences random; the created source is kept for later
    // runs.
    if (!random) {
        ownRandom_ = std::make_unique<SeededRandom>(SeededRandom::unseeded());
        random = ownRandom_.get();
    }
    // Without coins the count-up still runs, since running_ is already set.
    if (coins.empty()) return;
    if (allAtOnes) {
        for (std::size_t i = 0; i < coins.size(); ++i) {
            // Spreads the speeds between 0.7 and 1.3 of the base, so coins launched together land
            // apart.
            const float factor = 0.7f + 0.6f * random->fraction();
            launch(static_cast<int>(i), moneyFlySpeed * factor);
        }
    } else {
        launch(0, moneyFlySpeed);
    }
}

void CoinsFly::update(float dt) {
    // For animTime 1 and dt 0.02 this is 50 frames, so a reward of 100 adds 2 per frame. A zero dt
    // leaves the count unchanged.
    if (!running_) return;
    // Each frame adds its share of the reward; the last frame's exact total below mends the sum's drift.
    const float frames = dt > 0 ? animTime / dt : 0;
    if (frames > 0) {
        currentMoney_ += static_cast<float>(rewardMoney_) / frames;
        // A timer that sums a hair above zero runs one frame more; the count must not pass the end meanwhile.
        const float end = static_cast<float>(startMoney_ + rewardMoney_);
        // A negative reward counts downward, so its limit is checked from the other side.
        if (rewardMoney_ >= 0 ? currentMoney_ > end : currentMoney_ < end) currentMoney_ = end;
        coinIndex_ += static_cast<float>(coins.size()) / frames;
    }
    show(roundHalfEven(currentMoney_));
    if (!allAtOnes) {
        const int index = roundHalfEven(coinIndex_);
        // Near the end the index can round up to the pool's size, which is past the last coin.
        // Coin 0 is already away, as lastLaunched_ starts at 0.
        if (index < static_cast<int>(coins.size()) && index != lastLaunched_) {
            launch(index, moneyFlySpeed);
            lastLaunched_ = index;
        }
    }
    timer_ -= dt;
    if (timer_ <= 0) {
        if (audio) audio->StopSound(SoundType::CoinsFly);
        running_ = false;
        show(startMoney_ + rewardMoney_);
        if (onComplete_) {
            // Cleared before the call, so it runs once per Init and may itself call Init with a
            // new callback without losing it.
            auto done = std::move(onComplete_);
            onComplete_ = nullptr;
            done();
        }
    }
}

void CoinsFly::launch(int index, float flySpeed) {
    FlyCoin* coin = coins[static_cast<std::size_t>(index)];
    if (!coin) return;
    coin->Launch(startPosition, endPosition, flySpeed, *random);
}

void CoinsFly::show(int coinsValue) {
    shown_ = coinsValue;
    if (showEndCoins) showEndCoins(coinsValue);
}

}  // namespace territory
