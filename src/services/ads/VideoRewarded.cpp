/*
 * Keeps a rewarded video loaded, shows it on request and pays the caller's callback when the
 * network reports a reward. A failed load or a failed show goes through RequestVideoWithDelay,
 * which waits longer after each failure, while a normal close requests the next video at once.
 * Network callbacks log and queue their work for the main thread, where the ad, the callback, the
 * retry timer and the attempt count are changed. At most one retry timer is kept, in retry_, with
 * 0 standing for none.
 */
#include "services/ads/VideoRewarded.h"

#include <sstream>

#include "services/ads/AdsUtility.h"

namespace territory::QuendrixMobileAdsWrapper {

namespace {

// A number as the log lines show it: 2 rather than 2.000000.
std::string number(double value) {
    std::ostringstream s;
    // The stream's default of six significant digits applies: 2.5 gives 2.5, while 1000000 gives
    // 1e+06.
    s << value;
    return s.str();
}

}  // namespace

VideoRewarded::VideoRewarded(AdPlacementContext context) : context_(context) {}

VideoRewarded::~VideoRewarded() {
    context_.timers.cancel(retry_);
    destroyAd();
}

void VideoRewarded::Start() {
    adUnitId = context_.settings.GetVideoRewardedId();
    RequestAndLoadAd();
}

void VideoRewarded::destroyAd() {
    if (!rewardedAd) return;
    rewardedAd->SetEvents({});
    rewardedAd->Destroy();
    rewardedAd = nullptr;
}

void VideoRewarded::RequestAndLoadAd() {
    AdsUtility::PrintStatus("Requesting Rewarded ad.");
    // A request made now stands for any retry still waiting.
    context_.timers.cancel(retry_);
    retry_ = 0;
    destroyAd();
    // Marks the answers to this request. A failure that belongs to an older request schedules no
    // retry, and an ad that belongs to one is destroyed, so neither disturbs the newer load.
    const std::uint64_t request = ++request_;
    const PlacementWatch alive = guard_;
    context_.ads.LoadRewarded(
        adUnitId, AdsUtility::CreateAdRequest(),
        [this, alive, request](std::shared_ptr<adsdk::RewardedAd> ad, std::optional<adsdk::AdError> error) {
            if (error) {
                AdsUtility::PrintStatus("Rewarded ad failed to load with error: " + error->message);
                // The attempt count and the timers belong to the main thread, so the retry is
                // scheduled there and not in the network's callback.
                AdsUtility::ExecuteOnMainThread([this, alive, request] {
                    if (!alive.expired() && request == request_) RequestVideoWithDelay();
                });
                return;
            }
            if (!ad) {
                AdsUtility::PrintStatus("Rewarded ad failed to load.");
                return;
            }
            AdsUtility::PrintStatus("Rewarded ad loaded.");
            AdsUtility::ExecuteOnMainThread([this, alive, request, ad] {
                if (alive.expired() || request != request_) {
                    ad->Destroy();
                    return;
                }
                rewardedAd = ad;
                subscribe();
            });
        });
}

void VideoRewarded::subscribe() {
    const PlacementWatch alive = guard_;
    adsdk::FullScreenEvents events;
    events.OnAdFullScreenContentOpened = [this, alive] {
        AdsUtility::ExecuteOnMainThread([this, alive] {
            // The count goes back to zero when a video opens, not when it loads. After three
            // failed loads, a video that loads but fails to show is counted as the fourth failure
            // and waits 16 seconds.
            if (!alive.expired()) rewardedRetryAttempt = 0;
        });
        AdsUtility::PrintStatus("Rewarded ad opening.");
    };
    events.OnAdFullScreenContentClosed = [this, alive] {
        AdsUtility::PrintStatus("Rewarded ad closed.");
        AdsUtility::ExecuteOnMainThread([this, alive] {
            if (alive.expired()) return;
            // A reward earned before the close has been paid by now; closed early, there is none.
            onVideoAdRewardReceived = nullptr;
            // The next request also destroys the video that has just closed.
            RequestAndLoadAd();
        });
    };
    events.OnAdFullScreenContentFailed = [this, alive](const adsdk::AdError& error) {
        AdsUtility::PrintStatus("Rewarded ad failed to show with error: " + error.message);
        AdsUtility::ExecuteOnMainThread([this, alive] {
            if (alive.expired()) return;
            // The caller is not told about a failed show; the callback is dropped so that a later
            // video cannot pay it.
            onVideoAdRewardReceived = nullptr;
            RequestVideoWithDelay();
        });
    };
    rewardedAd->SetEvents(std::move(events));
}

void VideoRewarded::RequestVideoWithDelay() {
    const int attempt = rewardedRetryAttempt;
    rewardedRetryAttempt = attempt + 1;
    // Attempt 0 gives 1 << 1 = 2 seconds, attempt 4 gives 1 << 5 = 32, and from attempt 5 on the
    // delay stays at 64. Testing the attempt first also keeps the shift small however high the
    // count grows.
    const float delay = attempt <= 4 ? static_cast<float>(1 << (attempt + 1)) : 64.0f;
    lastRetryDelay_ = delay;
    AdsUtility::PrintStatus("RequestVideoWithDelay " + std::to_string(rewardedRetryAttempt) + ", " + number(delay));
    context_.timers.cancel(retry_);
    const PlacementWatch alive = guard_;
    retry_ = context_.timers.delayedCall(delay, [this, alive] {
        if (alive.expired()) return;
        // This timer has fired, so its handle is forgotten before RequestAndLoadAd cancels
        // whatever retry_ holds.
        retry_ = 0;
        RequestAndLoadAd();
    });
}

void VideoRewarded::ShowRewardedAd(std::function<void(bool)> completeCallback) {
    AdsUtility::PrintStatus("ShowRewardedAd");
    if (IsRewardedAdReady()) {
        // Stored before Show, so the callback is in place whenever the reward is reported.
        onVideoAdRewardReceived = std::move(completeCallback);
        const PlacementWatch alive = guard_;
        rewardedAd->Show([this, alive](const adsdk::Reward& reward) {
            AdsUtility::PrintStatus("Rewarded ad granted a reward: " + number(reward.amount));
            AdsUtility::ExecuteOnMainThread([this, alive] {
                if (alive.expired()) return;
                // Taking the callback out first means a second reward report for the same video
                // finds nothing to pay. It also lets the callback store a new one by asking for
                // another video.
                std::function<void(bool)> callback = std::move(onVideoAdRewardReceived);
                onVideoAdRewardReceived = nullptr;
                if (callback) callback(true);
            });
        });
        return;
    }
    if (completeCallback) completeCallback(false);
    AdsUtility::PrintStatus("Rewarded ad is not ready yet.");
}

bool VideoRewarded::IsRewardedAdReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

}  // namespace territory::QuendrixMobileAdsWrapper
