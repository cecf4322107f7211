// The battle half of the main scene's driver: from the menu's play button through the intro, the
// zoom and the running match to pausing, the idle hint, the exit popup and the rematch.
#include <limits>
#include <set>

#include "battle/InputProcessor.h"
#include "battle/Player.h"
#include "battle/TerritoryEffects.h"
#include "battle/Town.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "presentation/RegionView.h"
#include "scene/GameMain.h"
#include "scene/RemoteTuning.h"
#include "services/AnalyticsManager.h"
#include "world/GameNums.h"
#include "world/WorldRecords.h"

namespace territory {

namespace {

int userLevel() {
    UserDataManager* users = UserDataManager::Instance;
    return users ? users->GetUserLevel() : 0;
}

}  // namespace

// The phase is worked out afresh on each call from the flags and the match, so the order of the
// tests matters. A decided match still exists for half a second, and resultPending_ has to be
// tested before match or that half second would read as Running.
GameMain::Phase GameMain::phase() const {
    if (resultPending_ || resultsOpen_) return Phase::Ended;
    if (match) {
        // A match that exists but has not been started is still zooming in, whatever the paused
        // flag says; Paused is reported only once the match is on.
        if (!match->isOn) return Phase::Zoom;
        return paused ? Phase::Paused : Phase::Running;
    }
    if (battleBuilt_) return Phase::Intro;
    return Phase::Menu;
}

void GameMain::StartMatch() {
    SetLevel(userLevel());

    // Each kind of territory effect of the level is told once, in the order the towns meet it.
    std::vector<const TerritiryEffectSO*> effects;
    std::set<TerritoryEffectType> told;
    if (const TeritoryEffectManager* manager = TeritoryEffectManager::Instance) {
        for (const Town* town : scene->activeTowns) {
            // insert().second is false for a type already in the set, so towns with the effects X,
            // none, X, Y give the list X, Y.
            if (town->permanentEffect == TerritoryEffectType::None || !told.insert(town->permanentEffect).second) continue;
            if (const TerritiryEffectSO* data = manager->GetTerritoryEffectData(town->permanentEffect)) {
                effects.push_back(data);
            }
        }
    }
    if (effects.empty() || !screens.effectIntro) {
        StartPlaying();
        return;
    }
    // StartPlaying leaves this flag alone; the timer at the end of the zoom assigns it afresh.
    paused = true;
    const std::string biom = scene->level_pack ? scene->level_pack->biom : std::string();
    screens.effectIntro->Init(std::move(effects), Sprite{biom + "_bottom", "terrain", 0}, [this] { StartPlaying(); });
    screens.effectIntro->Show();
}

// Creates the match at once but starts it only after the zoom of d seconds, so phase() reads Zoom
// in between. The first guard needs a built battle with no match, which makes a repeated call
// harmless.
void GameMain::StartPlaying() {
    if (!battleBuilt_ || match) return;  // the intro's close pressed twice, or no battle built
    audio->PauseSound(SoundType::MainTheme);
    audio->PlaySound(SoundType::BattleStart);
    audio->StartBattle();
    AnalyticsManager::StartLevel(std::to_string(userLevel()));

    const float d = GameNums::Instance().level_camera_zoom_time;
    // The banner belongs to the menu: in a battle it would cover the boost buttons.
    banner->HideBanner();
    if (screens.menu) screens.menu->HideMenuPanel();
    if (screens.battle) screens.battle->Show();

    frameBattleTowns(*scene, screens.battle, d);
    fadeOtherLevels(*scene, d);

    // Delayed callbacks keep this number by value to recognise their own battle. With serial 4
    // captured, leaving the battle raises battleSerial_ to 5, and a timer that fires later sees
    // the difference and does nothing.
    const std::uint64_t serial = battleSerial_;
    match = std::make_unique<MatchController>(
        game, *scene,
        [this, serial] {
            // Set at once, so that during the half-second wait phase() already says Ended and the
            // close button is ignored. The delay also keeps endBattle, which destroys the match,
            // from running inside the match's own callback.
            resultPending_ = true;
            loop.timers().delayedCall(0.5f, [this, serial] {
                if (serial == battleSerial_ && resultPending_) OnBattleWin();
            });
        },
        [this, serial] {
            resultPending_ = true;
            loop.timers().delayedCall(0.5f, [this, serial] {
                if (serial == battleSerial_ && resultPending_) OnBattleLose();
            });
        },
        [this] { OnIdle(); });
    // The zoom is not cancelled when the battle is abandoned meanwhile: its end then finds another
    // battle, or none, and leaves it alone.
    loop.timers().delayedCall(d, [this, serial] {
        if (serial != battleSerial_ || !match || match->isOn) return;
        match->Start();
        battleTimer = 0;
        battleTimerOn_ = true;
        // An exit popup opened during the zoom keeps the battle waiting behind it.
        paused = screens.popups && screens.popups->IsAnyPopupActive();
        // Boosts follow the same flag as the match, or they would run on behind an open popup.
        boostsManager.Pause(paused);
    });

    for (Town* town : scene->activeTowns) town->setVisible(true);
    for (Town* town : scene->inactiveTowns) town->setVisible(true);
}

void GameMain::Pause() {
    Log::info("GAME PAUSED");
    paused = true;
    if (screens.hand) screens.hand->SetShown(false);
    boostsManager.Pause(true);
}

// Also lifts inputBlocked, which PickBoost sets for its shortage popup and Pause does not touch.
// Each path that closes such a popup has to come through here, or taps on the map stay ignored.
void GameMain::Unpause() {
    Log::info("GAME UNPAUSED");
    paused = false;
    inputBlocked = false;
    if (screens.hand) screens.hand->SetShown(true);
    boostsManager.Pause(false);
}

void GameMain::UnIdle() {
    if (screens.hand) screens.hand->HideHand();
    if (match) match->UnIdle();
}

// Turns a pixel counted from the top left, y down, into an offset from the screen's centre, y up,
// as the hint hand expects. On a 1000 by 2000 screen, pixel (700, 600) becomes (200, 400).
float2 GameMain::screenFromCentre(float2 world) const {
    const float2 screen = ui.screenSize();
    const float2 pixel = camera.worldToScreen(world, screen);
    return float2(pixel.x - screen.x * 0.5f, screen.y * 0.5f - pixel.y);
}

void GameMain::frameBattleTowns(GameScene& battle, const IBattleScreen* battleScreen, float duration) {
    // The area's position is in canvas units like its size, so both are scaled to pixels.
    const float k = ui.scaleFactor();
    if (battleScreen) {
        const CanvasArea area = battleScreen->clickableArea();
        const float2 size = area.size * k;
        // The anchored position is the area's centre, while the domain takes its lower corner,
        // hence the half size taken off. With scale 2, an area at (0, 50) sized (300, 400) becomes
        // a size of (600, 800) from corner (-300, -300).
        battle.clickableDomain = Domain2d(area.anchoredPosition * k - size * 0.5f, size);
    } else {
        const float2 screen = ui.screenSize();
        battle.clickableDomain = Domain2d(screen * -0.5f, screen);
    }
    // Reads clickableDomain, so it has to follow the branch above that fills it. OnReleased later
    // tests taps against the same rectangle.
    cameraScript.moveTo(cameraScript.circumscribeWithRect(battle.townsDomain, *battle.clickableDomain), duration);
}

void GameMain::fadeOtherLevels(const GameScene& battle, float duration) {
    for (RegionViewGroup* group : battle.packGroups) {
        std::shared_ptr<Material> front = group->frontMat;
        if (!front) continue;
        Color target = front->color;
        target.a = 0.8f;
        // The lambdas hold the material by shared pointer, so it stays alive until the tween is
        // gone even if the group lets go of it. Only alpha changes, as the target keeps the
        // current colour.
        loop.tweens().play(Tween::to<Color>([front] { return front->color; }, [front](Color c) { front->color = c; },
                                            target, duration)
                               .owner(&groups));
    }
}

// Points from the first user town in list order to the town nearest to it that the user does not
// own. Towns without a player count as targets too. With no town on either side, the hand is left
// as it was.
void GameMain::showIdleHint(const GameScene& battle, IHintHand& hand) const {
    const auto ownedByUser = [](const Town& town) { return town.player && town.player->type() == PlayerType::USER; };
    const Town* from = nullptr;
    for (const Town* town : battle.activeTowns) {
        if (ownedByUser(*town)) {
            from = town;
            break;
        }
    }
    if (!from) return;
    const Town* to = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Town* town : battle.activeTowns) {
        if (ownedByUser(*town)) continue;
        const float2 d = town->center - from->center;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances order the same as real ones, so no root is needed: offsets (3, 4) and
        // (0, 6) give 25 and 36, and the first wins. On a tie the earlier town stays.
        if (distance < best) {
            best = distance;
            to = town;
        }
    }
    if (!to) return;
    hand.ShowHand(screenFromCentre(from->center), screenFromCentre(to->center));
}

void GameMain::OnIdle() {
    // While a boost is aimed the hand stays away: it would point at a drag the player is not making.
    if (!scene || !screens.hand || pickedBoost != BoostType::None) return;
    showIdleHint(*scene, *screens.hand);
}

void GameMain::UpdateHand() {
    if (match && match->IsIdle()) {
        // Hidden first because OnIdle may decline to show it again, for example while a boost is
        // aimed, and an outdated hint would then stay on screen.
        if (screens.hand) screens.hand->HideHand();
        OnIdle();
    }
}

// Works during the zoom as well, since the match already exists then. Without a popups screen
// there is nobody to ask, so the battle is left at once.
void GameMain::battleCloseCallback() {
    // Once the match is decided the results are on their way: there is nothing left to leave.
    if (!match || resultPending_) return;
    Pause();
    if (!screens.popups) {
        confirmCloseCallback();
        return;
    }
    UiAction settings;
    if (screens.settings) settings = [this] { settingsPopupCallback(); };
    // The main and close actions both resume the battle; only the right one abandons it.
    screens.popups->ShowBattleExitPopup([this] { abortCloseCallback(); }, [this] { confirmCloseCallback(); },
                                        [this] { abortCloseCallback(); }, std::move(settings));
}

void GameMain::abortCloseCallback() {
    HideActivePopup();
    Unpause();
}

// Swaps the exit popup for the settings while the battle stays paused. Play resumes when the
// settings close, or immediately when there is no settings screen.
void GameMain::settingsPopupCallback() {
    HideActivePopup();
    const auto closed = [this] {
        Unpause();
        UnIdle();
        if (screens.settings) screens.settings->Hide();
    };
    if (screens.settings) {
        screens.settings->Show(closed);
    } else {
        closed();
    }
}

// Abandons the battle without paying anything or moving the level. UnIdle comes before
// match.reset() because it passes the call on to the match.
void GameMain::confirmCloseCallback() {
    UnIdle();
    Unpause();
    dropBoosts();
    match.reset();
    // Makes the zoom and result timers still waiting for this battle do nothing when they fire.
    ++battleSerial_;
    resultPending_ = false;
    battleBuilt_ = false;
    currentPlayer = nullptr;
    UpdateProgressVisuals();
    PrepositionCamera();
    battleTimerOn_ = false;
    audio->StopBattle();
    audio->UnpauseSound(SoundType::MainTheme);
    if (screens.battle) screens.battle->Hide();
    const auto toMenu = [this] {
        if (adsShown()) {
            showMenuBanner();
            interstitial->ShowAd(nullptr);
        }
        if (screens.menu) screens.menu->ShowMenuPanel();
    };
    // HideActivePopup does not call back when no popup is open, so toMenu has to be called
    // directly in that case or the menu would never appear.
    if (screens.popups && screens.popups->IsAnyPopupActive()) {
        screens.popups->HideActivePopup(toMenu);
    } else {
        toMenu();
    }
}

void GameMain::HideActivePopup() {
    if (screens.popups) screens.popups->HideActivePopup();
}

void GameMain::Rematch() {
    if (rematchPending_) return;  // the interstitial before it is still showing
    const int level = userLevel();
    AnalyticsManager::Rematch(std::to_string(level));
    if (UserDataManager* users = UserDataManager::Instance) users->UpdateEventData();
    if (!adsShown() || isInterstitialDelayActive) {
        StartRematch();
        return;
    }
    startInterstitialDelay();
    // Stays set until StartRematch runs from the ad's callback, so a second tap meanwhile neither
    // shows another ad nor starts another battle.
    rematchPending_ = true;
    interstitial->ShowAd([this] { StartRematch(); });
}

void GameMain::StartRematch() {
    rematchPending_ = false;
    // phase() tests this flag first and would keep saying Ended throughout the new battle if it
    // stayed set.
    resultsOpen_ = false;
    if (screens.gameOver) screens.gameOver->Hide(nullptr);
    StartMatch();
}

void GameMain::showMenuBanner() {
    banner->ShowBanner();
    banner->ShiftItems();
}

void GameMain::startInterstitialDelay() {
    isInterstitialDelayActive = true;
    loop.timers().delayedCall(RemoteTuning::InterstitialInterval(interstitialWinLoseInterval), [this] { isInterstitialDelayActive = false; });
}

bool GameMain::adsShown() const {
    UserDataManager* users = UserDataManager::Instance;
    return users && users->GetAdsState();
}

// Losing focus in a live or zooming battle acts like the close button; regaining it resumes
// nothing, so the player has to answer the exit popup. A battle already paused is left as it is.
void GameMain::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    const bool popupOpen = screens.popups && screens.popups->IsAnyPopupActive();
    const Phase now = phase();
    if ((now == Phase::Running || now == Phase::Zoom) && !popupOpen) battleCloseCallback();
}

// When the UI has taken the pointer, callers get a reference to the idle noPointer_ instead, so
// one tap does not act on both a button and the map.
const PointerInput& GameMain::pointer() const { return ui.consumedPointer() ? noPointer_ : pointerInput; }

float2 GameMain::screenToWorld(float2 pixel) const { return camera.screenToWorld(pixel, ui.screenSize()); }

}  // namespace territory
