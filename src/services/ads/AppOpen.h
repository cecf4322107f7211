// The app-open placement: keeps an ad loaded for four hours of wall-clock time and shows it when the
// game comes back to the foreground. Nothing in the game asks for it; the window's focus does.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdPlacement.h"

namespace territory::QuendrixMobileAdsWrapper {

class AppOpen {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // A placement reading the wall clock through `now` (the system clock unless a test gives another).
    explicit AppOpen(AdPlacementContext context, WallClock now = nullptr);
    ~AppOpen();
    AppOpen(const AppOpen&) = delete;
    AppOpen& operator=(const AppOpen&) = delete;

    adsdk::ScreenOrientation screenOrientation = adsdk::ScreenOrientation::Portrait;
    // Raised on the main thread; an owner may set them.
    std::function<void()> OnAdLoadedEvent;
    std::function<void()> OnAdFailedToLoadEvent;
    std::function<void()> OnAdOpeningEvent;
    std::function<void()> OnAdFailedToShowEvent;
    std::function<void()> OnAdClosedEvent;

    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    std::chrono::system_clock::time_point appOpenExpireTime{};
    std::shared_ptr<adsdk::AppOpenAd> appOpenAd;
    std::string adUnitId;

    // Takes the unit from the settings and requests the first ad.
    void Start();
    void RequestAndLoadAd();
    // Shows the ad when one is available.
    void ShowAppOpenAd();
    // An ad is loaded, can be shown and has not expired.
    bool IsAppOpenAdAvailable() const;
    void DestroyAppOpenAd();
    // The game went to the background or came back to the foreground (the window lost or gained focus).
    void OnAppStateChanged(bool foreground);

private:
    void subscribe();
    static void raise(const std::function<void()>& event);

    AdPlacementContext context_;
    WallClock now_;
    PlacementGuard guard_ = makeGuard();
    std::uint64_t request_ = 0;
};

}  // namespace territory::QuendrixMobileAdsWrapper
