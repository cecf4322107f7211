/*
 * Keeps one interstitial ad loaded and passes the end of its showing back to the caller.
 * RequestAndLoadAd drops the current ad and asks for a new one, subscribe ties the loaded ad's
 * events to finishShow, and finishShow runs the caller's callback and starts the next load.
 * Network callbacks only log and queue work; the members are touched on the main thread, after a
 * check that the placement still exists.
 */
#include "services/ads/Interstitial.h"

#include "services/ads/AdsUtility.h"

namespace territory::QuendrixMobileAdsWrapper {

Interstitial::Interstitial(AdPlacementContext context) : context_(context) {}

Interstitial::~Interstitial() { DestroyInterstitialAd(); }

void Interstitial::Start() {
    adUnitId = context_.settings.GetInterstitialId();
    RequestAndLoadAd();
}

void Interstitial::RequestAndLoadAd() {
    AdsUtility::PrintStatus("Requesting Interstitial ad.");
    DestroyInterstitialAd();
    // Numbers the request so that a late answer can be recognised. If request 1 is still loading
    // when request 2 is made, the ad of request 1 finds request_ at 2 and is destroyed instead of
    // replacing the newer one.
    const std::uint64_t request = ++request_;
    const PlacementWatch alive = guard_;
    context_.ads.LoadInterstitial(
        adUnitId, AdsUtility::CreateAdRequest(),
        [this, alive, request](std::shared_ptr<adsdk::InterstitialAd> ad, std::optional<adsdk::AdError> error) {
            // On the network's thread: only logging and the hand-over happen here.
            if (error) {
                AdsUtility::PrintStatus("Interstitial ad failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                AdsUtility::PrintStatus("Interstitial ad failed to load.");
                return;
            }
            AdsUtility::PrintStatus("Interstitial ad loaded.");
            AdsUtility::ExecuteOnMainThread([this, alive, request, ad] {
                // The watch is tested first because reading request_ needs a living object. An ad
                // that is turned away has no owner here, so it is destroyed on the spot.
                if (alive.expired() || request != request_) {
                    ad->Destroy();
                    return;
                }
                interstitialAd = ad;
                subscribe();
            });
        });
}

void Interstitial::subscribe() {
    const PlacementWatch alive = guard_;
    adsdk::FullScreenEvents events;
    events.OnAdFullScreenContentClosed = [this, alive] {
        AdsUtility::PrintStatus("Interstitial ad closed.");
        AdsUtility::ExecuteOnMainThread([this, alive] {
            if (!alive.expired()) finishShow();
        });
    };
    // A show that never reached the screen ends the same way as a close, so whoever waits on the
    // callback (the rematch, the way back to the menu) is never left hanging.
    events.OnAdFullScreenContentFailed = [this, alive](const adsdk::AdError& error) {
        AdsUtility::PrintStatus("Interstitial ad failed to show with error: " + error.message);
        AdsUtility::ExecuteOnMainThread([this, alive] {
            if (!alive.expired()) finishShow();
        });
    };
    interstitialAd->SetEvents(std::move(events));
}

void Interstitial::finishShow() {
    // The callback is taken out before it runs, so it runs once and may store a new one in
    // onAdClosed without that being wiped afterwards. A moved-from std::function has an
    // unspecified value, hence the explicit reset.
    std::function<void()> callback = std::move(onAdClosed);
    onAdClosed = nullptr;
    if (callback) callback();
    RequestAndLoadAd();
}

void Interstitial::ShowInterstitialAd(std::function<void()> adClosedCallback) {
    if (IsInterstitialAdReady()) {
        AdsUtility::PrintStatus("ShowInterstitialAd");
        // Stored before Show, so the callback is in place whenever a close or failure event comes
        // in.
        onAdClosed = std::move(adClosedCallback);
        interstitialAd->Show();
        return;
    }
    if (adClosedCallback) adClosedCallback();
    AdsUtility::PrintStatus("Interstitial ad is not ready yet.");
}

void Interstitial::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    // The handlers, which capture this, are detached before the ad is destroyed. With no ad the
    // method does nothing, so it can be called repeatedly.
    interstitialAd->SetEvents({});
    interstitialAd->Destroy();
    interstitialAd = nullptr;
}

bool Interstitial::IsInterstitialAdReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

}  // namespace territory::QuendrixMobileAdsWrapper
