// `territory ads-demo`: a small scene of its own for trying the house ads — buttons to show an
// interstitial, toggle the banner and watch a rewarded video, over the log lines of the placements —
// on the same network and placements the game uses. The window and the control interface both feed
// it a pointer and step it frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace territory {

class AdPlacements;
class IRenderDevice;
class ITextLayout;
class UiCanvas;

namespace adsdk {
struct HouseAdsSettings;
}

class AdsDemo {
public:
    struct Options {
        // Fill decisions and creatives repeat with a seed.
        std::optional<std::uint32_t> seed;
        // The network's behaviour (the shipped "HouseAdsSettings" when empty).
        std::shared_ptr<const adsdk::HouseAdsSettings> network;
        // Each frame waits for the network's answers (with zero latency: the same frames every run).
        bool waitForNetwork = false;
    };

    // The demo on a screen of that size; the placements start at once.
    explicit AdsDemo(float2 screen, Options options);
    explicit AdsDemo(float2 screen);
    ~AdsDemo();
    AdsDemo(const AdsDemo&) = delete;
    AdsDemo& operator=(const AdsDemo&) = delete;

    FrameLoop& loop();
    UiCanvas& ui();
    AdPlacements& ads();

    // One frame: the buttons take the pointer, then the placements' hand-over, the countdowns and the
    // screen move on.
    void step(const PointerInput& pointer);
    void render(IRenderDevice& device, ITextLayout* text);
    void resize(float2 screen);
    // The window gained or lost focus (the app-open ad shows on the way back).
    void focusChanged(bool focused);
    // "banner", "interstitial", "rewarded", "appopen" or "".
    std::string currentAd() const;

    // The demo's buttons.
    void ShowInterstitial();
    void ToggleBanner();
    void ShowRewarded();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// `territory ads-demo [--shots DIR] [--seed S]`: the demo in the window; without a display it says
// so (exit 1). --shots DIR draws each ad card and the banner headless into DIR instead.
int adsDemoCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err);

}  // namespace territory
