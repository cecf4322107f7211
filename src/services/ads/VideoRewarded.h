// The rewarded-video placement: keeps a video loaded (retrying failed loads after 2, 4, 8, 16, 32,
// 64, 64, ... seconds of game time), shows it on request and reports true once the reward is earned.
// A video closed before its end reports nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Timers.h"
#include "services/ads/AdPlacement.h"

namespace territory::QuendrixMobileAdsWrapper {

class VideoRewarded {
public:
    explicit VideoRewarded(AdPlacementContext context);
    ~VideoRewarded();
    VideoRewarded(const VideoRewarded&) = delete;
    VideoRewarded& operator=(const VideoRewarded&) = delete;

    // The caller's callback for the video on screen.
    std::function<void(bool)> onVideoAdRewardReceived;
    std::shared_ptr<adsdk::RewardedAd> rewardedAd;
    std::string adUnitId;
    // Failed loads in a row since a video last opened.
    int rewardedRetryAttempt = 0;

    // Takes the unit from the settings and requests the first video.
    void Start();
    void RequestAndLoadAd();
    // Shows the loaded video; completeCallback(true) once the reward is earned, (false) at once when
    // no video is ready; not called when the video is closed early or fails to show.
    void ShowRewardedAd(std::function<void(bool)> completeCallback);
    bool IsRewardedAdReady() const;
    // Counts a failure and requests again after the growing delay.
    void RequestVideoWithDelay();
    // The delay of the last retry scheduled, in seconds (0 before any).
    float lastRetryDelay() const { return lastRetryDelay_; }

private:
    void subscribe();
    void destroyAd();

    AdPlacementContext context_;
    PlacementGuard guard_ = makeGuard();
    std::uint64_t request_ = 0;
    Timers::Handle retry_ = 0;
    float lastRetryDelay_ = 0;
};

}  // namespace territory::QuendrixMobileAdsWrapper
