// The ad placements as the game calls them: the rewarded video, the interstitial and the banner.
// Until the ad network is wired in, NoAds answers: no video is ever ready, an interstitial closes at
// once without showing, and the banner never appears.
#pragma once

#include <functional>

namespace territory {

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    // Whether a video is loaded and can be shown now.
    virtual bool IsReady() const = 0;
    // Shows the video; onComplete(true) once it has been watched to the end, (false) at once when none
    // is ready. A video closed early or failing to show calls nothing: callers keep their screen usable.
    virtual void ShowAd(std::function<void(bool)> onComplete) = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    // Shows a full-screen ad; onClosed runs when it has gone (at once when there is none to show).
    virtual void ShowAd(std::function<void()> onClosed) = 0;
};

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Runs handler whenever a banner has loaded.
    virtual void SetLoadedHandler(std::function<void()> handler) = 0;
    // Moves the screen's items clear of the banner.
    virtual void ShiftItems() = 0;
    // Puts the shifted items back where they stood.
    virtual void ResetShiftedItems() {}
};

class NoAds final : public IRewardedAd, public IInterstitialAd, public IBannerAd {
public:
    bool IsReady() const override { return false; }
    void ShowAd(std::function<void(bool)> onComplete) override {
        if (onComplete) onComplete(false);
    }
    void ShowAd(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    void SetLoadedHandler(std::function<void()>) override {}
    void ShiftItems() override {}
};

}  // namespace territory
