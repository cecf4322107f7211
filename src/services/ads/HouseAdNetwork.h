// The game's own ad network: it serves full-screen cards and a banner strip that promote the game's
// countries, skins and unit skins. Loads take a settable latency on the network's own thread and fail
// at a settable rate, so every load, failure, retry and hand-over path of the placements runs for
// real; the cards are drawn by whatever display the network is given.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec.h"
#include "services/ads/AdsSdk.h"

namespace territory::adsdk {

// The kinds of unit the network serves.
enum class HouseAdKind { Banner, Interstitial, Rewarded, AppOpen };
std::string_view toString(HouseAdKind kind);

// How the network behaves: the resource "HouseAdsSettings".
struct HouseAdsSettings {
    float fillRate = 1;                  // share of loads that get an ad (0..1)
    float latencySeconds = 0.5f;         // wall-clock time a load takes
    float interstitialSkipSeconds = 5;   // an interstitial can be closed after this long
    float rewardedVideoSeconds = 15;     // a rewarded video's length
    float bannerHeight = 150;            // a standard banner's height, in interface units
    // The network's ad units: unit id -> kind.
    std::map<std::string, HouseAdKind> units;

    // The settings from JSON text; a problem (bad JSON, a value out of range, an unknown kind) is
    // described in `problem` and the defaults stand for what could not be read.
    static HouseAdsSettings FromJson(std::string_view text, std::string& problem);
    // The shipped resource, or the defaults (logged) when it is missing or broken.
    static HouseAdsSettings Load();
};

// One full-screen card the network asks its display to show.
struct HouseFullScreenCard {
    HouseAdKind kind = HouseAdKind::Interstitial;
    std::uint32_t creative = 0;   // which promotion: the display picks its picture from this number
    float countdownSeconds = 0;   // interstitial: until it can be closed; rewarded: the video's length
    // Called by the display on the main thread.
    std::function<void()> onCompleted;  // the countdown ran out (a rewarded video: the reward is earned)
    std::function<void()> onClicked;    // the player tapped the promotion
    std::function<void()> onClosed;     // the card is gone
};

// The banner strip as it should be on screen now.
struct HouseBannerStrip {
    std::uint64_t id = 0;
    AdPosition position = AdPosition::Bottom;
    float2 size;            // interface units
    std::uint32_t creative = 0;
};

// Where the network puts its ads: the game's interface. Called on the main thread.
class IHouseAdDisplay {
public:
    virtual ~IHouseAdDisplay() = default;
    // Puts a card over everything; false when it cannot (a card is already up).
    virtual bool ShowFullScreen(HouseFullScreenCard card) = 0;
};

class HouseAdNetwork final : public IMobileAds {
public:
    // A network with these settings; a seed makes its fill decisions and creatives repeat.
    explicit HouseAdNetwork(HouseAdsSettings settings, std::optional<std::uint32_t> seed = std::nullopt);
    // Stops the network's thread; loads still under way never answer.
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // The display the cards go to (none: every show fails to show).
    void SetDisplay(IHouseAdDisplay* display);
    // Changes the fill rate and latency from now on (tests and the demo).
    void SetFillRate(float fillRate);
    void SetLatency(float seconds);
    // The configuration the game handed over.
    RequestConfiguration requestConfiguration() const;
    // The requests made so far, as "kind unitId" lines (tests read which unit each placement asked for).
    std::vector<std::string> requestLog() const;

    // The banner the display should draw now, if one is loaded and shown.
    std::optional<HouseBannerStrip> visibleBanner() const;

    // Blocks until every task on the network's thread (loads whose latency is running included) is done.
    void WaitIdle();

    // IMobileAds
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) override;
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> onLoaded) override;

    // Internals shared with the ads the network hands out.
    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace territory::adsdk
