// The results card after a battle: the coins won, the extra coins a rewarded video pays, continue,
// rematch after a loss, and after a win that reaches a level with a reward item, the unlock view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Tween.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class CoinsFly;
class FlyCoin;
class RandomSource;
class UnlockItemUI;

class GameOverUI final : public IGameOverScreen {
public:
    // Layout values: card heights, the opening pop, the pulse of the decorations (canvas units, seconds).
    static constexpr float winHeight = 768;
    static constexpr float loseHeight = 984;
    static constexpr float showHideAnimTime = 0.2f;
    static constexpr float showHidePanelScale = 1.05f;
    static constexpr float defaultPanelScale = 0.8f;
    static constexpr float winLoseElementScale = 1.1f;
    static constexpr float scullPosYAnim = 30;

    // Builds the card, hidden. coins is the coin counter (shown with the card, hidden for the unlock
    // view); showCoins sets the number the counter shows (none: the counter's own UpdateUserCoins).
    GameOverUI(ui::ScreenContext& ctx, ICoinsDisplay* coins, std::function<void(int)> showCoins = nullptr);
    ~GameOverUI() override;
    GameOverUI(const GameOverUI&) = delete;
    GameOverUI& operator=(const GameOverUI&) = delete;

    void ShowGameOver(bool isWon, bool hasVideo, int reward, int rewardWithAds,
                      std::function<void(bool)> continueClickCallback, UiAction videoRewardClickCallback,
                      UiAction rematchClickCallback) override;
    void SetCastomisationUnlockByLevel(std::optional<Offer> item) override;
    void Hide(UiAction hideCompleteCallback) override;
    void VideoRewardComplete() override;

    // The buttons.
    void NoThanks();
    void WinContinueReward();
    void LoseContinue();
    void DoubleReward();
    void Rematch();
    // Leaves the card: the counter shows the balance and the continue action gets noThanks.
    void Skip(bool noThanks);
    // The extra-reward line: "Get x<full / small> =" and the full amount.
    void SetAdsMultiplierText(int small_reward, int full_reward);

    // The random source of the coin flight (tests give a seeded one).
    void setRandom(RandomSource* random);

    bool isWon() const { return isWon_; }
    bool hasVideo() const { return hasVideo_; }
    int reward() const { return reward_; }
    int rewardWithAds() const { return rewardWithAds_; }
    // Whether the card is on screen (from ShowGameOver until its fade-out ends).
    bool shown() const;
    UnlockItemUI& unlockView() { return *unlock_; }
    CoinsFly& coinsFly() { return *coinsFly_; }

private:
    void build();
    void layoutFor(bool won, float height, bool extraRow);
    void playOpening();
    void playLoseAnimation();
    void playWinAnimation();
    void levelUpStep();
    void ShowLevelItemUnlock();
    void showCounter(int value);
    float2 canvasPointOf(const UiElement& element);

    ui::ScreenContext& ctx_;
    ICoinsDisplay* coins_;
    std::function<void(int)> showCoins_;

    bool isWon_ = false;
    bool hasVideo_ = false;
    int reward_ = 0;
    int rewardWithAds_ = 0;
    std::function<void(bool)> onContinue_;
    UiAction onVideoReward_;
    UiAction onRematch_;
    std::optional<Offer> castomisationUnlockByLevel_;

    UiPanel* backdrop_ = nullptr;
    UiPanel* panel_ = nullptr;
    UiPanel* card_ = nullptr;
    UiPanel* raysHolder_ = nullptr;
    UiImage* rays_ = nullptr;
    UiPanel* ribbon_ = nullptr;
    UiText* header_ = nullptr;
    UiPanel* rewardRow_ = nullptr;
    UiImage* rewardCoin_ = nullptr;
    UiText* rewardText_ = nullptr;
    UiPanel* extraRow_ = nullptr;
    UiText* extraHeader_ = nullptr;
    UiText* extraReward_ = nullptr;
    UiPanel* winDecor_ = nullptr;
    std::vector<UiImage*> winCoins_;
    UiPanel* loseDecor_ = nullptr;
    UiImage* flag_ = nullptr;
    std::vector<UiImage*> skulls_;
    ui::Button doubleButton_;
    ui::Button continueButton_;
    ui::Button rematchButton_;
    ui::Button closeButton_;
    UiPanel* noThanksGroup_ = nullptr;
    ui::Button noThanksButton_;
    UiPanel* coinLayer_ = nullptr;
    CoinsFly* coinsFly_ = nullptr;
    std::unique_ptr<UnlockItemUI> unlock_;

    TweenHandle noThanksFade_;
    TweenHandle raysTurn_;
    bool counterPutAway_ = false;  // the level-up step hid the coin counter
};

}  // namespace territory
