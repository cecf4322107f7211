/*
 * Keeps at most one banner view alive and moves interface elements clear of it. Start stores the
 * unit and the elements' positions before it may request a banner; a request replaces the old
 * view, hooks up the events and then loads. The load answer is passed on to the main thread, where
 * the placement's guard and the request number decide whether it still counts. Shifting and
 * resetting both work from the remembered positions, so those must be taken while the elements
 * stand unshifted.
 */
#include "services/ads/Banner.h"

#include <sys/utsname.h>

#include <sstream>

#include "engine/UiElements.h"
#include "services/ads/AdsUtility.h"

namespace territory::QuendrixMobileAdsWrapper {

namespace {

// The models whose screen's rounded corners cover the edge of a docked banner.
constexpr const char* kTallNotchModels[] = {"iPhone12,1", "iPhone12,3", "iPhone12,5"};
constexpr float kTallNotchExtraOffset = 54;

// Stream formatting drops trailing zeros: 150 is logged as "150", where std::to_string would give
// "150.000000".
std::string number(float value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

}  // namespace

std::string DesktopDeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "Desktop";
    return std::string("Desktop ") + name.sysname + " " + name.machine;
}

Banner::Banner(AdPlacementContext context, std::string deviceModel)
    : context_(context), deviceModel_(std::move(deviceModel)) {}

Banner::~Banner() { DestroyBannerAd(); }

void Banner::Start() {
    adUnitId = context_.settings.GetBannerId();
    rememberPositions();
    AdsUtility::PrintStatus("deviceModel " + deviceModel_);
    for (const char* model : kTallNotchModels) {
        // Added to the current value, so an offset set before Start is kept: the default 50
        // becomes 104. Start is meant to run once per placement, as another run would add again.
        if (deviceModel_ == model) shiftOffset += kTallNotchExtraOffset;
    }
    if (showFromStart) RequestAndLoadAd();
}

void Banner::SetItemsToShift(std::vector<UiElement*> items) {
    itemsToShift = std::move(items);
    rememberPositions();
}

void Banner::rememberPositions() {
    itemsToShiftOriginalPosition.clear();
    for (const UiElement* item : itemsToShift) {
        // A null item gets a zero placeholder, which keeps both lists aligned index by index.
        itemsToShiftOriginalPosition.push_back(item != nullptr ? item->anchoredPosition : float2{});
    }
}

void Banner::RequestAndLoadAd() {
    AdsUtility::PrintStatus("Requesting Banner ad.");
    DestroyBannerAd();
    bannerView = context_.ads.CreateBannerView(adUnitId, GetAdSize(), adPosition);
    const PlacementWatch alive = guard_;
    // Counted rather than compared by address: a replacement view may be made where the old one stood.
    const std::uint64_t request = ++request_;
    adsdk::BannerEvents events;
    events.OnBannerAdLoaded = [this, alive, request] {
        AdsUtility::PrintStatus("Banner ad loaded.");
        // The checks sit inside the main-thread task because the placement can change between the
        // answer and the moment this task runs.
        AdsUtility::ExecuteOnMainThread([this, alive, request] {
            // A banner replaced or destroyed since it loaded raises nothing.
            if (alive.expired() || !bannerView || request != request_) return;
            if (OnAdLoadedEvent) OnAdLoadedEvent();
        });
    };
    events.OnBannerAdLoadFailed = [](const adsdk::AdError& error) {
        AdsUtility::PrintStatus("Banner ad failed to load with error: " + error.message);
    };
    events.OnAdFullScreenContentClosed = [this, alive] {
        AdsUtility::PrintStatus("Banner ad closed.");
        AdsUtility::ExecuteOnMainThread([this, alive] {
            if (!alive.expired()) RequestAndLoadAd();
        });
    };
    // The handlers go in before the load starts, so even an immediate answer finds them.
    bannerView->SetEvents(std::move(events));
    bannerView->LoadAd(AdsUtility::CreateAdRequest());
}

adsdk::AdSize Banner::GetAdSize() const {
    switch (bannerSize) {
        case BannerSize::Banner: return adsdk::sizes::Banner;
        case BannerSize::MediumRectangle: return adsdk::sizes::MediumRectangle;
        case BannerSize::IABBanner: return adsdk::sizes::IABBanner;
        case BannerSize::Leaderboard: return adsdk::sizes::Leaderboard;
    }
    // Reached when bannerSize holds a number outside the enum, for example 7 from a cast.
    AdsUtility::WriteError("No bannerSize " + std::to_string(static_cast<int>(bannerSize)));
    return adsdk::sizes::Banner;
}

void Banner::ShowBanner() {
    if (bannerView) {
        bannerView->Show();
    } else {
        RequestAndLoadAd();
    }
}

void Banner::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void Banner::DestroyBannerAd() {
    if (!bannerView) return;
    // Events are cleared first, so the view being torn down has no handler left to call.
    bannerView->SetEvents({});
    bannerView->Destroy();
    bannerView = nullptr;
}

void Banner::ShiftItems() {
    if (!bannerView || itemsToShift.empty()) return;
    const float h = bannerView->GetHeightInPixels();
    AdsUtility::PrintStatus("bannerHight " + number(h));
    // Positive y is up. With a height of 150 and an offset of 50, a bottom banner moves items by
    // +200 and a top one by -200. A position outside the six edge cases, such as Center, is logged
    // and keeps the -200.
    float dy = -(h + shiftOffset);
    switch (adPosition) {
        case adsdk::AdPosition::Bottom:
        case adsdk::AdPosition::BottomLeft:
        case adsdk::AdPosition::BottomRight: dy = h + shiftOffset; break;
        case adsdk::AdPosition::Top:
        case adsdk::AdPosition::TopLeft:
        case adsdk::AdPosition::TopRight: break;
        default: AdsUtility::WriteError("adPosition not found " + std::string(adsdk::toString(adPosition))); break;
    }
    for (std::size_t i = 0; i < itemsToShift.size() && i < itemsToShiftOriginalPosition.size(); ++i) {
        if (itemsToShift[i] == nullptr) continue;
        // Computed from the remembered position, not the current one, so repeated calls do not add
        // up.
        itemsToShift[i]->anchoredPosition = itemsToShiftOriginalPosition[i] + float2{0, dy};
    }
}

void Banner::ResetShiftedItems() {
    for (std::size_t i = 0; i < itemsToShift.size() && i < itemsToShiftOriginalPosition.size(); ++i) {
        if (itemsToShift[i] != nullptr) itemsToShift[i]->anchoredPosition = itemsToShiftOriginalPosition[i];
    }
}

}  // namespace territory::QuendrixMobileAdsWrapper
