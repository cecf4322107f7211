/*
 * Gathers the ads, the permission store with its checks, and vibration into one Parts object, and
 * lends them to whichever scene is running. The AdOptions are translated once, at construction,
 * into network and placement settings and the choice of vibration device. A scene's GameMain holds
 * plain pointers into Parts between attach and detach, so Parts must outlive that span. Each frame
 * update steps the services, and focus changes are passed on separately.
 */
#include "app/GameServices.h"

#include "battle/BattleContext.h"
#include "meta/UserDataManager.h"
#include "engine/FrameLoop.h"
#include "scene/GameMain.h"
#include "services/ads/AdPlacements.h"
#include "audio/ControllerRumble.h"
#include "services/VibrationManager.h"
#include "services/online/DesktopPermissions.h"
#include "services/online/NotificationManager.h"
#include "services/online/PermissionStore.h"

namespace territory {

namespace {

adsdk::HouseAdsSettings networkSettings(const GameServices::AdOptions& options) {
    adsdk::HouseAdsSettings settings = adsdk::HouseAdsSettings::Load();
    // Without a frame-exact run, the latency from the loaded settings stays; an unset fill rate
    // likewise keeps the loaded one, while 0 is a real override.
    if (options.frameExact) settings.latencySeconds = 0;
    if (options.fillRate) settings.fillRate = *options.fillRate;
    return settings;
}

AdPlacements::Options placementOptions(const GameServices::AdOptions& options) {
    AdPlacements::Options o;
    o.seed = options.seed;
    o.waitForNetwork = options.frameExact;
    return o;
}

}  // namespace

// Members are built in declaration order and destroyed in reverse, and later ones hold on to
// earlier ones: permissions uses store, notifications uses permissions, and gate uses desktop or
// device. Keep that order when adding or moving a member.
struct GameServices::Parts {
    Parts(Timers& timers, const AdOptions& adOptions)
        : ads(timers, networkSettings(adOptions), QuendrixMobileAdsWrapper::SettingsSO::Load(),
              placementOptions(adOptions)),
          permissions(store),
          notifications(permissions, &permissions.onApplicationPause),
          desktop(adOptions.rumble ? std::make_unique<DesktopVibration>() : nullptr),
          gate(desktop ? std::make_unique<VibrationManager>(desktop->handle(), &permissions)
                       : std::make_unique<VibrationManager>(device, &permissions)),
          vibration(*gate) {}

    AdPlacements ads;
    QuietVibrator device;  // where vibrations go without a game controller's rumble (headless runs)
    PermissionStore store;
    DesktopPermissions permissions;
    NotificationManager notifications;
    std::unique_ptr<DesktopVibration> desktop;  // a connected game controller rumbles
    std::unique_ptr<VibrationManager> gate;
    VibrationManager& vibration;
};

GameServices::GameServices(Timers& timers, AdOptions adOptions) : parts_(std::make_unique<Parts>(timers, adOptions)) {
    UserDataManager* users = UserDataManager::Instance;
    // With no user record to ask, vibration starts switched on.
    parts_->vibration.Start(users ? users->GetVibration() : true);
}

GameServices::~GameServices() = default;

void GameServices::attach(GameMain& game) {
    game.game.vibration = &parts_->vibration;
    game.rewarded = &parts_->ads.rewardedAd;
    game.interstitial = &parts_->ads.interstitialAd;
    game.banner = &parts_->ads.bannerAd;
}

void GameServices::detach(GameMain& game) {
    game.game.vibration = &game.game.quietVibrator();
    game.rewarded = &game.noAds();
    game.interstitial = &game.noAds();
    game.banner = &game.noAds();
}

AdPlacements& GameServices::ads() { return parts_->ads; }

DesktopPermissions& GameServices::permissions() { return parts_->permissions; }
NotificationManager& GameServices::notifications() { return parts_->notifications; }
VibrationManager& GameServices::vibration() { return parts_->vibration; }

void GameServices::start() { parts_->ads.Start(); }

void GameServices::update(float dt) {
    parts_->ads.Pump();
    parts_->notifications.Update();
    parts_->vibration.Update(dt);
    // Null unless the run asked for rumble.
    if (parts_->desktop) parts_->desktop->Update(dt);
}

void GameServices::focusChanged(bool focused) {
    parts_->notifications.OnApplicationPause(!focused);
    // The welcome-back ad is an ad like the others: a player with ads off never sees it.
    UserDataManager* users = UserDataManager::Instance;
    if (users && users->GetAdsState()) parts_->ads.OnAppStateChanged(focused);
}

}  // namespace territory
