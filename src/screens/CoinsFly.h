// The coin flight of the results card: coins fly from the reward to the coin counter while the
// counter counts up from the old balance to the new one, ending on the new balance exactly.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/UiElements.h"
#include "engine/Vec.h"

namespace territory {

class IAudioManager;
class RandomSource;

// One coin of the flight: it curves from its start through a random middle point to its target,
// then hides. Positions are anchored positions in its parent (canvas units from the parent's centre).
class FlyCoin : public UiImage {
public:
    float2 startPosition;
    float2 middleTargetPosition;
    float2 targetPosition;
    float speed = 1;
    // Progress of the flight, 0..1; 1 means the coin is idle.
    float flyTimer = 1;
    // How far the middle point may stray from the midpoint, in range units either way.
    float posXRange = 4;
    float posYRange = 1.5f;
    // Canvas units per range unit: the ranges are authored for a small world, our canvas is 1080 wide.
    float rangeUnit = 100;

    FlyCoin() { raycastTarget = false; }

    // Shows the coin at start and sends it to end at that speed (progress per second).
    void Launch(float2 start, float2 end, float flySpeed, RandomSource& random);
    bool flying() const { return flyTimer < 1; }

protected:
    void update(float dt) override;

private:
    void putAt(float2 p) { anchoredPosition = p; }
};

// The counter's count-up with its flying coins. Made under the layer the coins fly in.
class CoinsFly : public SceneObject {
public:
    // Anchored positions in the coin layer where the coins leave and land.
    float2 startPosition;
    float2 endPosition;
    // Show a number on the start text (the reward) and on the end text (the counter).
    std::function<void(int)> showStartCoins;
    std::function<void(int)> showEndCoins;
    float animTime = 1;
    float moneyFlySpeed = 3;
    std::vector<FlyCoin*> coins;
    // Launches the whole pool at once instead of one coin after another.
    bool allAtOnes = false;
    // Plays and stops the flight's sound; none: silent.
    IAudioManager* audio = nullptr;
    // The coins' random middle points and speeds; none: an unseeded source of the flight's own.
    RandomSource* random = nullptr;

    CoinsFly();
    ~CoinsFly() override;

    // Remembers the balance before and the amount added; the texts show them at once.
    void Init(int userMoneyCount, int rewardMoneyCount, std::function<void()> coinFlyAnimationCompleteCallback);
    // Starts the count-up and the coins.
    void StartCoinAnimation();
    bool running() const { return running_; }
    // The balance the counter shows now.
    int shownCoins() const { return shown_; }

protected:
    void update(float dt) override;

private:
    void launch(int index, float flySpeed);
    void show(int coinsValue);

    int startMoney_ = 0;
    int rewardMoney_ = 0;
    float currentMoney_ = 0;
    int shown_ = 0;
    float coinIndex_ = 0;
    int lastLaunched_ = 0;
    float timer_ = 0;
    bool running_ = false;
    std::function<void()> onComplete_;
    std::unique_ptr<RandomSource> ownRandom_;
};

}  // namespace territory
