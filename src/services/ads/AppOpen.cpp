/*
 * Keeps one app-open ad loaded and shows it when the app returns to the foreground. Start reads
 * the unit id and sends the first request; the answer arrives on the network's thread and is
 * queued for the main thread, where the ad is stored with an expiry time and its events are
 * subscribed. Closing the ad requests the next one. Members are touched on the main thread, and
 * queued actions check the guard before using the placement.
 */
#include "services/ads/AppOpen.h"

#include <sstream>

#include "services/ads/AdsUtility.h"

namespace territory::QuendrixMobileAdsWrapper {

// An empty clock falls back to the system clock; passing one lets the caller control when ads
// expire.
AppOpen::AppOpen(AdPlacementContext context, WallClock now)
    : context_(context), now_(now ? std::move(now) : WallClock([] { return std::chrono::system_clock::now(); })) {}

AppOpen::~AppOpen() { DestroyAppOpenAd(); }

void AppOpen::raise(const std::function<void()>& event) {
    if (event) event();
}

void AppOpen::Start() {
    adUnitId = context_.settings.GetAppOpenId();
    RequestAndLoadAd();
}

void AppOpen::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    // Unsubscribing first keeps the outgoing ad from queueing further events for this placement.
    appOpenAd->SetEvents({});
    appOpenAd->Destroy();
    appOpenAd = nullptr;
}

void AppOpen::RequestAndLoadAd() {
    AdsUtility::PrintStatus("Requesting App open ad.");
    DestroyAppOpenAd();
    // Numbers the request so that a late answer to an earlier one can be recognised.
    const std::uint64_t request = ++request_;
    const PlacementWatch alive = guard_;
    // The callback runs on the network's thread, so it reads just its captured copies and passes
    // this on to the queued actions without using it.
    context_.ads.LoadAppOpen(
        adUnitId, screenOrientation, AdsUtility::CreateAdRequest(),
        [this, alive, request](std::shared_ptr<adsdk::AppOpenAd> ad, std::optional<adsdk::AdError> error) {
            if (error || !ad) {
                AdsUtility::PrintStatus(error ? "App open ad failed to load with error: " + error->message
                                              : std::string("App open ad failed to load."));
                AdsUtility::ExecuteOnMainThread([this, alive] {
                    if (!alive.expired()) raise(OnAdFailedToLoadEvent);
                });
                return;
            }
            AdsUtility::PrintStatus("App Open ad loaded. Please background the app and return.");
            AdsUtility::ExecuteOnMainThread([this, alive, request, ad] {
                // The guard is tested first because request_ may not be read once the placement is
                // gone. If request 1 answers after request 2 was sent, 1 != 2 and its ad is
                // destroyed instead of replacing the newer one.
                if (alive.expired() || request != request_) {
                    ad->Destroy();
                    return;
                }
                raise(OnAdLoadedEvent);
                appOpenAd = ad;
                // The lifetime counts from the moment the main thread takes the ad over, not from
                // the network's answer.
                appOpenExpireTime = now_() + APPOPEN_TIMEOUT;
                subscribe();
            });
        });
}

void AppOpen::subscribe() {
    const PlacementWatch alive = guard_;
    // Each event logs from the main thread and then raises the owner's event there.
    const auto onMain = [this, alive](std::string line, std::function<void()> AppOpen::*event) {
        AdsUtility::PrintStatus(std::move(line));
        AdsUtility::ExecuteOnMainThread([this, alive, event] {
            if (!alive.expired() && event != nullptr) raise(this->*event);
        });
    };
    adsdk::FullScreenEvents events;
    events.OnAdFullScreenContentOpened = [onMain] { onMain("App open ad opening.", &AppOpen::OnAdOpeningEvent); };
    // Queued after the closed event, so the owner's handler runs before the old ad is destroyed
    // and a new one requested.
    events.OnAdFullScreenContentClosed = [this, alive, onMain] {
        onMain("App open ad closed.", &AppOpen::OnAdClosedEvent);
        AdsUtility::ExecuteOnMainThread([this, alive] {
            if (!alive.expired()) RequestAndLoadAd();
        });
    };
    events.OnAdImpressionRecorded = [onMain] { onMain("App open ad recorded an impression.", nullptr); };
    events.OnAdClicked = [onMain] { onMain("App open ad recorded a click.", nullptr); };
    events.OnAdFullScreenContentFailed = [onMain](const adsdk::AdError& error) {
        onMain("App open ad failed to show with error: " + error.message, &AppOpen::OnAdFailedToShowEvent);
    };
    events.OnAdPaid = [onMain](const adsdk::AdValue& value) {
        std::ostringstream line;
        line << "App open ad received a paid event." << " (currency: " << value.currencyCode
             << ", value: " << value.valueMicros;
        onMain(line.str(), nullptr);
    };
    appOpenAd->SetEvents(std::move(events));
}

void AppOpen::OnAppStateChanged(bool foreground) {
    AdsUtility::PrintStatus(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    // Going to the background is logged and nothing more.
    if (!foreground) return;
    const PlacementWatch alive = guard_;
    AdsUtility::ExecuteOnMainThread([this, alive] {
        if (!alive.expired()) ShowAppOpenAd();
    });
}

bool AppOpen::IsAppOpenAdAvailable() const {
    // The null test must come first. An ad whose expiry time equals the current time already
    // counts as expired.
    return appOpenAd && appOpenAd->CanShowAd() && now_() < appOpenExpireTime;
}

void AppOpen::ShowAppOpenAd() {
    if (IsAppOpenAdAvailable()) appOpenAd->Show();
}

}  // namespace territory::QuendrixMobileAdsWrapper
