// The game's ads in one piece: the house-ad network, the settings, the start-up and the four
// placements, with the adapters through which the game's screens call them. The owner starts it once,
// pumps it once per frame on the main thread and tells it when the window gains or loses focus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "services/Ads.h"
#include "services/ads/AppOpen.h"
#include "services/ads/Banner.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/ads/Initialisation.h"
#include "services/ads/Interstitial.h"
#include "services/ads/SettingsSO.h"
#include "services/ads/VideoRewarded.h"

namespace territory {

class Timers;

// The rewarded-video placement as the game calls it.
class RewardedAdAdapter final : public IRewardedAd {
public:
    explicit RewardedAdAdapter(QuendrixMobileAdsWrapper::VideoRewarded& placement) : placement_(placement) {}
    bool IsReady() const override { return placement_.IsRewardedAdReady(); }
    void ShowAd(std::function<void(bool)> onComplete) override { placement_.ShowRewardedAd(std::move(onComplete)); }

private:
    QuendrixMobileAdsWrapper::VideoRewarded& placement_;
};

// The interstitial placement as the game calls it.
class InterstitialAdAdapter final : public IInterstitialAd {
public:
    explicit InterstitialAdAdapter(QuendrixMobileAdsWrapper::Interstitial& placement) : placement_(placement) {}
    void ShowAd(std::function<void()> onClosed) override { placement_.ShowInterstitialAd(std::move(onClosed)); }

private:
    QuendrixMobileAdsWrapper::Interstitial& placement_;
};

// The banner placement as the game calls it.
class BannerAdAdapter final : public IBannerAd {
public:
    explicit BannerAdAdapter(QuendrixMobileAdsWrapper::Banner& placement) : placement_(placement) {}
    void ShowBanner() override { placement_.ShowBanner(); }
    void HideBanner() override { placement_.HideBanner(); }
    void SetLoadedHandler(std::function<void()> handler) override { placement_.OnAdLoadedEvent = std::move(handler); }
    void ShiftItems() override { placement_.ShiftItems(); }
    void ResetShiftedItems() override { placement_.ResetShiftedItems(); }

private:
    QuendrixMobileAdsWrapper::Banner& placement_;
};

class AdPlacements {
public:
    struct Options {
        // Request a banner at once (the game waits for the menu to ask for one).
        bool bannerFromStart = false;
        // Fill decisions and creatives repeat with a seed.
        std::optional<std::uint32_t> seed;
        // The wall clock of the app-open ad's expiry (the system clock when empty).
        QuendrixMobileAdsWrapper::AppOpen::WallClock wallClock;
        // Every Pump first waits until the network has answered all it was asked: with zero latency
        // the ads then arrive on the same frames every run (headless runs and end-to-end tests).
        bool waitForNetwork = false;
    };

    // The ads over the given settings, their delays counted on `timers` (game time).
    AdPlacements(Timers& timers, adsdk::HouseAdsSettings network, QuendrixMobileAdsWrapper::SettingsSO settings,
                 Options options);
    // The ads over the shipped resources "HouseAdsSettings" and "QuendrixMobileAdsSettings".
    explicit AdPlacements(Timers& timers);
    ~AdPlacements();
    AdPlacements(const AdPlacements&) = delete;
    AdPlacements& operator=(const AdPlacements&) = delete;

    // Starts the network and every placement (each requests its first ad).
    void Start();
    // Runs what the network handed to the main thread; once per frame.
    void Pump();
    // Switches the frame-exact hand-over of Options::waitForNetwork on or off.
    void SetWaitForNetwork(bool wait) { waitForNetwork_ = wait; }
    // The window gained (true) or lost focus: the app-open ad shows on the way back.
    void OnAppStateChanged(bool foreground) { appOpen.OnAppStateChanged(foreground); }

    adsdk::HouseAdNetwork network;
    QuendrixMobileAdsWrapper::SettingsSO settings;
    QuendrixMobileAdsWrapper::Initialisation initialisation;
    QuendrixMobileAdsWrapper::Banner banner;
    QuendrixMobileAdsWrapper::Interstitial interstitial;
    QuendrixMobileAdsWrapper::VideoRewarded rewarded;
    QuendrixMobileAdsWrapper::AppOpen appOpen;

    RewardedAdAdapter rewardedAd{rewarded};
    InterstitialAdAdapter interstitialAd{interstitial};
    BannerAdAdapter bannerAd{banner};

private:
    bool waitForNetwork_ = false;
};

}  // namespace territory
