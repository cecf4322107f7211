// The full-screen interstitial placement: loads an ad when it starts and after every close, shows it
// on request and tells the caller when it has gone (at once when none is ready).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdPlacement.h"

namespace territory::QuendrixMobileAdsWrapper {

class Interstitial {
public:
    explicit Interstitial(AdPlacementContext context);
    ~Interstitial();
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    std::shared_ptr<adsdk::InterstitialAd> interstitialAd;
    // The caller's callback for the ad on screen.
    std::function<void()> onAdClosed;
    std::string adUnitId;

    // Takes the unit from the settings and requests the first ad.
    void Start();
    void RequestAndLoadAd();
    // Shows the loaded ad; adClosedCallback runs once on the main thread when it closes, or at once
    // when no ad is ready.
    void ShowInterstitialAd(std::function<void()> adClosedCallback);
    void DestroyInterstitialAd();
    // Whether an ad is loaded and can be shown now.
    bool IsInterstitialAdReady() const;

private:
    void subscribe();
    void finishShow();

    AdPlacementContext context_;
    PlacementGuard guard_ = makeGuard();
    std::uint64_t request_ = 0;  // answers to an older request are let go
};

}  // namespace territory::QuendrixMobileAdsWrapper
