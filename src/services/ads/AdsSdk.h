// The ad network as the placements talk to it: start-up with a status report, loading a banner, an
// interstitial, a rewarded video or an app-open ad for a unit id, and the loaded ads' show, can-show
// and destroy with their events. Networks answer on threads of their own; whoever receives a result
// or an event hands it to the main thread before touching the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace territory::adsdk {

// Whether one adapter of the network has started.
enum class AdapterState { NotReady, Ready };
std::string_view toString(AdapterState state);

// What one adapter reports at start-up.
struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
    // The status as one line of text.
    std::string ToString() const;
};
// The adapters' reports in the order the network lists them.
using InitializationStatus = std::vector<std::pair<std::string, AdapterStatus>>;

// How the game wants to be served, handed to the network before it starts.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    int tagForChildDirectedTreatment = -1;  // -1 unspecified, 0 not child-directed, 1 child-directed
    bool sameAppKeyEnabled = false;
};

// One ad request.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    std::string message;
};

// What a rewarded video grants once watched.
struct Reward {
    std::string type;
    double amount = 0;
};

// What an impression earned.
struct AdValue {
    std::string currencyCode;
    long long valueMicros = 0;
};

// Where a banner docks on the screen.
enum class AdPosition : int { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
std::string_view toString(AdPosition position);

// A banner's requested size in density-independent points.
struct AdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};
namespace sizes {
inline constexpr AdSize Banner{320, 50};
inline constexpr AdSize MediumRectangle{300, 250};
inline constexpr AdSize IABBanner{468, 60};
inline constexpr AdSize Leaderboard{728, 90};
}  // namespace sizes

enum class ScreenOrientation { Portrait, Landscape };

// The events of a full-screen ad, raised on the network's thread.
struct FullScreenEvents {
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void(const AdValue&)> OnAdPaid;
};

// A loaded full-screen ad. It shows once; after that it can no longer be shown.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Subscribes to the ad's events (replacing what was subscribed); empty events unsubscribe.
    virtual void SetEvents(FullScreenEvents events) = 0;
    // Whether a show now would put the ad on screen.
    virtual bool CanShowAd() const = 0;
    // Lets the ad go: it can no longer be shown and raises no more events.
    virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    // Puts the ad on screen (called on the main thread).
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // Puts the video on screen; onUserEarnedReward is raised on the network's thread once it has been
    // watched to the end.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

// The events of a banner, raised on the network's thread.
struct BannerEvents {
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;
};

// A banner view: made for a unit, a size and a position, then loaded; it shows once loaded unless hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void SetEvents(BannerEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; it raises no more events.
    virtual void Destroy() = 0;
    // The banner's height on the screen, in the units the game's interface is laid out in.
    virtual float GetHeightInPixels() const = 0;
};

// The result of a load: the ad, or the error (both empty when the network had no ad to give).
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

// The ad network.
class IMobileAds {
public:
    virtual ~IMobileAds() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // Starts the network; onComplete is raised on its thread with every adapter's status.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    // Each load answers once, on the network's thread.
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                             LoadCallback<AppOpenAd> onLoaded) = 0;
};

}  // namespace territory::adsdk
