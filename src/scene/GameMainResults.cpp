// The results half of the main scene's driver: paying a won or lost battle, advancing the level,
// opening the results card with its rewarded video and level-up item, and leaving it for the menu.
#include "battle/Town.h"
#include "engine/FrameLoop.h"
#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "scene/GameMain.h"
#include "scene/RemoteTuning.h"
#include "services/AnalyticsManager.h"
#include "world/MapDataManager.h"
#include "world/WorldRecords.h"

namespace territory {

// The teardown shared by wins and losses, which also pays the base reward. It needs a scene, and
// it returns the figures because the level may advance before the card's buttons are pressed.
GameMain::BattleReward GameMain::endBattle(bool won) {
    UserDataManager* users = UserDataManager::Instance;
    BattleReward reward;
    reward.level = users ? users->GetUserLevel() : 0;
    battleTimerOn_ = false;
    AnalyticsManager::FinishLevel(std::to_string(reward.level), battleTimer, won);
    audio->StopBattle();

    for (Town* town : scene->activeTowns) town->setVisible(false);
    for (Town* town : scene->inactiveTowns) town->setVisible(false);

    // Both calls come before match.reset(): UnIdle reaches the idle state through the match.
    UnIdle();
    dropBoosts();
    match.reset();
    // Leaves any timer of this battle with an outdated number, so it does nothing when it fires.
    ++battleSerial_;
    resultPending_ = false;
    battleBuilt_ = false;
    currentPlayer = nullptr;
    lastResult = won;

    const Level& level = scene->levelOrDefault();
    const float paid = won ? level.win_reward : level.loose_reward;
    reward.base = static_cast<int>(paid);
    // The cast drops the fraction: 25 coins at factor 1.5 give 37 extra.
    reward.extra = static_cast<int>(paid * RemoteTuning::BonusRewardFactor(level.bonus_reward_factor));
    reward.item = level.item_reward;
    // Only the base is paid now; the extra waits for a completed video.
    if (users) users->AddCoins(reward.base, false);
    if (screens.battle) screens.battle->Hide();
    return reward;
}

void GameMain::OnBattleWin() {
    const BattleReward reward = endBattle(true);
    banner->HideBanner();

    if (screens.gameOver) {
        std::optional<IGameOverScreen::Offer> offer;
        if (LevelUpItemsManager* items = LevelUpItemsManager::Instance) {
            // Beyond the last listed level the offer stays empty, so the card has no item to hand
            // out.
            if (reward.level < MapDataManager::levelsCount()) offer = items->GetCustomization(reward.item);
        }
        screens.gameOver->SetCastomisationUnlockByLevel(std::move(offer));
        // endBattle has just cleared resultPending_, so this flag now keeps phase() at Ended while
        // the card is up.
        resultsOpen_ = true;
        // The card shows the total with the video, but the button pays only the extra. With base
        // 50 and extra 75 it shows 50 and 125, and the video adds 75.
        screens.gameOver->ShowGameOver(true, rewarded->IsReady(), reward.base, reward.base + reward.extra,
                                       [this](bool noThanks) { WinContinue(noThanks); },
                                       DoubleRewawrdClick(reward.extra), nullptr);
    }

    // Comes after endBattle, which reads the reward from the level just played. It runs without a
    // results card too, so a win still counts.
    advanceLevel();
    audio->UnpauseSound(SoundType::MainTheme);
    audio->PlaySound(SoundType::Win);
    audio->LowVolume(SoundType::MainTheme);
    game.vibration->Vibrate(VibrationType::Success);
}

// The level number stays put, so both a rematch and the menu's next battle replay the lost level.
void GameMain::OnBattleLose() {
    const BattleReward reward = endBattle(false);

    if (screens.gameOver) {
        resultsOpen_ = true;
        screens.gameOver->ShowGameOver(false, rewarded->IsReady(), reward.base, reward.base + reward.extra,
                                       [this](bool noThanks) { LoseContinue(noThanks); },
                                       DoubleRewawrdClick(reward.extra), [this] { Rematch(); });
    }

    UpdateProgressVisuals();
    PrepositionCamera();
    audio->UnpauseSound(SoundType::MainTheme);
    audio->PlaySound(SoundType::Lose);
    audio->LowVolume(SoundType::MainTheme);
    game.vibration->Vibrate(VibrationType::Default);
}

void GameMain::advanceLevel() {
    if (UserDataManager* users = UserDataManager::Instance) users->SetUserLevel(users->GetUserLevel() + 1);
    UpdateProgressVisuals();
    PrepositionCamera();
}

void GameMain::resetLevel() {
    UpdateProgressVisuals();
    PrepositionCamera();
}

void GameMain::WinContinue(bool) { leaveResults(SoundType::Win); }

void GameMain::LoseContinue(bool) { leaveResults(SoundType::Lose); }

void GameMain::leaveResults(SoundType resultSound) {
    audio->StopSound(resultSound);
    if (UserDataManager* users = UserDataManager::Instance) users->UpdateEventData();
    const auto toMenu = [this] {
        // Cleared only once the card has gone, so phase() stays Ended while it is closing.
        resultsOpen_ = false;
        if (adsShown()) {
            showMenuBanner();
            // The banner returns on each visit to the menu, but the interstitial is skipped while
            // the delay runs. Rematch shares that delay, so an ad shown there also holds this one
            // back.
            if (!isInterstitialDelayActive) {
                startInterstitialDelay();
                interstitial->ShowAd(nullptr);
            }
        }
        if (screens.menu) screens.menu->ShowMenuPanel();
    };
    if (screens.gameOver) {
        screens.gameOver->Hide(toMenu);
    } else {
        toMenu();
    }
}

// The outer body runs once, when the card opens; the returned action runs on each press of the
// video button and remembers this card's extra reward.
UiAction GameMain::DoubleRewawrdClick(int late_reward) {
    // A new card: a video closed early on an earlier card never reported back (a skipped video
    // says nothing), and must not hold this card's video button.
    videoShowing_ = false;
    return [this, late_reward] {
        // A second tap while the video plays must not pay twice; the placement has no video ready
        // while one is on screen. A video skipped says nothing: once the next one is ready, the
        // button plays it.
        if (videoShowing_ && !rewarded->IsReady()) return;
        if (!rewarded->IsReady()) {
            showVideoRewardFail();
            return;
        }
        if (UserDataManager* users = UserDataManager::Instance) users->WatchRewardVideo();
        videoShowing_ = true;
        rewarded->ShowAd([this, late_reward](bool completed) {
            // Cleared for either outcome, so that after a failed video the button can be tried
            // again.
            videoShowing_ = false;
            if (completed) {
                RewardVideoComplete(late_reward);
            } else {
                showVideoRewardFail();
            }
        });
    };
}

void GameMain::RewardVideoComplete(int late_reward) {
    if (UserDataManager* users = UserDataManager::Instance) users->AddCoins(late_reward, true);
    if (screens.gameOver) screens.gameOver->VideoRewardComplete();
}

// Closing this popup does not unpause, unlike PopupHide, because the battle is already over.
void GameMain::showVideoRewardFail() {
    if (!screens.popups) return;
    const UiAction close = [this] { HideActivePopup(); };
    screens.popups->ShowPopup(PopupType::VideoRewardFail, close, close, close);
}

}  // namespace territory
