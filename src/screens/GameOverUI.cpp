/*
 * Shows the result of a battle and leads the player from it to the next step. ShowGameOver resets
 * the one reused card for a win or a loss, stores the caller's callbacks and starts the opening,
 * which goes on into the win or lose animation. A watched video comes back through
 * VideoRewardComplete, which swaps the buttons and sends coins to the counter. Continue and "No,
 * thanks" pass through levelUpStep, which shows a waiting item first; leaving ends in Skip, while
 * Rematch calls its own callback. Animations are owned by this and the backdrop's fades by
 * backdrop_, so each group can be stopped by itself.
 */
#include "screens/GameOverUI.h"

#include <numbers>
#include <string>

#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "screens/CoinsFly.h"
#include "screens/PanelsController.h"
#include "screens/UnlockItemUI.h"
#include "services/AnalyticsManager.h"
#include "services/Audio.h"

namespace territory {

namespace {

using ui::alphaTo;

constexpr float2 kCentre{0.5f, 0.5f};
constexpr float2 kTop{0.5f, 1};
constexpr float2 kBottom{0.5f, 0};
constexpr float kCardWidth = 920;
constexpr float kCardY = 40;  // the card's centre above the canvas's
constexpr int kFlyCoins = 8;
constexpr float kRewardRowWinY = -250;
constexpr float kRewardRowLoseY = -420;

// The three coins of a win: they wait behind the reward's coin and fly out beside it.
constexpr float2 kWinCoinStart{-150, 0};
// Offsets from the middle of the win decorations, matched by index with the sizes below.
constexpr float2 kWinCoinEnd[3] = {{-345, 50}, {345, 50}, {290, -75}};
constexpr float kWinCoinSize[3] = {110, 110, 80};
constexpr float2 kSkullPos[2] = {{-250, -40}, {250, -40}};


std::string levelText() {
    return std::to_string(UserDataManager::Instance ? UserDataManager::Instance->GetUserLevel() : 0);
}
int userCoins() { return UserDataManager::Instance ? UserDataManager::Instance->GetCoinsCount() : 0; }
std::string coinsText() { return std::to_string(userCoins()); }
std::string videosText() {
    return std::to_string(UserDataManager::Instance ? UserDataManager::Instance->GetVideoWatchedCount() : 0);
}

// The tween keeps the bare pointer, so the element has to live as long as the tween runs.
Tween scaleOf(UiElement* element, float to, float seconds) {
    return scaleTo([element] { return element->localScale(); }, [element](float3 s) { element->setLocalScale(s); },
                   to, seconds);
}
Tween moveOf(UiElement* element, float2 to, float seconds) {
    return Tween::to<float2>([element] { return element->anchoredPosition; },
                             [element](float2 p) { element->anchoredPosition = p; }, to, seconds);
}

}  // namespace

GameOverUI::GameOverUI(ui::ScreenContext& ctx, ICoinsDisplay* coins, std::function<void(int)> showCoins)
    : ctx_(ctx), coins_(coins), showCoins_(std::move(showCoins)) {
    build();
    backdrop_->hide();
    unlock_ = std::make_unique<UnlockItemUI>(ctx_);
}

// Both owners are needed: the animations' callbacks use this, and so does the fade that leads to
// the unlock view, which belongs to the backdrop.
GameOverUI::~GameOverUI() {
    ctx_.tweens.killAll(this);
    ctx_.tweens.killAll(backdrop_);
}

void GameOverUI::build() {
    backdrop_ = &ui::backdrop(ctx_, "GameOver", nullptr);
    panel_ = &ctx_.canvas.create<UiPanel>("GameOverPanel", backdrop_);
    panel_->fill();

    // The sunburst of a win turns behind the card's header.
    raysHolder_ = &ui::panel(ctx_, "WinRays", panel_, kCentre, {0, 0}, {1400, 1400});
    rays_ = &ui::image(ctx_, "WinRaysImage", raysHolder_, kCentre, {0, 0}, {1400, 1400}, ui::picture("rays"),
                       {1, 0.86f, 0.45f, 0.75f});

    card_ = &ui::card(ctx_, "GameOverCard", panel_, kCentre, {0, kCardY}, {kCardWidth, winHeight});

    loseDecor_ = &ui::panel(ctx_, "LoseDecor", card_, kTop, {0, -235}, {kCardWidth, 220});
    for (const float2 at : kSkullPos) {
        skulls_.push_back(&ui::image(ctx_, "Skull", loseDecor_, kCentre, at, {130, 130}, ui::picture("skull")));
    }
    flag_ = &ui::image(ctx_, "Flag", loseDecor_, kCentre, {0, 0}, {205, 205}, ui::picture("flag"));

    // Shares its centre with the reward row of a win, so coins starting at x = -150 lie exactly on
    // the reward's coin, also at -150. Change one position and the other must follow.
    winDecor_ = &ui::panel(ctx_, "WinDecor", card_, kTop, {0, kRewardRowWinY}, {kCardWidth, 400});
    for (int i = 0; i < 3; ++i) {
        winCoins_.push_back(&ui::image(ctx_, "WinCoin", winDecor_, kCentre, kWinCoinStart,
                                       {kWinCoinSize[i], kWinCoinSize[i]}, ui::picture("coin")));
    }

    rewardRow_ = &ui::panel(ctx_, "RewardRow", card_, kTop, {0, kRewardRowWinY}, {720, 160});
    rewardCoin_ = &ui::image(ctx_, "RewardCoin", rewardRow_, kCentre, {-150, 0}, {150, 150}, ui::picture("coin"));
    rewardText_ = &ui::text(ctx_, "GameOver.Reward", rewardRow_, kCentre, {160, 0}, {440, 160}, "0", 120,
                            ui::colors::ink, HorizontalAnchor::Left);

    extraRow_ = &ui::panel(ctx_, "ExtraRow", card_, kTop, {0, -400}, {820, 100});
    UiPanel& extraInset = ui::panel(ctx_, "ExtraInset", extraRow_, kCentre, {0, 0}, {820, 100});
    extraInset.background = UiBackground{ui::colors::white, ui::roundedBox(820, 100, 50, ui::colors::paper,
                                                                           ui::colors::border, 3, false)};
    extraHeader_ = &ui::text(ctx_, "GameOver.ExtraHeader", extraRow_, kCentre, {-120, 0}, {400, 90}, "", 64,
                             ui::colors::ink, HorizontalAnchor::Right);
    ui::image(ctx_, "ExtraCoin", extraRow_, kCentre, {130, 0}, {80, 80}, ui::picture("coin"));
    extraReward_ = &ui::text(ctx_, "GameOver.ExtraReward", extraRow_, kCentre, {310, 0}, {260, 90}, "", 64,
                             ui::colors::ink, HorizontalAnchor::Left);

    // Centred on the card's top edge, so half of its height of 150 stands above the card.
    ribbon_ = &ui::panel(ctx_, "HeaderRibbon", card_, kTop, {0, 0}, {640, 150});
    header_ = &ui::text(ctx_, "GameOver.Header", ribbon_, kCentre, {0, 6}, {640, 150}, "", 80, ui::colors::white);

    doubleButton_ = ui::button(ctx_, "GameOver.DoubleReward", card_, kBottom, {0, 150}, {640, 150}, "Watch video",
                               ui::ButtonLook::Gold, [this] { DoubleReward(); }, ui::picture("play"));
    // Has the same place as the video button. The two never show together: continue appears on a
    // win without a video, or once the video has paid and its button is gone.
    continueButton_ = ui::button(ctx_, "GameOver.ContinueReward", card_, kBottom, {0, 150}, {640, 150}, "0",
                                 ui::ButtonLook::Gold, [this] { WinContinueReward(); }, ui::picture("coin"));
    rematchButton_ = ui::button(ctx_, "GameOver.Rematch", card_, kBottom, {0, 110}, {640, 150}, "Rematch",
                                ui::ButtonLook::Primary, [this] { Rematch(); });
    closeButton_ = ui::button(ctx_, "GameOver.Close", card_, {1, 1}, {-30, -30}, {120, 120}, "",
                              ui::ButtonLook::Round, [this] { LoseContinue(); }, ui::picture("close"));

    noThanksGroup_ = &ui::panel(ctx_, "NoThanksGroup", panel_, kCentre, {0, 0}, {600, 110});
    noThanksButton_ = ui::button(ctx_, "GameOver.NoThanks", noThanksGroup_, kCentre, {0, 0}, {520, 110}, "No, thanks",
                                 ui::ButtonLook::Ghost, [this] { NoThanks(); });
    if (noThanksButton_.label) noThanksButton_.label->color = {1, 1, 1, 0.9f};

    // Hangs from the backdrop and not from the panel, so the flying coins do not take on the
    // panel's opening scale, yet still fade with the backdrop.
    coinLayer_ = &ctx_.canvas.create<UiPanel>("CoinLayer", backdrop_);
    coinLayer_->fill();
    coinLayer_->interactable = false;
    coinsFly_ = &ctx_.canvas.create<CoinsFly>("CoinsFly", coinLayer_);
    coinsFly_->audio = &ctx_.audio;
    for (int i = 0; i < kFlyCoins; ++i) {
        FlyCoin& coin = ctx_.canvas.create<FlyCoin>("FlyCoin", coinLayer_);
        coin.place(kCentre, {0, 0}, {96, 96});
        coin.texture = ui::picture("coin");
        coin.preserveAspect = true;
        coin.setActive(false);
        coinsFly_->coins.push_back(&coin);
    }
    // The flight reports two running numbers: one goes to the reward on the card, the other to the
    // coin counter.
    coinsFly_->showStartCoins = [this](int value) { rewardText_->text = std::to_string(value); };
    coinsFly_->showEndCoins = [this](int value) { showCounter(value); };
}

void GameOverUI::setRandom(RandomSource* random) { coinsFly_->random = random; }

// Stays stored until the unlock view takes it, so it must be set before the player continues. An
// empty value clears an earlier item.
void GameOverUI::SetCastomisationUnlockByLevel(std::optional<Offer> item) {
    castomisationUnlockByLevel_ = std::move(item);
}

// Whole-number division drops the rest: 50 and 150 give "Get x3 =", while 40 and 100 give x2. A
// small reward of zero gives x0 instead of dividing by zero.
void GameOverUI::SetAdsMultiplierText(int small_reward, int full_reward) {
    const int times = small_reward != 0 ? full_reward / small_reward : 0;
    extraHeader_->text = "Get x" + std::to_string(times) + " =";
    extraReward_->text = std::to_string(full_reward);
}

void GameOverUI::ShowGameOver(bool isWon, bool hasVideo, int reward, int rewardWithAds,
                              std::function<void(bool)> continueClickCallback, UiAction videoRewardClickCallback,
                              UiAction rematchClickCallback) {
    PanelsController::Open(PanelType::GameOver);
    isWon_ = isWon;
    hasVideo_ = hasVideo;
    reward_ = reward;
    rewardWithAds_ = rewardWithAds;
    onContinue_ = std::move(continueClickCallback);
    onVideoReward_ = std::move(videoRewardClickCallback);
    onRematch_ = std::move(rematchClickCallback);
    if (coins_) coins_->Show();

    // Tweens left from an earlier showing, such as the endless turn of the rays or a fade-out,
    // would go on overwriting the values reset below.
    ctx_.tweens.killAll(this);
    ctx_.tweens.killAll(backdrop_);

    header_->text = isWon ? "You won!" : "You lose!";
    ribbon_->background = UiBackground{
        ui::colors::white, ui::buttonFace(640, 150, isWon ? ui::ButtonLook::Primary : ui::ButtonLook::Danger)};
    rewardText_->text = std::to_string(reward);
    SetAdsMultiplierText(reward, rewardWithAds);

    rematchButton_.button->setActive(!isWon);
    closeButton_.button->setActive(!isWon);
    continueButton_.button->setActive(false);
    doubleButton_.button->setActive(hasVideo);
    extraRow_->setActive(hasVideo);

    // The start of the opening: small and transparent, for playOpening to grow and fade in.
    panel_->setLocalScale({defaultPanelScale, defaultPanelScale, 1});
    panel_->alpha = 0;
    panel_->interactable = true;
    noThanksGroup_->alpha = 0;
    noThanksGroup_->interactable = false;
    noThanksGroup_->setActive(isWon && hasVideo);
    // An earlier showing leaves the coins fanned out, and may have been stopped with the skulls,
    // flag or decorations halfway through a pulse.
    for (UiImage* coin : winCoins_) coin->anchoredPosition = kWinCoinStart;
    for (std::size_t i = 0; i < skulls_.size(); ++i) skulls_[i]->anchoredPosition = kSkullPos[i];
    flag_->setLocalScale({1, 1, 1});
    winDecor_->setLocalScale({1, 1, 1});
    rays_->setLocalRotation(0);

    loseDecor_->setActive(!isWon);
    winDecor_->setActive(isWon);
    raysHolder_->setActive(isWon);
    if (isWon) {
        layoutFor(true, winHeight, hasVideo);
        if (!hasVideo) {
            continueButton_.button->setActive(true);
            ui::setLabel(continueButton_, std::to_string(reward));
        }
    } else {
        // A loss with a video stacks two buttons and needs the tall card. The upper button's top
        // edge is 345 above the card's bottom: at height 984 that is 639 below the top, clear of
        // the extra row ending at 615. At 768 it would be 423 below the top and cover the reward.
        layoutFor(false, hasVideo ? loseHeight : winHeight, hasVideo);
    }

    unlock_->Hide();
    // Hide ends with the backdrop hidden, transparent and closed to input, so all three are set
    // back.
    backdrop_->show();
    backdrop_->alpha = 1;
    backdrop_->interactable = true;
    playOpening();
}

// Places what depends on the result and the card's height; the card grows about its centre at y =
// 40. A height of 768 puts its edges at 424 and -344, so the rays centre on 424 - 250 + 40 = 214
// and "No, thanks" on -454. A loss moves the reward row down to -420 to clear the skulls and flag,
// and lifts the video button to 270, leaving 15 units between it and Rematch.
void GameOverUI::layoutFor(bool won, float height, bool extraRow) {
    card_->sizeDelta.y = height;
    const float top = kCardY + height / 2;
    const float bottom = kCardY - height / 2;
    raysHolder_->anchoredPosition = {0, top + kRewardRowWinY + 40};
    noThanksGroup_->anchoredPosition = {0, bottom - 110};
    rewardRow_->anchoredPosition.y = won ? kRewardRowWinY : kRewardRowLoseY;
    extraRow_->anchoredPosition.y = won ? -410 : -565;
    doubleButton_.button->anchoredPosition.y = won ? 150 : 270;
    rematchButton_.button->anchoredPosition.y = 105;
    (void)extraRow;
}

// Lasts 0.2 seconds: the panel grows from 0.8 to 1.05 in the first 0.1 and settles at 1 in the
// second, while the fade-in runs through both. The rest starts when this completes.
void GameOverUI::playOpening() {
    const float half = showHideAnimTime / 2;
    Sequence opening;
    opening.append(scaleOf(panel_, showHidePanelScale, half))
        .join(alphaTo(panel_, 1, showHideAnimTime))
        .insert(half, scaleOf(panel_, 1, half));
    opening.onComplete([this] {
        if (!isWon_) {
            playLoseAnimation();
            return;
        }
        if (hasVideo_) {
            // Starts a second after the opening and takes taps only once fully visible. The handle
            // is kept because a finished video must stop this fade, whose end would make the group
            // tappable again.
            noThanksFade_ = ctx_.tweens.play(alphaTo(noThanksGroup_, 1, showHideAnimTime)
                                                 .delay(1)
                                                 .owner(this)
                                                 .onComplete([this] { noThanksGroup_->interactable = true; }));
        }
        playWinAnimation();
        // One full turn in ten seconds, repeated without end. A whole turn finishes at the angle
        // it began with, so the repeat does not jump.
        raysTurn_ = ctx_.tweens.play(rotateTo([this] { return rays_->localRotation(); },
                                              [this](float r) { rays_->setLocalRotation(r); },
                                              -2 * std::numbers::pi_v<float>, 10)
                                         .loops(-1)
                                         .owner(this));
    });
    ctx_.tweens.play(opening.owner(this));
}

// Two beats of 0.2 seconds. In the first half of each the flag grows to 1.1 while the skulls rise
// by 30, and in the second they return together. The main theme's volume is reset after the last
// beat.
void GameOverUI::playLoseAnimation() {
    const float step = 0.1f;
    Sequence pulse;
    for (int beat = 0; beat < 2; ++beat) {
        pulse.append(scaleOf(flag_, winLoseElementScale, step));
        for (std::size_t i = 0; i < skulls_.size(); ++i) {
            pulse.join(moveOf(skulls_[i], kSkullPos[i] + float2(0, scullPosYAnim), step));
        }
        pulse.append(scaleOf(flag_, 1, step));
        for (std::size_t i = 0; i < skulls_.size(); ++i) pulse.join(moveOf(skulls_[i], kSkullPos[i], step));
    }
    pulse.onComplete([this] { ctx_.audio.ResetVolume(SoundType::MainTheme); });
    ctx_.tweens.play(pulse.owner(this));
}

void GameOverUI::playWinAnimation() {
    Sequence win;
    win.appendInterval(1).append(scaleOf(winDecor_, winLoseElementScale, 0.1f));
    for (std::size_t i = 0; i < winCoins_.size(); ++i) {
        win.join(moveOf(winCoins_[i], kWinCoinEnd[i], 0.3f).ease(Ease::OutBack));
    }
    win.insert(1.1f, scaleOf(winDecor_, 1, 0.1f));
    win.onComplete([this] { ctx_.audio.ResetVolume(SoundType::MainTheme); });
    ctx_.tweens.play(win.owner(this));
}

void GameOverUI::Hide(UiAction hideCompleteCallback) {
    PanelsController::Hide(PanelType::GameOver);
    // Input stops at once, so no button can be pressed during the fade.
    backdrop_->interactable = false;
    ctx_.tweens.killAll(backdrop_);
    UiPanel* backdrop = backdrop_;
    ctx_.tweens.play(alphaTo(backdrop, 0, showHideAnimTime)
                         .owner(backdrop)
                         .onComplete([backdrop, callback = std::move(hideCompleteCallback)] {
                             // The backdrop is hidden before the callback runs, so a callback that
                             // shows the card again is not undone.
                             backdrop->hide();
                             if (callback) callback();
                         }));
}

// Turns the card into its paid form: the full reward, no video button or extra row, and Continue
// after a win or Rematch after a loss. A loss also shrinks from 984 to 768, as the extra room is
// no longer needed.
void GameOverUI::VideoRewardComplete() {
    Log::info(std::string("VideoRewardComplete ") + Log::boolText(isWon_) + "  " + std::to_string(reward_));
    rewardText_->text = std::to_string(rewardWithAds_);
    if (isWon_) {
        noThanksFade_.kill();
        noThanksGroup_->alpha = 0;
        noThanksGroup_->interactable = false;
        noThanksGroup_->setActive(false);
        ui::setLabel(continueButton_, std::to_string(rewardWithAds_));
    }
    layoutFor(isWon_, winHeight, false);
    continueButton_.button->setActive(isWon_);
    rematchButton_.button->setActive(!isWon_);
    doubleButton_.button->setActive(false);
    extraRow_->setActive(false);

    // Locked until the flight reports its end, so the player cannot leave the card while the coins
    // are in the air.
    panel_->interactable = false;
    // The card has just been rearranged; without a fresh layout the points read below could still
    // be the old ones.
    ctx_.canvas.layout();
    const float2 centre = ctx_.canvas.size() * 0.5f;
    // The flying coins are anchored at the canvas's centre, so canvas points have the centre taken
    // off.
    coinsFly_->startPosition = canvasPointOf(*rewardCoin_) - centre;
    if (UiElement* counter = ui::findNamed(ctx_.canvas, "Coins.Value"); counter && counter->activeInHierarchy()) {
        coinsFly_->endPosition = canvasPointOf(*counter) - centre;
    } else {
        // With no visible counter the coins head for the upper right corner: on a canvas of 1080
        // by 1920 that is 380 right of the centre and 870 above it.
        coinsFly_->endPosition = float2(centre.x - 160, centre.y - 90);
    }
    // The balance is taken to hold the reward already: 500 coins with a reward of 150 start the
    // count at 350. The coins must therefore be credited before this method is called.
    coinsFly_->Init(userCoins() - rewardWithAds_, rewardWithAds_, [this] { panel_->interactable = true; });
    coinsFly_->StartCoinAnimation();
}

// Reports the tap and asks for the video; the card itself changes later, in VideoRewardComplete.
void GameOverUI::DoubleReward() {
    if (isWon_) {
        AnalyticsManager::WinVideoReward(levelText(), coinsText(), videosText());
    } else {
        AnalyticsManager::LoseVideoReward(levelText(), coinsText(), videosText());
    }
    if (onVideoReward_) onVideoReward_();
}

void GameOverUI::WinContinueReward() {
    AnalyticsManager::WinContinue(levelText(), coinsText(), videosText());
    levelUpStep();
}

void GameOverUI::NoThanks() {
    AnalyticsManager::WinNoThanks(levelText(), coinsText());
    levelUpStep();
}

// A waiting item delays leaving: the card fades out, the counter is put away, and the unlock view
// calls Skip when it is done. With no item, or one of type None, Skip runs at once.
void GameOverUI::levelUpStep() {
    if (castomisationUnlockByLevel_ && castomisationUnlockByLevel_->itemType != ItemType::None) {
        Log::info("levelItem " + itemTypeName(castomisationUnlockByLevel_->itemType));
        // The card is on its way out: a second tap must not hand the item over twice.
        panel_->interactable = false;
        ctx_.tweens.killAll(backdrop_);
        ctx_.tweens.play(
            alphaTo(backdrop_, 0, showHideAnimTime).owner(backdrop_).onComplete([this] { ShowLevelItemUnlock(); }));
        if (coins_) coins_->Hide();
        counterPutAway_ = true;
        return;
    }
    Skip(false);
}

void GameOverUI::ShowLevelItemUnlock() {
    if (!castomisationUnlockByLevel_) return;
    ctx_.audio.PauseSound(SoundType::MainTheme);
    ctx_.audio.PlaySound(SoundType::Gift);
    if (UserDataManager::Instance) UserDataManager::Instance->UpdateEventData();
    backdrop_->interactable = false;
    // Moving the item out leaves the optional still filled, so it is reset below; otherwise the
    // next win could offer the emptied item again.
    unlock_->Init(std::move(*castomisationUnlockByLevel_), [this](bool noThanks) { Skip(noThanks); });
    castomisationUnlockByLevel_.reset();
}

void GameOverUI::LoseContinue() { Skip(false); }

void GameOverUI::Rematch() {
    if (onRematch_) onRematch_();
}

// Does not hide the card; that is left to Hide. The number is set before the counter is shown
// again, so it returns with the current balance.
void GameOverUI::Skip(bool noThanks) {
    Log::info("Skip");
    showCounter(userCoins());
    // The unlock view put the counter away; the menu the player goes back to shows it.
    if (counterPutAway_ && coins_) coins_->Show();
    // Cleared so that a later Skip does not show a counter this card did not put away.
    counterPutAway_ = false;
    if (onContinue_) onContinue_(noThanks);
}

// Goes by the active state and not by alpha, so it stays true while the unlock view stands over
// the faded card.
bool GameOverUI::shown() const { return backdrop_->activeInHierarchy(); }

// A given showCoins function takes precedence over the counter's own update; with neither, nothing
// happens.
void GameOverUI::showCounter(int value) {
    if (showCoins_) {
        showCoins_(value);
    } else if (coins_) {
        coins_->UpdateUserCoins(value);
    }
}

// Passes the rectangle's centre through the element's transform, so the result does not depend on
// where its pivot lies.
float2 GameOverUI::canvasPointOf(const UiElement& element) {
    return element.transformPoint(element.rect().center());
}

}  // namespace territory
