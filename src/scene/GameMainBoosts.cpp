// The boost half of the battle driver: the battle screen's boost buttons, picking a boost (the map
// darkens and its valid targets light up), aiming it with a tap and paying for it, the shortage
// popups and the boost a rewarded video gives.
#include "battle/BoostSO.h"
#include "battle/BoostsManager.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "scene/GameMain.h"
#include "services/AnalyticsManager.h"
#include "world/MapDataManager.h"
#include "world/WorldRecords.h"
#include "geometry/Domain2d.h"

namespace territory {

namespace {

std::string boostName(BoostType type) { return std::string(toString(type)); }

std::string levelText() {
    UserDataManager* users = UserDataManager::Instance;
    return std::to_string(users ? users->GetUserLevel() : 0);
}

std::string coinsText() {
    UserDataManager* users = UserDataManager::Instance;
    return std::to_string(users ? users->GetCoinsCount() : 0);
}

}  // namespace

// Builds one entry for each known boost, locked ones included. An index beyond the last level has
// no lock list, so nothing is locked there: with 20 levels, index 20 takes that path.
std::vector<BoostUIData> GameMain::LoadBoostDatas(int i_level, std::function<void(BoostType)> clickAction,
                                                  std::function<void(BoostType)> pressAction,
                                                  std::function<void(BoostType)> releaseAction) {
    UserDataManager* users = UserDataManager::Instance;
    const bool aLevel = i_level < MapDataManager::levelsCount();
    const BoostType allowed = aLevel ? MapDataManager::getLevel(i_level).availableBoosts : BoostType::All;
    std::vector<BoostUIData> datas;
    for (const BoostSO& data : boosts) {
        BoostUIData d;
        // Points into the boosts member, so that container must not be changed while the entries
        // are in use.
        d.boostData = &data;
        d.count = users ? users->GetBoostCount(data.boostType) : 0;
        d.isLock = aLevel && !hasFlag(allowed, data.boostType);
        d.clickCallback = clickAction;
        d.pressCallback = pressAction;
        d.releaseCallback = releaseAction;
        datas.push_back(std::move(d));
    }
    return datas;
}

const BoostSO* GameMain::GetBoostSO(BoostType type) const { return findBoostData(boosts, type); }

// Starts aiming a boost, or opens the shortage popup when the user can neither use a stocked one
// nor buy one. Nothing is paid here; ApplyBost charges once a valid target is tapped.
void GameMain::PickBoost(BoostType type) {
    // Only a running match can be aimed at; a second pick while aiming (the press and the click of
    // one tap) changes nothing.
    if (phase() != Phase::Running || pickedBoost != BoostType::None) return;
    const BoostSO* data = GetBoostSO(type);
    UserDataManager* users = UserDataManager::Instance;
    if (!data || !users || !scene) return;
    // Set before the shortage check because the video path from the popup reads it to know which
    // boost to credit.
    pickedBoost = type;

    // Either stock or coins is enough. With cost 50, stock 0 and 40 coins stops here, while stock
    // 1 and no coins goes on.
    if (users->GetBoostCount(type) < 1 && users->GetCoinsCount() < data->cost) {
        Pause();
        inputBlocked = true;
        if (screens.popups) {
            const UiAction hide = [this] { PopupHide(); };
            if (rewarded->IsReady()) {
                screens.popups->ShowPopup(PopupType::NoMoneyWithAds, hide, [this] { WatchAdsFromNoMoneyPopup(); }, hide);
            } else {
                screens.popups->ShowPopup(PopupType::NoMoney, hide, hide, hide);
            }
        } else {
            // With no popup to answer, the pick and the pause are undone at once, or the battle
            // would stay frozen.
            PopupHide();
        }
        return;
    }

    TownsDirty();
    if (screens.battle) screens.battle->Hide();
    if (screens.boostInfo) screens.boostInfo->Show(*data);
    if (screens.coins) screens.coins->Hide();
    if (backdrop) backdrop->setActive(true);
    AnalyticsManager::PickBoost(levelText(), boostName(type));
    if (screens.hand) screens.hand->HideHand();
    // A tutorial battle stands still while the player aims; the Unpause at the end of UnpickBoost
    // sets it going again.
    if (scene->level && scene->level->isTutorial) Pause();
    audio->PlaySound(SoundType::Boost);
}

// Puts back the screens that PickBoost swapped out and always unpauses, whether or not aiming had
// paused the battle. Clearing pickedBoost also lets the next PickBoost through.
void GameMain::UnpickBoost() {
    if (screens.battle) screens.battle->Show();
    if (screens.coins) screens.coins->Show();
    if (screens.boostInfo) screens.boostInfo->Hide();
    if (backdrop) backdrop->setActive(false);
    pickedBoost = BoostType::None;
    TownsDirty();
    Unpause();
}

// Takes a world position. A tap on anything but a lit town cancels the aim free of charge; a tap
// on a lit one pays, fires the boost and ends the aim.
void GameMain::ApplyBost(float2 pos) {
    if (pickedBoost == BoostType::None || !scene) return;
    Town* target = game.physics.pickTown(pos);
    if (!target || !highlitedTowns.contains(target)) {
        audio->PlaySound(SoundType::Boost);
        UnpickBoost();
        return;
    }
    const BoostType type = pickedBoost;
    const BoostSO* data = GetBoostSO(type);
    UserDataManager* users = UserDataManager::Instance;
    if (!data || !users || !currentPlayer) return;
    // Stock goes first and coins are touched only when it is empty: stock 2 becomes 1 with coins
    // unchanged, while stock 0 with 70 coins and cost 50 leaves 20. PickBoost has already checked
    // that one of the two suffices.
    if (users->GetBoostCount(type) <= 0) {
        // Reported before the coins are taken, so the event carries the balance from before the
        // purchase.
        AnalyticsManager::BuyBoost(levelText(), boostName(type), coinsText());
        users->SetCoins(users->GetCoinsCount() - data->cost);
    } else {
        users->ChangeBoost(type, -1);
        if (screens.battle) screens.battle->UpdateBoostItem(type, -1);
    }
    boostsManager.ActiveBoost(*currentPlayer, type, *target);
    if (target->view) target->view->PlayClickAnimation();
    game.vibration->Vibrate(VibrationType::HeavyImpact);
    audio->PlaySound(SoundType::Boost);
    UnpickBoost();
    UnIdle();
}

void GameMain::WatchAdsFromNoMoneyPopup() {
    AnalyticsManager::WatchAdsFromNoMoneyPopup(coinsText());
    GetBoostForVideoReward();
}

void GameMain::GetBoostForVideoReward() {
    // Asked again because the video may have stopped being ready since the popup opened. The popup
    // and the pick both stay in place until VideoewardComplete clears them.
    if (rewarded->IsReady()) {
        if (UserDataManager* users = UserDataManager::Instance) users->WatchRewardVideo();
        rewarded->ShowAd([this](bool result) { VideoewardComplete(result); });
        return;
    }
    // The shortage popup is still open: it goes first, or the failure could not be shown.
    const auto showFail = [this] {
        if (!screens.popups) return;
        const UiAction hide = [this] { PopupHide(); };
        screens.popups->ShowPopup(PopupType::VideoRewardFail, hide, hide, hide);
    };
    // The popup's callback comes only if one is open, so the failure is shown directly otherwise.
    if (screens.popups && screens.popups->IsAnyPopupActive()) {
        screens.popups->HideActivePopup(showFail);
    } else {
        showFail();
    }
}

// Credits one piece of the picked boost if the video was completed. Either way the pick ends and
// the battle resumes, so the player has to press the boost button again to use it.
void GameMain::VideoewardComplete(bool result) {
    Log::info("VideoewardComplete " + boostName(pickedBoost));
    if (result) {
        if (UserDataManager* users = UserDataManager::Instance) {
            users->ChangeBoost(pickedBoost, 1);
            // The button is given the change, here 1 and in ApplyBost -1, not the new total.
            if (screens.battle) screens.battle->UpdateBoostItem(pickedBoost, 1);
            AnalyticsManager::AdsBoost(levelText(), boostName(pickedBoost), coinsText(),
                                       std::to_string(users->GetVideoWatchedCount()));
        }
    }
    HideActivePopup();
    pickedBoost = BoostType::None;
    Unpause();
}

void GameMain::PopupHide() {
    HideActivePopup();
    // Without this the next PickBoost would be refused as a second pick.
    pickedBoost = BoostType::None;
    Unpause();
}

// Rebuilds the set of valid targets from the current pick: first every active town goes dark, then
// the valid ones light up. ApplyBost accepts only towns in this set, so it has to be refreshed
// when the pick or the towns' owners change.
void GameMain::UpdateHighlites() {
    highlitedTowns.clear();
    if (!scene) return;
    for (Town* town : scene->activeTowns) town->Highlight(false);
    if (pickedBoost == BoostType::None || !currentPlayer) return;
    for (Town* town : scene->activeTowns) {
        if (BoostsManager::IsValidTarget(currentPlayer, pickedBoost, *town)) highlitedTowns.insert(town);
    }
    for (Town* town : highlitedTowns) town->Highlight(true);
}

void GameMain::OnReleased(float2 pos) {
    if (inputBlocked || !scene || !scene->clickableDomain) return;
    const float2 screen = ui.screenSize();
    // Brings the pixel into the centred, y-up frame of clickableDomain. On a 1000 by 2000 screen a
    // tap at (500, 1900) becomes (0, -900). Taps outside the area are ignored and do not cancel
    // the aim.
    const float2 fromCentre(pos.x - screen.x * 0.5f, screen.y * 0.5f - pos.y);
    if (Domain2dExt::Contains(*scene->clickableDomain, fromCentre)) ApplyBost(screenToWorld(pos));
}

// Clears boosts for a battle that is ending. Unlike UnpickBoost it neither shows the battle screen
// nor unpauses, since both callers hide that screen and drop the match.
void GameMain::dropBoosts() {
    boostsManager.StopCleanBoosts();
    if (pickedBoost != BoostType::None) {
        if (screens.boostInfo) screens.boostInfo->Hide();
        if (screens.coins) screens.coins->Show();
        if (backdrop) backdrop->setActive(false);
        pickedBoost = BoostType::None;
    }
    highlitedTowns.clear();
    if (scene) {
        for (Town* town : scene->activeTowns) town->Highlight(false);
    }
}

float2 GameMain::parachuteStartWorld() const {
    const float2 screen = ui.screenSize();
    const float2 canvas = screens.battle ? screens.battle->parachuteBoostStartPos() : float2(0, screen.y * 0.5f);
    const float k = ui.scaleFactor();
    // Scales canvas units to pixels and flips y, because screenToWorld counts from the top left.
    // On a 1000 by 2000 screen with scale 2, canvas (0, 450) becomes pixel (500, 100).
    return screenToWorld(float2(screen.x * 0.5f + canvas.x * k, screen.y * 0.5f - canvas.y * k));
}

}  // namespace territory
