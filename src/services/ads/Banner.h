// The banner placement: a strip docked at an edge of the screen, and the interface elements it moves
// out of the strip's way (by the banner's height plus an offset) and back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vec.h"
#include "services/ads/AdPlacement.h"

namespace territory {
class UiElement;
}

namespace territory::QuendrixMobileAdsWrapper {

// The model string of the machine the game runs on, as the banner logs it ("Desktop Linux x86_64").
std::string DesktopDeviceModel();

class Banner {
public:
    // The requested size, one to one to the network's standard sizes.
    enum class BannerSize : int { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3 };

    // A placement on a device of that model (this machine's unless a test gives another).
    explicit Banner(AdPlacementContext context, std::string deviceModel = DesktopDeviceModel());
    ~Banner();
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    adsdk::AdPosition adPosition = adsdk::AdPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    // The interface elements moved out of the banner's way, and where they stood when the placement
    // started (or when they were handed over with SetItemsToShift).
    std::vector<UiElement*> itemsToShift;
    std::vector<float2> itemsToShiftOriginalPosition;
    float shiftOffset = 50;
    bool showFromStart = true;
    // Raised on the main thread whenever a banner has loaded.
    std::function<void()> OnAdLoadedEvent;
    std::shared_ptr<adsdk::BannerView> bannerView;
    std::string adUnitId;

    // What the placement does when created: takes the unit, remembers the items' positions, logs the
    // device model (three older iPhone models get 54 more offset) and requests a banner if showFromStart.
    void Start();
    // Replaces the items to shift and remembers where they stand now.
    void SetItemsToShift(std::vector<UiElement*> items);

    void RequestAndLoadAd();
    // Shows the banner, or requests one when there is none.
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();
    // Moves every item clear of the banner: up from a bottom edge, down from a top edge.
    void ShiftItems();
    // Puts every item back where it was remembered.
    void ResetShiftedItems();
    bool IsShowFromStart() const { return showFromStart; }
    adsdk::AdSize GetAdSize() const;

private:
    void rememberPositions();

    AdPlacementContext context_;
    std::string deviceModel_;
    PlacementGuard guard_ = makeGuard();
    std::uint64_t request_ = 0;  // a load of an older request is let go
};

}  // namespace territory::QuendrixMobileAdsWrapper
